/*
 * Walks the scene and turns its visible objects into calls on the renderer: world drawables
 * through the camera first, then canvas graphics on top. Each object's transform and local rect go
 * through Place, which yields an upright screen rect, a pivot, a rotation and a mirror flag. The
 * same walk serves for drawing and for collecting; the renderer's mode decides whether a call
 * draws or only notes what is needed. Canvases are laid out before their graphics are read, and
 * collecting must be closed with RasteriseCollected before real drawing starts.
 */
#include "platform/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/WorldText.h"

namespace eng {

namespace {

// Where a rect of an object lands on the screen. `local` is the rect around the object's origin
// in its own units (y up); the object's placement maps its origin to `originPx` and each unit
// to `pixelsPerUnit` screen pixels (y down). Mirrored placements come back as a vertical flip.
struct Placement {
    // The quad's pivot is in pixels from the top left corner of its rect, and the rotation turns
    // about it.
    ScreenQuad quad;
    bool mirrored = false;
};

// The transformed unit axes give the scale by their lengths and mirroring by the sign of their
// cross product. A local rect {-1, -0.5, 2, 1} at 100 pixels per unit, with its origin at {400,
// 300}, becomes {300, 250, 200, 100} with the pivot at {100, 50}.
Placement Place(const Transform& t, Rect local, Vec2 originPx, float pixelsPerUnit) {
    const Vec2 corners[3] = {{0, 0}, {1, 0}, {0, 1}};
    Vec2 world[3];
    t.TransformPoints(corners, world, 3);
    Vec2 origin = world[0];
    Vec2 ax = world[1] - origin;
    Vec2 ay = world[2] - origin;
    float sx = ax.Length() * pixelsPerUnit;
    float sy = ay.Length() * pixelsPerUnit;
    Placement p;
    p.mirrored = ax.x * ay.y - ax.y * ay.x < 0;
    float x0 = local.x;
    float x1 = local.x + local.w;
    float y0 = local.y;
    float y1 = local.y + local.h;
    Rect r;
    r.x = originPx.x + x0 * sx;
    r.w = (x1 - x0) * sx;
    r.h = (y1 - y0) * sy;
    // A mirrored rect has its lower local edge on top. For y from -10 to 30 at scale 1 and an
    // origin at 100, the top is 70 normally and 90 when mirrored.
    r.y = p.mirrored ? originPx.y + y0 * sy : originPx.y - y1 * sy;
    p.quad.rect = r;
    p.quad.pivot = {originPx.x - r.x, originPx.y - r.y};
    // Canvas and world turn counter-clockwise with y up; the screen turns clockwise with y down.
    float angle = std::atan2(ax.y, ax.x) / kDegToRad;
    // Noise in the angle is cut to exactly 0 because the renderer compares with 0 to choose its
    // plain copies and whole-pixel placement. A negative x scale arrives as a half turn plus the
    // vertical flip, which together make a horizontal flip.
    p.quad.rotationDegrees = std::fabs(angle) < 1e-4f ? 0.0f : -angle;
    return p;
}

bool Degenerate(const Placement& p) {
    return p.quad.rect.w < 0.5f || p.quad.rect.h < 0.5f;
}

// The part of a rect that shows a picture of the given aspect whole, centred.
Rect FitAspect(Rect rect, float aspect) {
    // Keeps the divisions below away from zero; such a rect comes back unchanged.
    if (aspect <= 0 || rect.w <= 0 || rect.h <= 0) {
        return rect;
    }
    // The rect is too wide: 200 by 100 with aspect 1 keeps the height and becomes 100 by 100,
    // moved right by 50.
    if (rect.w / rect.h > aspect) {
        float w = rect.h * aspect;
        return {rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
    }
    float h = rect.w / aspect;
    return {rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
}

void DrawSprite(Renderer& renderer, const Camera& camera, const SpriteRenderer& sprite) {
    if (sprite.picture.empty() || sprite.color.a <= 0) {
        return;
    }
    Vec2 size = sprite.size;
    // One missing side is enough to drop both and take the picture's natural size, converted from
    // pixels to world units.
    if (size.x <= 0 || size.y <= 0) {
        auto natural = renderer.NaturalSize(sprite.picture);
        if (!natural) {
            return;
        }
        size = *natural * (1.0f / SpriteRenderer::kPixelsPerUnit);
    }
    const Transform& t = sprite.transform();
    Placement p = Place(t, {-size.x / 2, -size.y / 2, size.x, size.y}, camera.WorldToScreen(t.Position()),
                        camera.PixelsPerUnit());
    if (Degenerate(p)) {
        return;
    }
    PictureStyle style;
    style.tint = sprite.color;
    style.flipX = sprite.flipX;
    // Two vertical flips cancel, so a flipped sprite in a mirrored placement is drawn unflipped.
    style.flipY = sprite.flipY != p.mirrored;
    style.fill = sprite.GetFill();
    renderer.DrawPicture(sprite.picture, p.quad, style);
}

void DrawWorldText(Renderer& renderer, const Camera& camera, const WorldText& label) {
    if (label.text.empty() || label.color.a <= 0) {
        return;
    }
    const Transform& t = label.transform();
    float ppu = camera.PixelsPerUnit();
    // Without a box the text is centred on the object, unwrapped, and may be as big as the view.
    Vec2 box = label.size;
    TextStyle style = label.StyleAt(ppu);
    // Each missing side is replaced by the full extent of the view. Only a missing width turns off
    // wrapping and shrinking; a label with a width but no height still wraps. centerBlock makes
    // DrawText ignore the alignment on both axes.
    if (box.x <= 0 || box.y <= 0) {
        style.centerBlock = true;
        if (box.x <= 0) {
            style.properties.wordWrap = false;
            style.properties.autoShrink = false;
            box.x = 2 * camera.HalfWidth();
        }
        if (box.y <= 0) {
            box.y = 2 * camera.HalfHeight();
        }
    }
    Placement p = Place(t, {-box.x / 2, -box.y / 2, box.x, box.y}, camera.WorldToScreen(t.Position()), ppu);
    if (Degenerate(p)) {
        return;
    }
    // The box leaves out the object's own scale while the quad includes it, so DrawText stretches
    // the finished texture by the ratio, for example 1.2 for an object scaled to 1.2.
    renderer.DrawText(label.TextureKey(), style, box * ppu, p.quad, 1);
}

void WorldPass(const Scene& scene, Renderer& renderer, const Camera& camera) {
    std::vector<WorldDrawable*> drawables;
    for (WorldDrawable* d : scene.FindObjectsOfType<WorldDrawable>()) {
        if (d->Enabled()) {
            drawables.push_back(d);
        }
    }
    // The sort must be stable: drawables with equal sortingOrder keep the order in which the scene
    // returned them.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const WorldDrawable* a, const WorldDrawable* b) { return a->sortingOrder < b->sortingOrder; });
    for (WorldDrawable* d : drawables) {
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(d)) {
            DrawSprite(renderer, camera, *sprite);
        } else if (auto* label = dynamic_cast<WorldText*>(d)) {
            DrawWorldText(renderer, camera, *label);
        }
    }
}

void DrawImage(Renderer& renderer, const CanvasMetrics& metrics, const Image& image, const RectTransform& rect,
               float alpha) {
    Color tint = image.color;
    tint.a *= alpha;
    if (tint.a <= 0) {
        return;
    }
    const Transform& t = image.transform();
    Rect local = rect.LocalRect();
    // The fitted rect stays in local units around the same origin, so the object still turns and
    // scales about its pivot.
    if (image.preserveAspect && !image.picture.empty()) {
        if (auto natural = renderer.NaturalSize(image.picture)) {
            local = FitAspect(local, natural->x / natural->y);
        }
    }
    Placement p = Place(t, local, CanvasToScreen(t.Position().XY(), metrics), metrics.scale);
    if (Degenerate(p)) {
        return;
    }
    // An image without a picture is a plain rect in its tint.
    if (image.picture.empty()) {
        renderer.DrawRect(p.quad, tint, image.GetFill());
        return;
    }
    PictureStyle style;
    style.tint = tint;
    style.flipY = p.mirrored;
    style.fill = image.GetFill();
    renderer.DrawPicture(image.picture, p.quad, style);
}

void DrawLabel(Renderer& renderer, const CanvasMetrics& metrics, const Text& label, const RectTransform& rect,
               float alpha) {
    if (label.text.empty() || label.color.a * alpha <= 0) {
        return;
    }
    const Transform& t = label.transform();
    Rect local = rect.LocalRect();
    Placement p = Place(t, local, CanvasToScreen(t.Position().XY(), metrics), metrics.scale);
    if (Degenerate(p)) {
        return;
    }
    // Layout size at the canvas scale alone; the object's own scale reaches the text through the
    // quad.
    Vec2 box{local.w * metrics.scale, local.h * metrics.scale};
    renderer.DrawText(label.TextureKey(), label.StyleAt(metrics.scale), box, p.quad, alpha);
}

// The comparisons are strict, so rects that only share an edge, such as 0 to 10 and 10 to 20, do
// not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::optional<Rect> ClipOnScreen(const std::optional<Rect>& canvasClip, const CanvasMetrics& metrics) {
    if (!canvasClip) {
        return std::nullopt;
    }
    // Canvas y points up, so the top edge is y + h: a clip {10, 20, 100, 50} has its top left
    // corner at {10, 70}.
    const Vec2 topLeft = CanvasToScreen({canvasClip->x, canvasClip->y + canvasClip->h}, metrics);
    return Rect{topLeft.x, topLeft.y, canvasClip->w * metrics.scale, canvasClip->h * metrics.scale};
}

void CanvasPass(const Scene& scene, Renderer& renderer) {
    const CanvasMetrics& metrics = Canvas::CurrentMetrics();
    // The clip now set on the renderer. It starts as none, which relies on the reset at the end of
    // each pass.
    std::optional<Rect> current;
    for (const CanvasDrawItem& item : TraverseCanvases(scene).graphics) {
        const RectTransform* rect = item.graphic->rectTransform();
        if (!rect || item.groupAlpha <= 0) {
            continue;
        }
        // What a mask clips away entirely is not drawn at all (a long list renders only the
        // rows in view).
        if (item.clip && !Overlaps(*item.clip, rect->CanvasRect())) {
            continue;
        }
        // The clip is switched only when it changes, because SetClip also forces out a fill the
        // renderer may be holding back.
        if (item.clip != current) {
            current = item.clip;
            renderer.SetClip(ClipOnScreen(current, metrics));
        }
        if (auto* image = dynamic_cast<Image*>(item.graphic)) {
            DrawImage(renderer, metrics, *image, *rect, item.groupAlpha);
        } else if (auto* label = dynamic_cast<Text*>(item.graphic)) {
            DrawLabel(renderer, metrics, *label, *rect, item.groupAlpha);
        }
    }
    if (current) {
        renderer.SetClip(std::nullopt);
    }
}

}  // namespace

void RenderFrame(Scene& scene, Renderer& renderer, bool prefetch) {
    Vec2 screen = renderer.OutputSize();
    renderer.BeginFrame();
    Camera* camera = Camera::Main(scene);
    if (camera) {
        camera->SetScreenSize(screen);
    }
    // Pass 0 collects and pass 1 draws; without prefetch only pass 1 runs. RasteriseCollected ends
    // the collecting mode, so skipping it would leave pass 1 drawing nothing.
    for (int pass = prefetch ? 0 : 1; pass < 2; ++pass) {
        if (pass == 0) {
            renderer.BeginCollecting();
        }
        // Without a camera the screen is cleared to black and only the canvases are drawn.
        renderer.Clear(camera ? camera->backgroundColor : Color::Black());
        if (camera) {
            WorldPass(scene, renderer, *camera);
        }
        LayoutCanvases(scene, screen);
        CanvasPass(scene, renderer);
        if (pass == 0) {
            renderer.RasteriseCollected();
        }
    }
    renderer.EndFrame();
}

size_t PrefetchFrame(Scene& scene, Renderer& renderer, double textSeconds) {
    Vec2 screen = renderer.OutputSize();
    renderer.BeginFrame();
    Camera* camera = Camera::Main(scene);
    if (camera) {
        camera->SetScreenSize(screen);
    }
    renderer.BeginCollecting();
    // Has to come before the walk, since a collecting pass leaves texts alone until a deadline is
    // set. RasteriseCollected clears the deadline again.
    renderer.WarmTextsWhileCollecting(textSeconds);
    if (camera) {
        WorldPass(scene, renderer, *camera);
    }
    LayoutCanvases(scene, screen);
    CanvasPass(scene, renderer);
    // BeginCollecting reset this count, so it covers the texts and tinted copies that this walk
    // had no time left for.
    const size_t cold = renderer.ColdTexts();
    renderer.RasteriseCollected();
    renderer.EndFrame();
    return renderer.PendingRasters() + cold;
}

}  // namespace eng
