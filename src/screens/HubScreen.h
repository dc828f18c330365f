#pragma once

namespace eng {
class GameObject;
class Scene;
class ScreenTuning;
}  // namespace eng

namespace tob {

// Builds the chef carousel "Hub": the cards in their slots, the left and right buttons, the
// back button, the coin display with its pool of spent-coin texts, and the snapshot texts of
// the selected card.
void BuildHubScreen(eng::Scene& scene, const eng::ScreenTuning& tuning);

// The template of one chef card: frame, name, portrait, level, health and stat bars, the owned
// look (upgrade with its price, select) and the locked look (silhouette, unlock with its price),
// and the back shown during the flip.
eng::GameObject* BuildSelectCard(eng::Scene& scene, float maxStatAmount);

}  // namespace tob
