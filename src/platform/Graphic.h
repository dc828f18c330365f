#pragma once

#include "platform/Object.h"

namespace eng {

class RectTransform;

// Something the canvas pass draws in its object's RectTransform. raycastTarget makes it catch
// presses (for itself or the button above it in the hierarchy) and hide what is under it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

}  // namespace eng
