#pragma once

#include "platform/Object.h"

namespace tob {

// The four move arrows around the chef's card; the card decides after every move which sides
// have a slot and shows or hides each arrow.
class HeroCardArrows : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_upArrow;
    eng::Ref<eng::GameObject> m_downArrow;
    eng::Ref<eng::GameObject> m_leftArrow;
    eng::Ref<eng::GameObject> m_rightArrow;

    void ShowUpArrow();
    void HideUpArrow();
    void ShowDownArrow();
    void HideDownArrow();
    void ShowLeftArrow();
    void HideLeftArrow();
    void ShowRightArrow();
    void HideRightArrow();

    // Makes the four arrow objects under this object from the arrow pictures ("UI/ArrowUp", ...),
    // `offset` world units from its centre, when they are not set yet.
    void BuildArrows(float offset);
};

}  // namespace tob
