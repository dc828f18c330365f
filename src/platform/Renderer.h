#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/RichText.h"

namespace eng {

class Resources;

// How much of a picture is shown: all of it, a horizontal part (from the left or the right
// edge), or a pie sweep of 360° starting at the top (clockwise or not), as timer rings use.
enum class FillMethod { None, Horizontal, Radial360 };
enum class FillOrigin { Left, Right, Top };

struct Fill {
    FillMethod method = FillMethod::None;
    FillOrigin origin = FillOrigin::Left;
    float amount = 1;  // 0..1
    bool clockwise = true;
};

// Where a draw lands: an unrotated rect in screen pixels (origin top-left, y down), turned by
// rotationDegrees (clockwise on screen) about `pivot`, a point relative to the rect's top-left.
struct ScreenQuad {
    Rect rect;
    Vec2 pivot;
    float rotationDegrees = 0;

    static ScreenQuad Centered(Vec2 center, Vec2 size, float rotationDegrees = 0) {
        return {
            {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, {size.x / 2, size.y / 2}, rotationDegrees};
    }
};

struct PictureStyle {
    Color tint = Color::White();
    bool flipX = false;
    bool flipY = false;
    Fill fill;
};

// A text to draw, in pixels. Colours: `color` is the base colour of runs without a colour tag;
// its alpha and the draw's alpha are applied when drawing, so a fade never re-renders the text.
struct TextStyle {
    TextProperties properties;  // fontSize and outlineWidth here are in pixels
    Color color = Color::White();
    // The block sits at the centre of its box whatever the alignment (which then aligns only the
    // lines within the block): a world text without a box of its own.
    bool centerBlock = false;
};

struct RendererStats {
    uint64_t svgRasterisations = 0;  // SVG files rasterised into a texture
    uint64_t textRenders = 0;        // text blocks rendered into a texture
    size_t cachedPictureBytes = 0;
    size_t cachedPictureTextures = 0;
    size_t cachedTextTextures = 0;
    size_t tintedCopyBytes = 0;  // software renderers: pictures kept with a steady tint applied
    uint64_t warmedTints = 0;    // tinted copies made ahead by a dry pass that warms texts
};

// One draw as it reached SDL, for benchmarks that replay a frame with plain SDL calls.
struct DrawRecord {
    enum class Kind { Picture, Text, Rect };
    Kind kind = Kind::Picture;
    int x = 0;  // the destination in whole screen pixels
    int y = 0;
    int w = 0;
    int h = 0;
    bool blended = true;
    float alpha = 1;  // the draw's opacity (tint or text alpha)
    // Text only: the caller's key and the font's size as it landed on screen, in pixels (after
    // shrinking to fit and the draw's own vertical scale).
    uint64_t textKey = 0;
    float textPixels = 0;
};

// Draws pictures, rects and text with SDL. Pictures are named by path ("Foods/HaGow" for
// art/Foods/HaGow.svg or .png) and come from a PictureCache: an SVG is rasterised once for each
// whole-pixel size it is drawn at and the texture is drawn at its own size, so a frame is plain
// copies; a PNG is loaded once and scaled. A picture that cannot be found or read logs one error
// naming it and draws nothing.
//
// Text textures come from a TextCache: one per caller key (one per text component), rendered
// again only when the text, the style or the pixel size changes.
class Renderer {
public:
    // Draws through a renderer the backend made and keeps owning (an SDL_Renderer*). A software
    // renderer's own surface (an SDL_Surface*, kept by the backend too) lets big blended fills
    // be drawn straight into its pixels.
    static std::unique_ptr<Renderer> Create(void* sdlRenderer, const Resources& resources,
                                            void* softwareSurface = nullptr);
    // Draws into an offscreen software surface of its own (headless frames and tests).
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, const Resources& resources);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vec2 OutputSize() const;
    // Offscreen renderers only: a new surface size (what was drawn is lost).
    bool ResizeOffscreen(int width, int height);

    // Frame bookkeeping (the text cache ages by frames). RenderFrame calls both.
    void BeginFrame();
    void EndFrame();

    void Clear(Color color);
    // Later draws land only inside this rect (screen pixels); none: the whole output.
    void SetClip(const std::optional<Rect>& screenRect);
    void DrawPicture(const std::string& picturePath, const ScreenQuad& quad, const PictureStyle& style);
    // A plain colour rect (or the filled part of it).
    void DrawRect(const ScreenQuad& quad, Color color, const Fill& fill = {});
    // A colour over all of the output, blended (a fade's overlay), after the frame's draws.
    void FillOverlay(Color color);
    // Text laid out in a box of layoutBox pixels (wrapping to its width when wordWrap is on) and
    // aligned in it; the box is then drawn into quad (which may be scaled and turned: a scale
    // animation of a label reuses its texture instead of rendering it again).
    void DrawText(uint64_t key, const TextStyle& style, Vec2 layoutBox, const ScreenQuad& quad, float alpha);

    // The size a picture has by itself: an SVG's width/height (or its viewBox), a PNG's pixels.
    std::optional<Vec2> NaturalSize(const std::string& picturePath);
    bool HasPicture(const std::string& picturePath) const;

    // Reads back what was drawn. Colour of one pixel (offscreen renderers, tests).
    Color ReadPixel(int x, int y) const;
    bool SavePng(const std::string& file) const;

    // Big rasters (full-screen backdrops) are also kept in this folder, so a later run shows a
    // screen without rasterising them again.
    void SetRasterCacheFolder(const std::string& folder);

    // Bytes of SVG textures kept before the least recently used are dropped.
    void SetPictureCacheBudget(size_t bytes);
    // Whether big opaque pictures are kept as planar YUV (see PictureCache::SetPlanar): on by
    // default where the renderer draws it natively.
    void SetPlanarPictures(bool on);
    void ClearCaches();
    const RendererStats& Stats() const;

    // A dry pass: until RasteriseCollected, draws draw nothing and note the pictures they would
    // rasterise; RasteriseCollected rasterises them all at once on worker threads. For a frame
    // that shows a new screen: drawn once collecting, then for real.
    void BeginCollecting();
    size_t RasteriseCollected();

    // Pictures rasterised on worker threads, never on the caller's (the window): a size not
    // ready yet is drawn from the nearest cached size, or not at all. RasteriseCollected then
    // returns at once; PendingRasters says how many are still being made. Off by default (and
    // always in the browser build, which has no threads).
    void SetBackgroundRasters(bool on);
    bool BackgroundRasters() const;
    size_t PendingRasters() const;
    // Turns finished rasters into textures now (BeginFrame does it too).
    size_t TakeFinishedRasters();
    // For the next dry pass: texts it meets are rendered into the text cache (not drawn) for
    // this long, and the tinted copies of software frames made (pictures and faded texts);
    // ColdTexts then counts those left undone once the time was up.
    void WarmTextsWhileCollecting(double seconds);
    size_t ColdTexts() const;

    // While set, every draw appends what it drew (benchmarks).
    void RecordDraws(std::vector<DrawRecord>* log);

    // A fresh key for a text component's texture.
    static uint64_t NewTextKey();

    // The font file for a font name: assets/fonts/<name>.ttf, else the system's Quicksand of
    // that name, else DejaVu Sans (a warning is logged once for a fallback).
    std::string FontFile(const std::string& fontName) const;

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
