/*
 * Switches four arrow objects on or off by map position and reads the shown ones back from the
 * objects' own active flags, so no separate state is kept.
 */
#include "tutorial/TutorialCursor.h"

namespace tob {

namespace {

void Show(const eng::Ref<eng::GameObject>& arrow, bool shown) {
    if (arrow) {
        arrow->SetActive(shown);
    }
}

}  // namespace

void TutorialCursor::ShowArrows(eng::Vec2 mapPosition) {
    const float row = mapPosition.x;
    const float column = mapPosition.y;
    // The tests are exact, so positions must be whole numbers: (0, 2) hides up and right and
    // leaves down and left.
    Show(m_up, row != kFirstLine);
    Show(m_down, row != kLastLine);
    Show(m_left, column != kFirstLine);
    Show(m_right, column != kLastLine);
}

std::vector<std::string> TutorialCursor::ShownArrows() const {
    std::vector<std::string> shown;
    const std::pair<const eng::Ref<eng::GameObject>*, const char*> arrows[] = {
        {&m_up, "up"}, {&m_down, "down"}, {&m_left, "left"}, {&m_right, "right"}};
    for (const auto& [arrow, name] : arrows) {
        if (*arrow && (*arrow)->ActiveSelf()) {
            shown.emplace_back(name);
        }
    }
    return shown;
}

}  // namespace tob
