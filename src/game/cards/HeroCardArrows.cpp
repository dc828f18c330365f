#include "game/cards/HeroCardArrows.h"

#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace tob {

namespace {
// About 80 canvas units on the 9:16 board, as the art direction draws them: half over the card's
// edge and clear of the name on its plate.
constexpr float kArrowSize = 0.75f;

void Show(const eng::Ref<eng::GameObject>& arrow, bool shown) {
    if (arrow) {
        arrow->SetActive(shown);
    }
}
}  // namespace

void HeroCardArrows::ShowUpArrow() {
    Show(m_upArrow, true);
}
void HeroCardArrows::HideUpArrow() {
    Show(m_upArrow, false);
}
void HeroCardArrows::ShowDownArrow() {
    Show(m_downArrow, true);
}
void HeroCardArrows::HideDownArrow() {
    Show(m_downArrow, false);
}
void HeroCardArrows::ShowLeftArrow() {
    Show(m_leftArrow, true);
}
void HeroCardArrows::HideLeftArrow() {
    Show(m_leftArrow, false);
}
void HeroCardArrows::ShowRightArrow() {
    Show(m_rightArrow, true);
}
void HeroCardArrows::HideRightArrow() {
    Show(m_rightArrow, false);
}

void HeroCardArrows::BuildArrows(float offset) {
    auto make = [&](eng::Ref<eng::GameObject>& slot, const char* name, const char* picture, eng::Vec3 at) {
        if (slot) {
            return;
        }
        eng::GameObject* arrow = scene().CreateObject(name, &transform());
        arrow->transform().localPosition = at;
        arrow->AddComponent<eng::SpriteRenderer>(picture)->size = {kArrowSize, kArrowSize};
        slot = arrow;
    };
    // World y grows upwards: the up arrow sits above the card.
    make(m_upArrow, "ArrowUp", "UI/ArrowUp", {0, offset, 0});
    make(m_downArrow, "ArrowDown", "UI/ArrowDown", {0, -offset, 0});
    make(m_leftArrow, "ArrowLeft", "UI/ArrowLeft", {-offset, 0, 0});
    make(m_rightArrow, "ArrowRight", "UI/ArrowRight", {offset, 0, 0});
}

}  // namespace tob
