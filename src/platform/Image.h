#pragma once

#include <string>

#include "platform/Graphic.h"
#include "platform/Renderer.h"

namespace eng {

// A picture (or, with no picture, a plain colour rect) filling its rect, tinted by color.
// preserveAspect fits the picture's own aspect inside the rect, centred.
class Image : public Graphic {
public:
    std::string picture;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    Image() = default;
    explicit Image(std::string picturePath) : picture(std::move(picturePath)) {
    }

    Fill GetFill() const {
        return {fillMethod, fillOrigin, fillAmount, fillClockwise};
    }
};

}  // namespace eng
