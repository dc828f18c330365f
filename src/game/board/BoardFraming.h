#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class Camera;
}

namespace tob {

// Fits the camera to the board on every screen shape and keeps the places cards come from and go
// to outside the view. The board (its background rectangle, with the speech strip under it) gets
// the largest size that fits the part of the screen below the tray, with a margin; the view is
// centred so that the board and strip sit in the middle of that part. The spawn places lie just beyond the view's left,
// right and bottom edges, far enough that no part of a card drawn there shows. Everything is worked out again whenever
// the screen's shape changes; cards resting on the old deck place move to the new one.
class BoardFraming : public eng::Component {
public:
    // Board background rectangle in world units, centred on boardCenter.
    eng::Vec2 boardSize{8.6f, 11.2f};
    eng::Vec2 boardCenter{0.0f, -1.2f};
    // Canvas units kept free above the board (tray and pause button), below it and at each side.
    float hudTop = 440.0f;
    float marginBottom = 40.0f;
    float marginSide = 20.0f;
    // The board never draws smaller than this many canvas units a world unit (0: no floor), so its
    // text stays readable: the bottom margin gives way first, down to marginSide.
    float minCanvasPerUnit = 0.0f;
    // World units kept under the board for the speech strip.
    float speechStrip = 1.9f;
    // How far a card's drawing reaches from its centre (border and arrows included).
    float cardReach = 2.8f;

    eng::Ref<eng::GameObject> spawnLeft;
    eng::Ref<eng::GameObject> spawnRight;
    eng::Ref<eng::GameObject> spawnBottom;
    // Cards waiting off the board for the deal.
    std::vector<eng::Ref<eng::GameObject>> deck;

    // The camera size and position for a screen of `pixels`, and the three spawn places.
    struct Frame {
        float halfHeight = 0;
        float halfWidth = 0;
        eng::Vec2 cameraAt;
        eng::Vec2 left;
        eng::Vec2 right;
        eng::Vec2 bottom;
    };
    Frame Compute(eng::Vec2 pixels) const;
    // Applies the frame for the camera's current screen size now.
    void Apply();

protected:
    void Start() override;
    void Update() override;

private:
    eng::Vec2 m_appliedFor;
    eng::Vec2 m_deckAt;
    bool m_applied = false;
};

}  // namespace tob
