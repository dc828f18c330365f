#pragma once

#include <cstdint>

#include "platform/RichText.h"
#include "platform/SpriteRenderer.h"

namespace eng {

// Text in the world (floating numbers over the board), centred on its object. Sizes are in world
// units: fontSize, outlineWidth, and `size`, the box the text is laid out and aligned in (a zero
// width means no wrapping; a zero box is as big as the text).
class WorldText : public WorldDrawable, public TextProperties {
public:
    Color color = Color::White();
    Vec2 size{0, 0};

    WorldText();

    // The renderer's style at a camera's pixels per world unit.
    TextStyle StyleAt(float pixelsPerUnit) const;
    uint64_t TextureKey() const {
        return m_key;
    }

private:
    uint64_t m_key = Renderer::NewTextKey();
};

}  // namespace eng
