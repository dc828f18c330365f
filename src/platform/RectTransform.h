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
//
// The layout pass skips a frame in which nothing it depends on changed (see LayoutGeneration):
// that is why the anchors and sizeDelta are set through calls. The pivot only decides how far a
// change of size moves the object, so it stays a plain field.
class RectTransform : public Component {
public:
    Vec2 pivot{0.5f, 0.5f};

    Vec2 AnchorMin() const {
        return m_anchorMin;
    }
    Vec2 AnchorMax() const {
        return m_anchorMax;
    }
    Vec2 SizeDelta() const {
        return m_sizeDelta;
    }
    void SetAnchors(Vec2 anchorMinimum, Vec2 anchorMaximum);
    void SetSizeDelta(Vec2 sizeDeltaValue);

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
        return {m_sizeDelta.x + (m_anchorMax.x - m_anchorMin.x) * parentSize.x,
                m_sizeDelta.y + (m_anchorMax.y - m_anchorMin.y) * parentSize.y};
    }

protected:
    void Awake() override;
    RectTransform* AsRectTransform() override {
        return this;
    }

private:
    Vec2 AnchorReference(Vec2 parentSize) const;
    Vec2 ParentPivot() const;
    void MarkLaid();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
    bool m_laid = false;
    Vec2 m_laidParentSize;
    Ref<GameObject> m_laidParent;
    const GameObject* m_laidParentObject = nullptr;  // what m_laidParent pointed at, unchecked
};

// Counts the changes the layout pass depends on: parents and children, layout components made
// or removed, objects destroyed, anchors and sizes set, objects laid out afresh. A pass over a
// scene at the same count and the same screen would change nothing, so LayoutCanvases skips it.
uint64_t LayoutGeneration();
void NoteLayoutChange();

}  // namespace eng
