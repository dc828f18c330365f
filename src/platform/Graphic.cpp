/*
 * Looks up the RectTransform of the graphic's object on each call.
 */
#include "platform/Graphic.h"

#include "platform/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace eng
