/*
 * Turns anchors, pivot and size delta into sizes, positions and hit tests, and keeps UI objects in
 * place when their parent changes size. Setting a position records the parent and its size at that
 * moment; Relayout later compares against that record and moves the object by the difference
 * alone. Sizes are computed on demand up the parent chain, ending at a canvas, whose size comes
 * from the current metrics. Changes made through the setters also raise a global counter.
 */
#include "platform/RectTransform.h"

#include <cmath>

#include "platform/Canvas.h"

namespace eng {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 LerpVec(Vec2 a, Vec2 b, Vec2 t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}

uint64_t g_layoutGeneration = 1;

}  // namespace

uint64_t LayoutGeneration() {
    return g_layoutGeneration;
}

void NoteLayoutChange() {
    ++g_layoutGeneration;
}

void RectTransform::SetAnchors(Vec2 anchorMinimum, Vec2 anchorMaximum) {
    m_anchorMin = anchorMinimum;
    m_anchorMax = anchorMaximum;
    NoteLayoutChange();
}

void RectTransform::SetSizeDelta(Vec2 sizeDeltaValue) {
    m_sizeDelta = sizeDeltaValue;
    NoteLayoutChange();
}

// Asks the parent for its size, which may ask its own parent in turn. With anchors 0 to 1, a size
// delta of -20 and a parent 800 wide, the width is 780.
Vec2 RectTransform::Size() const {
    if (GetComponent<Canvas>()) {
        return Canvas::CurrentMetrics().size;
    }
    return m_sizeDelta + Mul(m_anchorMax - m_anchorMin, ParentSize());
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    if (GetComponent<Canvas>()) {
        return Canvas::CurrentMetrics().size;
    }
    return m_sizeDelta + Mul(m_anchorMax - m_anchorMin, parentSize);
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeDelta(size - Mul(m_anchorMax - m_anchorMin, ParentSize()));
}

Vec2 RectTransform::ParentSize() const {
    const Transform* parent = transform().Parent();
    if (!parent) {
        return {0, 0};
    }
    if (const auto* rect = parent->gameObject().GetComponent<RectTransform>()) {
        return rect->Size();
    }
    // A canvas whose own rect is not made yet (its Awake comes later in the same template).
    return parent->gameObject().GetComponent<Canvas>() ? Canvas::CurrentMetrics().size : Vec2{0, 0};
}

// A canvas counts as {0, 0} whatever its own pivot field says, which holds even before its first
// Relayout pins that field.
Vec2 RectTransform::ParentPivot() const {
    const Transform* parent = transform().Parent();
    if (!parent) {
        return {0.5f, 0.5f};
    }
    if (parent->gameObject().GetComponent<Canvas>()) {
        return {0, 0};
    }
    const auto* rect = parent->gameObject().GetComponent<RectTransform>();
    return rect ? rect->pivot : Vec2{0.5f, 0.5f};
}

// The anchor point measured from the parent's pivot. Both anchors at {1, 1} in an 800 by 600
// parent with a centred pivot give {400, 300}.
Vec2 RectTransform::AnchorReference(Vec2 parentSize) const {
    return Mul(LerpVec(m_anchorMin, m_anchorMax, pivot) - ParentPivot(), parentSize);
}

Vec2 RectTransform::AnchoredPosition() const {
    return transform().localPosition.XY() - AnchorReference(ParentSize());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec2 local = AnchorReference(ParentSize()) + position;
    Vec3& p = transform().localPosition;
    p = {local.x, local.y, p.z};
    MarkLaid();
}

// The fields are written directly so that the change is counted once, in MarkLaid. The pivot and
// anchors must be in place before the position is set, because the anchor reference is computed
// from them.
void RectTransform::Place(Vec2 anchorMinimum, Vec2 anchorMaximum, Vec2 pivotPoint, Vec2 anchoredPosition,
                          Vec2 sizeDeltaValue) {
    m_anchorMin = anchorMinimum;
    m_anchorMax = anchorMaximum;
    pivot = pivotPoint;
    m_sizeDelta = sizeDeltaValue;
    SetAnchoredPosition(anchoredPosition);  // a change of layout: it lays the object out afresh
}

void RectTransform::StretchToParent(float inset) {
    Place({0, 0}, {1, 1}, pivot, {0, 0}, {-2 * inset, -2 * inset});
}

// With a pivot x of 0, a width of 100 and a scale x of -1, the rect spans from 100 left of the
// position up to the position itself.
Rect RectTransform::CanvasRect() const {
    Vec3 scale = transform().LossyScale();
    Vec2 size = Size();
    float w = std::fabs(size.x * scale.x);
    float h = std::fabs(size.y * scale.y);
    Vec2 at = transform().Position().XY();
    // A negative scale mirrors the rect about the pivot.
    float px = scale.x < 0 ? 1 - pivot.x : pivot.x;
    float py = scale.y < 0 ? 1 - pivot.y : pivot.y;
    return {at.x - px * w, at.y - py * h, w, h};
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    const Transform& t = transform();
    Vec2 origin = t.TransformPoint({0, 0});
    Vec2 ax = t.TransformPoint({1, 0}) - origin;
    Vec2 ay = t.TransformPoint({0, 1}) - origin;
    // The cross product is the signed area of the transformed unit square; near zero, the
    // placement has no usable inverse for the test below.
    if (std::fabs(ax.x * ay.y - ax.y * ay.x) < 1e-9f) {
        return false;  // squashed flat (zero scale, or a card flip at 90°)
    }
    return LocalRect().Contains(t.InverseTransformPoint(canvasPoint));
}

// Accepts the current localPosition as correct for the current parent and moves nothing; later
// shifts are measured from this record.
void RectTransform::MarkLaid() {
    NoteLayoutChange();
    m_laid = true;
    m_laidParentSize = ParentSize();
    const Transform* parent = transform().Parent();
    m_laidParent = parent ? &parent->gameObject() : nullptr;
    m_laidParentObject = m_laidParent.Get();
}

// An object placed before it wakes keeps its earlier record, so a change of parent size since then
// is still followed.
void RectTransform::Awake() {
    if (!m_laid) {
        MarkLaid();
    }
}

void RectTransform::Relayout() {
    Relayout(ParentSize());
}

void RectTransform::Relayout(Vec2 parentSize) {
    if (GetComponent<Canvas>()) {
        // Set only when they differ, since SetAnchors counts as a layout change and would
        // otherwise raise the counter on every pass.
        if (m_anchorMin != Vec2{0, 0} || m_anchorMax != Vec2{0, 0}) {
            SetAnchors({0, 0}, {0, 0});
        }
        pivot = {0, 0};
    }
    const Transform* parent = transform().Parent();
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    // Nothing changed (the common case, every frame): what the checks below would conclude too,
    // whatever object the parent pointer now names, since the same size is laid either way.
    if (m_laid && parentObject == m_laidParentObject && parentSize == m_laidParentSize) {
        return;
    }
    // A first pass or a new parent gives no old size to compare with, so the position is taken as
    // it stands.
    if (!m_laid || m_laidParent.Get() != parentObject) {
        MarkLaid();
        return;
    }
    Vec2 size = parentSize;
    if (size == m_laidParentSize) {
        return;
    }
    // Anchored to the right edge under a centred parent pivot, an object moves by (1 - 0.5) * 200
    // = 100 when the parent grows from 800 to 1000.
    Vec2 shift = Mul(LerpVec(m_anchorMin, m_anchorMax, pivot) - ParentPivot(), size - m_laidParentSize);
    Vec3& p = transform().localPosition;
    p = {p.x + shift.x, p.y + shift.y, p.z};
    m_laidParentSize = size;
    NoteLayoutChange();
}

}  // namespace eng
