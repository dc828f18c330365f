#pragma once

#include <cstdint>

#include "platform/Graphic.h"
#include "platform/Renderer.h"
#include "platform/RichText.h"

namespace eng {

// A label on the canvas, laid out in its rect (see TextProperties; sizes in canvas units).
// `color` is the colour of text outside colour tags. Labels do not catch presses unless
// raycastTarget is set, so a label never hides the button under it.
class Text : public Graphic, public TextProperties {
public:
    Text();
    explicit Text(std::string initialText);

    // The renderer's style at a canvas scale (screen pixels per canvas unit).
    TextStyle StyleAt(float canvasScale) const;
    uint64_t TextureKey() const {
        return m_key;
    }

private:
    uint64_t m_key = Renderer::NewTextKey();
};

}  // namespace eng
