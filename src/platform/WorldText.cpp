/*
 * Sets the default world-unit font sizes and scales text lengths to pixels.
 */
#include "platform/WorldText.h"

namespace eng {

WorldText::WorldText() {
    fontSize = 0.4f;
    minFontSize = 0.1f;
}

TextStyle WorldText::StyleAt(float pixelsPerUnit) const {
    TextStyle style;
    // Copied first, then the lengths are overwritten: 0.4 at 100 becomes 40.
    style.properties = *this;
    style.properties.fontSize = fontSize * pixelsPerUnit;
    style.properties.outlineWidth = outlineWidth * pixelsPerUnit;
    style.properties.minFontSize = minFontSize * pixelsPerUnit;
    style.color = color;
    return style;
}

}  // namespace eng
