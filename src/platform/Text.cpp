/*
 * Sets up labels and converts their style from canvas units to screen pixels.
 */
#include "platform/Text.h"

namespace eng {

Text::Text() {
    raycastTarget = false;
}

Text::Text(std::string initialText) : Text() {
    text = std::move(initialText);
}

TextStyle Text::StyleAt(float canvasScale) const {
    TextStyle style;
    style.properties = *this;
    // Lengths grow with the canvas: size 20 at scale 1.5 becomes 30.
    style.properties.fontSize = fontSize * canvasScale;
    style.properties.outlineWidth = outlineWidth * canvasScale;
    style.properties.minFontSize = minFontSize * canvasScale;
    style.color = color;
    return style;
}

}  // namespace eng
