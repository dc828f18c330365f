/*
 * Resizes the object's rect when it wakes and again on every update, so a canvas that changes
 * shape is followed without any event.
 */
#include "screens/BackgroundCover.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/RectTransform.h"

namespace tob {

void BackgroundCover::Awake() {
    Cover();
}

void BackgroundCover::Update() {
    Cover();
}

void BackgroundCover::Cover() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (!rect || m_pictureSize.x <= 0 || m_pictureSize.y <= 0) {
        return;
    }
    const eng::Vec2 canvas = eng::Canvas::CurrentMetrics().size;
    // The larger ratio wins: a 1080x1920 picture on a 1080x2400 canvas gives max(1, 1.25), so
    // 1350x2400.
    const float scale = std::max(canvas.x / m_pictureSize.x, canvas.y / m_pictureSize.y);
    rect->SetSizeDelta(m_pictureSize * scale);
}

}  // namespace tob
