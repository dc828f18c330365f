#pragma once

namespace eng {
class Scene;
class ScreenTuning;
}  // namespace eng

namespace tob {

// Builds the main menu "Menu": the logo, the chef in use, the breathing play button, the chef
// screen, tutorial and credits buttons (which pop in turn), the sound and music switches with
// their glows, the coin display and the rewarded advert with its answer.
void BuildMenuScreen(eng::Scene& scene, const eng::ScreenTuning& tuning);

}  // namespace tob
