#pragma once

namespace eng {
class Scene;
class ScreenTuning;
}  // namespace eng

namespace tob {

// Builds the older chef screen "HeroSelect": one chef at a time with its portrait, name, level,
// health and description, previous and next buttons, upgrade and select, the leaderboard button,
// the coin display and a way back to the menu.
void BuildHeroSelectScreen(eng::Scene& scene, const eng::ScreenTuning& tuning);

}  // namespace tob
