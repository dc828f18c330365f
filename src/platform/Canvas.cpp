/*
 * Sizes the canvas to the screen, lays out the rectangles under each canvas and flattens the
 * hierarchies into one list in drawing order. The metrics in g_metrics are shared by all canvases,
 * and LayoutCanvases refreshes them before it lays anything out. TraverseCanvases carries alpha,
 * raycast blocking and clip down the tree, while GroupAlpha and its two sibling queries climb from
 * a single object towards the root.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace eng {

namespace {

CanvasMetrics g_metrics;

// No outer rect means unclipped. Rects that do not overlap give a rect of zero size, not an empty
// optional, because that would lift the clip: 0..100 against 150..200 gives x 150, width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& outer, Rect inner) {
    if (!outer) {
        return inner;
    }
    const float x0 = std::max(outer->x, inner.x);
    const float y0 = std::max(outer->y, inner.y);
    const float x1 = std::min(outer->x + outer->w, inner.x + inner.w);
    const float y1 = std::min(outer->y + outer->h, inner.y + inner.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Alpha, blocks and clip are passed by value, so what an object changes reaches its own subtree
// but not its siblings. An inactive object drops its whole subtree.
void Traverse(GameObject& object, float alpha, bool blocks, std::optional<Rect> clip, CanvasTraversal& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            clip = Intersect(clip, rect->CanvasRect());
        }
    }
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) {
            continue;
        }
        // Replaces what came from above instead of combining with it: a group of alpha 0.5 under
        // one of 0.8 gives 0.5 here, and 0.4 otherwise.
        if (group->ignoreParentGroups) {
            alpha = group->alpha;
            blocks = group->blocksRaycasts;
        } else {
            alpha *= group->alpha;
            blocks = blocks && group->blocksRaycasts;
        }
    }
    // The object goes in before its children, which is what puts children and later siblings on
    // top.
    out.objects.push_back(&object);
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) {
            out.graphics.push_back({graphic, alpha, blocks, clip});
        }
    }
    for (Transform* child : object.transform().Children()) {
        Traverse(child->gameObject(), alpha, blocks, clip, out);
    }
}

// Hands each object the size its own parent has (what RectTransform::ParentSize works out from
// the bottom up, carried down once per object instead).
void LayoutChildren(Transform& parent, Vec2 parentSize) {
    for (Transform* child : parent.Children()) {
        GameObject& object = child->gameObject();
        // Stays zero for a child without a RectTransform, so its own children are laid out against
        // a parent of size zero.
        Vec2 childrenSize{0, 0};
        if (object.GetComponent<Canvas>()) {
            if (auto* rect = object.GetComponent<RectTransform>()) {
                rect->Relayout(parentSize);
            }
            // Whatever size its parent has, a nested canvas hands the full canvas size to its
            // children.
            childrenSize = g_metrics.size;
        } else if (auto* rect = object.GetComponent<RectTransform>()) {
            if (!rect->LaidFor(&parent.gameObject(), parentSize)) {
                rect->Relayout(parentSize);
            }
            childrenSize = rect->SizeInParent(parentSize);
        }
        if (!child->Children().empty()) {
            LayoutChildren(*child, childrenSize);
        }
    }
}

}  // namespace

// The smaller ratio wins, so the reference area always fits and the other side grows. For
// 1536×2048 the ratios are 1.422 and 1.067; the scale is 1.067 and the canvas 1440×1920. An empty
// screen gives the default metrics, whose scale of 1 can be divided by.
CanvasMetrics ComputeCanvasMetrics(Vec2 screenPixels) {
    CanvasMetrics m;
    if (screenPixels.x <= 0 || screenPixels.y <= 0) {
        return m;
    }
    m.scale = std::min(screenPixels.x / kCanvasReferenceSize.x, screenPixels.y / kCanvasReferenceSize.y);
    m.size = {screenPixels.x / m.scale, screenPixels.y / m.scale};
    return m;
}

// On a 2160×3840 screen the scale is 2, so pixel (200, 400) becomes (100, 1920 - 200) = (100,
// 1720). CanvasToScreen undoes exactly this.
Vec2 ScreenToCanvas(Vec2 screenPixels, const CanvasMetrics& metrics) {
    return {screenPixels.x / metrics.scale, metrics.size.y - screenPixels.y / metrics.scale};
}

Vec2 CanvasToScreen(Vec2 canvasPoint, const CanvasMetrics& metrics) {
    return {canvasPoint.x * metrics.scale, (metrics.size.y - canvasPoint.y) * metrics.scale};
}

Vec2 TopLeftToCanvas(Vec2 topLeftPoint, const CanvasMetrics& metrics) {
    return {topLeftPoint.x, metrics.size.y - topLeftPoint.y};
}

Vec2 CanvasToTopLeft(Vec2 canvasPoint, const CanvasMetrics& metrics) {
    return {canvasPoint.x, metrics.size.y - canvasPoint.y};
}

const CanvasMetrics& Canvas::CurrentMetrics() {
    return g_metrics;
}

void Canvas::SetScreenSize(Vec2 screenPixels) {
    g_metrics = ComputeCanvasMetrics(screenPixels);
}

// Anchors and pivot at zero put the origin in the bottom-left corner, which the canvas coordinates
// of everything below depend on.
void Canvas::Awake() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        rect = gameObject().AddComponent<RectTransform>();
    }
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
}

float GroupAlpha(const GameObject& object) {
    float alpha = 1;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                alpha *= group->alpha;
                // Tested after the multiplication: a group that ignores its parents still counts
                // itself, and only the climb ends.
                if (group->ignoreParentGroups) {
                    return alpha;
                }
            }
        }
    }
    return alpha;
}

bool GroupsInteractable(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                // Comes before the ignoreParentGroups test, so a group that forbids interaction
                // does so even when it ignores its parents.
                if (!group->interactable) {
                    return false;
                }
                if (group->ignoreParentGroups) {
                    return true;
                }
            }
        }
    }
    return true;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                if (!group->blocksRaycasts) {
                    return false;
                }
                if (group->ignoreParentGroups) {
                    return true;
                }
            }
        }
    }
    return true;
}

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        const Transform* parent = canvas->transform().Parent();
        // The search starts at the parent so that a canvas does not find itself. Nested canvases
        // are left out because Traverse reaches them through the outer one and would otherwise
        // list them twice.
        bool nested = parent && parent->gameObject().GetComponentInParent<Canvas>();
        if (canvas->Enabled() && !nested) {
            canvases.push_back(canvas);
        }
    }
    // FindObjectsOfType is in creation order; a stable sort keeps it within one sorting order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

CanvasTraversal TraverseCanvases(const Scene& scene) {
    CanvasTraversal out;
    for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
        // The canvas object's own groups apply from it down; its ancestors' groups too.
        float alpha = 1;
        bool blocks = true;
        if (const Transform* parent = canvas->transform().Parent()) {
            // Starts at the parent because Traverse applies the canvas object's own groups;
            // starting at the canvas would count their alpha twice.
            alpha = GroupAlpha(parent->gameObject());
            blocks = GroupsBlockRaycasts(parent->gameObject());
        }
        Traverse(canvas->gameObject(), alpha, blocks, std::nullopt, out);
    }
    return out;
}

void LayoutCanvases(Scene& scene, Vec2 screenPixels) {
    Canvas::SetScreenSize(screenPixels);
    // The last pass changed nothing, and nothing it reads changed since: this one would not either.
    static const Scene* s_quietScene = nullptr;
    static uint64_t s_quietGeneration = 0;
    static Vec2 s_quietSize;
    // Read before the pass, so that a change made by the pass itself shows up as a different
    // generation afterwards.
    const uint64_t before = LayoutGeneration();
    if (&scene == s_quietScene && before == s_quietGeneration && g_metrics.size == s_quietSize) {
        return;
    }
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>(true)) {
        if (auto* rect = canvas->GetComponent<RectTransform>()) {
            rect->Relayout();
        }
        LayoutChildren(canvas->transform(), g_metrics.size);
    }
    // A pass that changed something clears s_quietScene, so the next call runs again; skipping
    // starts only after a pass that left the generation alone. The stored scene pointer is
    // compared, never dereferenced.
    const bool quiet = LayoutGeneration() == before;
    s_quietScene = quiet ? &scene : nullptr;
    s_quietGeneration = before;
    s_quietSize = g_metrics.size;
}

}  // namespace eng
