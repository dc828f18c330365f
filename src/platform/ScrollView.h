#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {

class RectTransform;

// A vertical list that scrolls inside its own rect and is clipped to it (it puts a RectMask on
// its object). `content` is a child whose top edge sits at the viewport's top when the list is
// scrolled to its start; its anchored y is the scroll offset, kept every frame between 0 and
// (content height − viewport height), so whatever sets it (a drag, the wheel, a caller putting
// it far out of range) ends up on a real position. A drag that starts on the view (a touch or
// the left mouse button, on something of the view that catches presses and is not covered by
// anything drawn over it) moves the content with the finger; the wheel scrolls while the
// pointer is over the view.
class ScrollView : public Component {
public:
    static constexpr float kDefaultWheelStep = 120;

    Ref<RectTransform> content;
    // Canvas units per wheel notch.
    float wheelStep = kDefaultWheelStep;

    float Offset() const;
    void SetOffset(float offset);
    // The largest offset the content allows (0 when it fits).
    float MaxOffset() const;
    bool IsDragging() const {
        return m_dragging;
    }

protected:
    void Awake() override;
    void Update() override;

private:
    bool StartsOnView(Vec2 canvasPoint) const;
    void Clamp();

    bool m_dragging = false;
    bool m_mouseDrag = false;
    Vec2 m_lastPoint;
};

}  // namespace eng
