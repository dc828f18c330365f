/*
 * Turns touch, mouse and wheel input into the anchored y of `content`, which is the one place the
 * offset lives. Update starts or ends a drag first, then moves the content, applies the wheel and
 * clamps. Between frames it remembers just the drag state and the last pointer position, in canvas
 * units.
 */
#include "platform/ScrollView.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/UiInput.h"

namespace eng {

void ScrollView::Awake() {
    if (!GetComponent<RectMask>()) {
        gameObject().AddComponent<RectMask>();
    }
}

float ScrollView::Offset() const {
    return content ? content->AnchoredPosition().y : 0.0f;
}

void ScrollView::SetOffset(float offset) {
    if (!content) {
        return;
    }
    content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
    Clamp();
}

float ScrollView::MaxOffset() const {
    const auto* view = GetComponent<RectTransform>();
    if (!content || !view) {
        return 0.0f;
    }
    // A view 400 high with content 1000 high gives 600; content of 300 gives -100, raised to 0.
    // Clamp needs that floor, as std::clamp requires an upper bound no lower than the lower one.
    return std::max(0.0f, content->Size().y - view->Size().y);
}

void ScrollView::Clamp() {
    if (!content) {
        return;
    }
    const Vec2 at = content->AnchoredPosition();
    const float clamped = std::clamp(at.y, 0.0f, MaxOffset());
    if (clamped != at.y) {
        content->SetAnchoredPosition({at.x, clamped});
    }
}

bool ScrollView::StartsOnView(Vec2 canvasPoint) const {
    const auto* view = GetComponent<RectTransform>();
    if (!view || !view->ContainsCanvasPoint(canvasPoint)) {
        return false;
    }
    const GameObject* hit = FindRaycastObject(scene(), canvasPoint);
    return hit && hit->transform().IsChildOf(&transform());
}

void ScrollView::Update() {
    const Input& input = Engine::Get().input();
    const CanvasMetrics& metrics = Canvas::CurrentMetrics();
    bool held = false;
    Vec2 point;
    if (input.TouchCount() > 0) {
        const Touch touch = input.GetTouch(0);
        point = ScreenToCanvas(touch.position, metrics);
        if (touch.phase == TouchPhase::Began && StartsOnView(point)) {
            m_dragging = true;
            m_mouseDrag = false;
            m_lastPoint = point;
        }
        // A touch cannot carry on a mouse drag: unless it begins on the view itself, the drag ends
        // below.
        held = touch.phase != TouchPhase::Ended && !m_mouseDrag;
    } else {
        point = ScreenToCanvas(input.MousePosition(), metrics);
        if (input.GetMouseButtonDown(0) && StartsOnView(point)) {
            m_dragging = true;
            m_mouseDrag = true;
            m_lastPoint = point;
        }
        held = m_mouseDrag && input.GetMouseButton(0);
    }
    if (m_dragging && !held) {
        m_dragging = false;
    }
    if (m_dragging && content) {
        // Canvas y grows upwards and the offset grows as the list moves up: a finger moving up
        // by d moves the content up by d.
        SetOffset(Offset() + (point.y - m_lastPoint.y));
        // Follows the pointer even when SetOffset was clamped, so pulling 50 past the start and
        // then 10 back scrolls by 10 at once.
        m_lastPoint = point;
    }
    const float wheel = input.WheelDelta();
    if (wheel != 0 && !m_dragging) {
        const Vec2 pointer = ScreenToCanvas(input.MousePosition(), metrics);
        if (StartsOnView(pointer)) {
            SetOffset(Offset() - wheel * wheelStep);
        }
    }
    // Also catches positions set from outside and sizes that changed since the last frame.
    Clamp();
}

}  // namespace eng
