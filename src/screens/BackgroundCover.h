#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace tob {

// Keeps a background picture covering the whole canvas, whatever the screen's shape: the picture
// keeps its aspect and is scaled just enough to fill both sides, so a tall phone crops its sides
// and a wide tablet its top and bottom (the backgrounds keep what matters in their middle).
class BackgroundCover : public eng::Component {
public:
    // The picture's own size; the reference canvas.
    eng::Vec2 m_pictureSize{1080, 1920};

protected:
    void Awake() override;
    void Update() override;

private:
    void Cover();
};

}  // namespace tob
