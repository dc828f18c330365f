#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"

namespace eng {

// Something drawn in the world pass. The pass draws lower sortingOrder first and, within one
// order, earlier-created components first.
class WorldDrawable : public Component {
public:
    int sortingOrder = 0;
};

// A picture in the world, centred on its object. `size` is in world units; zero means the
// picture's natural size at kPixelsPerUnit. The object's scale and z rotation apply; x/y
// rotations foreshorten it (card flips).
class SpriteRenderer : public WorldDrawable {
public:
    static constexpr float kPixelsPerUnit = 100;

    std::string picture;  // a picture path ("Foods/HaGow"); empty draws nothing
    Color color = Color::White();
    Vec2 size{0, 0};
    bool flipX = false;
    bool flipY = false;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string picturePath) : picture(std::move(picturePath)) {
    }

    Fill GetFill() const {
        return {fillMethod, fillOrigin, fillAmount, fillClockwise};
    }

    // The default template of a path that names only a picture: an object called after the
    // path's last part, showing the picture at its natural size.
    static Template PictureTemplate(const std::string& picturePath);
};

}  // namespace eng
