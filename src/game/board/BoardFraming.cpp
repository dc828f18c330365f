/*
 * Works out a camera view that fits the board and its speech strip, then moves the camera, the
 * spawn places and the waiting cards to match. Compute only does the arithmetic, first in screen
 * pixels and then in world units, and Apply writes the result to the scene. Start applies it once;
 * Update does so again when the camera's screen size differs from the one last applied.
 */
#include "game/board/BoardFraming.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Canvas.h"

namespace tob {

BoardFraming::Frame BoardFraming::Compute(eng::Vec2 pixels) const {
    Frame frame;
    const float width = std::max(pixels.x, 1.0f);
    const float height = std::max(pixels.y, 1.0f);
    const float scale = eng::ComputeCanvasMetrics({width, height}).scale;
    const float top = hudTop * scale;
    float bottom = height - marginBottom * scale;
    const float freeWidth = std::max(width - 2 * marginSide * scale, 1.0f);
    const float freeHeight = std::max(bottom - top, 1.0f);
    const float framedHeight = boardSize.y + speechStrip;
    const float framedCenterY = boardCenter.y - speechStrip / 2;
    // The tighter direction decides. At a canvas scale of 1 and with the default fields, a 1080 by
    // 1920 screen leaves 1040 by 1440 pixels for 8.6 by 13.1 units, so height wins with about
    // 109.9 pixels a unit.
    float pixelsPerUnit = std::min(freeWidth / boardSize.x, freeHeight / framedHeight);
    const float floor = minCanvasPerUnit * scale;
    if (pixelsPerUnit < floor) {
        const float room = std::max(height - marginSide * scale - top, 1.0f);
        pixelsPerUnit = std::min({freeWidth / boardSize.x, floor, room / framedHeight});
        // The centring below uses bottom, so it must follow the new size; with the old value a
        // drawing enlarged to the floor would reach up past top.
        bottom = top + framedHeight * pixelsPerUnit;
    }
    frame.halfHeight = height / 2 / pixelsPerUnit;
    frame.halfWidth = width / 2 / pixelsPerUnit;
    // The framed part's centre goes to the middle of the free part; screen y grows downward.
    frame.cameraAt = {boardCenter.x, framedCenterY + ((top + bottom) / 2 - height / 2) / pixelsPerUnit};
    frame.left = {frame.cameraAt.x - frame.halfWidth - cardReach, boardCenter.y};
    frame.right = {frame.cameraAt.x + frame.halfWidth + cardReach, boardCenter.y};
    frame.bottom = {frame.cameraAt.x, frame.cameraAt.y - frame.halfHeight - cardReach};
    return frame;
}

void BoardFraming::Start() {
    Apply();
}

void BoardFraming::Update() {
    eng::Camera* camera = GetComponent<eng::Camera>();
    if (camera && (!m_applied || camera->ScreenSize() != m_appliedFor)) {
        Apply();
    }
}

void BoardFraming::Apply() {
    eng::Camera* camera = GetComponent<eng::Camera>();
    if (!camera) {
        return;
    }
    const Frame frame = Compute(camera->ScreenSize());
    camera->orthographicSize = frame.halfHeight;
    camera->minHalfWidth = 0;
    eng::Transform& view = camera->transform();
    view.SetPosition({frame.cameraAt.x, frame.cameraAt.y, view.Position().z});

    auto put = [](const eng::Ref<eng::GameObject>& object, eng::Vec2 at) {
        if (object) {
            object->transform().SetPosition({at.x, at.y, object->transform().Position().z});
        }
    };
    put(spawnLeft, frame.left);
    put(spawnRight, frame.right);
    put(spawnBottom, frame.bottom);
    for (const eng::Ref<eng::GameObject>& card : deck) {
        if (!card) {
            continue;
        }
        const eng::Vec3 at = card->transform().Position();
        // The first time, the whole deck is placed. Later only cards exactly on the old deck place
        // move, so dealt cards stay where they are; m_deckAt must therefore keep the old place
        // until this loop ends.
        if (!m_applied || (at.x == m_deckAt.x && at.y == m_deckAt.y)) {
            put(card, frame.bottom);
        }
    }
    m_deckAt = frame.bottom;
    m_appliedFor = camera->ScreenSize();
    m_applied = true;
}

}  // namespace tob
