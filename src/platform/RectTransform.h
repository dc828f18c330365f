#pragma once

#include "platform/Object.h"

namespace eng {

// The layout rect of a UI object. The object's Transform::localPosition stays the source of
// truth for where it is: it places the pivot relative to the parent's pivot, so position tweens
// work on UI objects as on any other. The anchors (fractions of the parent rect) only matter
// when the parent rect changes size (a window resize): then the layout pass moves the object by
// the change of its anchor reference point (lerp(anchorMin, anchorMax, pivot) in the parent),
// and the size follows the parent along stretched axes: Size() = sizeDelta + (anchorMax −
// anchorMin) · parent size. An object under a parent without a RectTransform sees a zero-size
// parent rect.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 Size() const;
    // Sets sizeDelta so that Size() is this with the current parent size.
    void SetSize(Vec2 size);
    Vec2 ParentSize() const;

    // The pivot relative to the anchor reference point.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Anchors, pivot and size in one go; the object then sits at `anchoredPosition`.
    void Place(Vec2 anchorMinimum, Vec2 anchorMaximum, Vec2 pivotPoint, Vec2 anchoredPosition, Vec2 sizeDeltaValue);
    // Fills the parent rect (with the given inset on every side).
    void StretchToParent(float inset = 0);

    // The rect in canvas units, scale included, rotation ignored.
    Rect CanvasRect() const;
    Vec2 CanvasCenter() const {
        return CanvasRect().Center();
    }
    // The rect around the pivot, in the object's own units.
    Rect LocalRect() const;
    // Whether a canvas point lies in the rect, rotation and scale included.
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

    // Layout pass: follows a change of the parent's size since the last pass. The pass walks
    // from the canvas down and hands each object its parent's size (what ParentSize() is).
    void Relayout();
    void Relayout(Vec2 parentSize);
    // Size() for a parent of that size.
    Vec2 SizeIn(Vec2 parentSize) const;
    // Whether the last pass laid the object out under this parent at this size, so a pass now
    // would leave it as it is (canvases aside: their pass also pins their anchors).
    bool LaidFor(const GameObject* parent, Vec2 parentSize) const {
        return m_laid && parent == m_laidParentObject && parentSize.x == m_laidParentSize.x &&
               parentSize.y == m_laidParentSize.y;
    }
    // SizeIn for an object that is not a canvas.
    Vec2 SizeInParent(Vec2 parentSize) const {
        return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x,
                sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y};
    }

protected:
    void Awake() override;

private:
    Vec2 AnchorReference(Vec2 parentSize) const;
    Vec2 ParentPivot() const;
    void MarkLaid();

    bool m_laid = false;
    Vec2 m_laidParentSize;
    Ref<GameObject> m_laidParent;
    const GameObject* m_laidParentObject = nullptr;  // what m_laidParent pointed at, unchecked
};

}  // namespace eng
