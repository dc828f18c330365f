#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tob {

// The pointing glove of the food lesson with its four direction arrows: it shows an arrow for
// each move the 3-by-3 board allows from a map position (row first, column second).
class TutorialCursor : public eng::Component {
public:
    static constexpr float kFirstLine = 0.0f;
    static constexpr float kLastLine = 2.0f;

    eng::Ref<eng::GameObject> m_up;
    eng::Ref<eng::GameObject> m_down;
    eng::Ref<eng::GameObject> m_left;
    eng::Ref<eng::GameObject> m_right;

    // A corner shows two arrows, an edge three, the centre four.
    void ShowArrows(eng::Vec2 mapPosition);
    // The arrows shown now, by name ("up", "down", "left", "right"), in that order.
    std::vector<std::string> ShownArrows() const;
};

}  // namespace tob
