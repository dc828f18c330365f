#pragma once

#include <optional>
#include <vector>

#include "platform/Object.h"

namespace eng {

class Graphic;
class Scene;

// The canvas is laid out in reference units of a 1080×1920 portrait screen, scaled uniformly to
// fit the screen and expanded along the longer side to the screen's aspect: nothing of the
// reference area is ever cropped. Canvas units have y up and the origin bottom-left.
constexpr Vec2 kCanvasReferenceSize{1080, 1920};

struct CanvasMetrics {
    float scale = 1;                   // screen pixels per canvas unit
    Vec2 size = kCanvasReferenceSize;  // the whole canvas, in canvas units
};

CanvasMetrics ComputeCanvasMetrics(Vec2 screenPixels);
// Screen pixels (origin top-left, y down) and canvas units (origin bottom-left, y up).
Vec2 ScreenToCanvas(Vec2 screenPixels, const CanvasMetrics& metrics);
Vec2 CanvasToScreen(Vec2 canvasPoint, const CanvasMetrics& metrics);
// Points given in canvas units from the top-left (scripts) and canvas points.
Vec2 TopLeftToCanvas(Vec2 topLeftPoint, const CanvasMetrics& metrics);
Vec2 CanvasToTopLeft(Vec2 canvasPoint, const CanvasMetrics& metrics);

// The root of a UI hierarchy. Its rect is the whole canvas, with its pivot (bottom-left) at canvas
// (0, 0), so the world position of every object under it is in canvas units. Canvases are drawn
// after the world, lower sortingOrder first (then creation order); within a canvas in hierarchy
// order, later siblings on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    Vec2 Size() const {
        return CurrentMetrics().size;
    }

    // The metrics of the current screen, shared by every canvas. Set by the layout pass each
    // frame; the engine may set them before the first screen is built so the first layout
    // already has the real size.
    static const CanvasMetrics& CurrentMetrics();
    static void SetScreenSize(Vec2 screenPixels);

protected:
    void Awake() override;
    Canvas* AsCanvas() override {
        return this;
    }
};

// Opacity and interaction of a subtree: alpha multiplies everything drawn under it; a
// non-interactable group makes the widgets under it non-interactable; without blocksRaycasts
// presses go through its subtree to what lies below. ignoreParentGroups stops the effect of the
// groups above it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips everything drawn under its object (the object's own graphics included) to its rect, and
// presses too: a press outside the rect never reaches what is clipped away. Masks nest (the
// clip is then the overlap). Rotation is ignored: the clip is the rect as laid out, scale included.
class RectMask : public Component {};

// The product of the alphas of the enabled groups on the object and its ancestors.
float GroupAlpha(const GameObject& object);
// Whether the enabled groups on the object and its ancestors allow interaction.
bool GroupsInteractable(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);

// Canvases of the scene (active, enabled, not inside another canvas) in drawing order.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);

// A graphic as the canvas pass meets it: with the alpha of its groups and whether presses may
// stop at it (no group above it turns raycasts off).
struct CanvasDrawItem {
    Graphic* graphic = nullptr;
    float groupAlpha = 1;
    bool blocksRaycasts = true;
    // The masks above it leave this rect (canvas units) visible; none when no mask is above it.
    std::optional<Rect> clip;

    // Whether the point is inside the clip (always, without a mask).
    bool ClipContains(Vec2 canvasPoint) const {
        return !clip || clip->Contains(canvasPoint);
    }
};

// Every active object under the canvases and every enabled graphic on them, in drawing order
// (what is drawn later is on top).
struct CanvasTraversal {
    std::vector<CanvasDrawItem> graphics;
    std::vector<GameObject*> objects;
};
CanvasTraversal TraverseCanvases(const Scene& scene);

// Updates the canvas metrics for the screen and lays out every RectTransform under every canvas
// (parents before children); see RectTransform for what a size change does.
void LayoutCanvases(Scene& scene, Vec2 screenPixels);

}  // namespace eng
