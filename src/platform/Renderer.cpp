#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "platform/BlendFill.h"
#include "platform/Log.h"
#include "platform/PictureCache.h"
#include "platform/Resources.h"
#include "platform/TextCache.h"
#include "platform/TintCache.h"

namespace eng {

namespace {

SDL_Color ToSdl(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

SDL_RendererFlip FlipFlags(bool flipX, bool flipY) {
    int flags = SDL_FLIP_NONE;
    if (flipX) {
        flags |= SDL_FLIP_HORIZONTAL;
    }
    if (flipY) {
        flags |= SDL_FLIP_VERTICAL;
    }
    return static_cast<SDL_RendererFlip>(flags);
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
int RoundPx(float v) {
    return static_cast<int>(std::lround(v));
}

// The name a text's faded copies go by: the text's key and the revision of its texture.
std::string FadedTextName(uint64_t key, uint64_t revision) {
    return "text#" + std::to_string(key) + "#" + std::to_string(revision);
}

uint32_t TintKey(SDL_Color c) {
    return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) | (static_cast<uint32_t>(c.b) << 8) |
           c.a;
}

// An opaque rect inside a picture is copied apart from its blended edges from this size up.
constexpr long kMinCorePixels = 64 * 64;
// A blended rect is filled straight into a software surface from this size up.
constexpr long kMinBlendIntoPixels = 32 * 32;

}  // namespace

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* ownedSurface = nullptr;  // offscreen renderers own their surface and renderer
    SDL_Surface* target = nullptr;        // a software renderer's surface, when known
    BlendFill blends;
    const Resources& resources;
    RendererStats stats;
    PictureCache pictures;
    FontCache fonts;
    TextCache texts;
    TintCache tints;
    std::vector<DrawRecord>* drawLog = nullptr;
    bool collecting = false;
    uint64_t warmTextsUntil = 0;  // performance counter; 0: a dry pass leaves texts alone
    size_t coldTexts = 0;
    // Where draws can land: the output, or the clip inside it (whole pixels).
    SDL_Rect visible{0, 0, 0, 0};
    std::optional<SDL_Rect> clip;
    int outputW = 0;
    int outputH = 0;
    // Software frames: a fill of the whole output (the clear, an opaque rect over all of it) waits
    // for the next draw, which may be an opaque picture over all of it that leaves the fill unseen.
    // Only inside a frame, which EndFrame closes: a clear between frames (the colour shown while a
    // screen's pictures load) goes straight to the surface that is presented next.
    std::optional<SDL_Color> pendingFill;
    bool pendingFillIsRect = false;
    bool inFrame = false;

    bool MayDeferFill() const {
        return inFrame && tints.Enabled();
    }

    Impl(SDL_Renderer* r, const Resources& res)
        : renderer(r), resources(res), pictures(r, res, stats), fonts(res), texts(r, fonts, stats), tints(r) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        UpdateVisible();
    }

    ~Impl() {
        pictures.Clear();
        texts.Clear();
        tints.Clear();
        if (ownedSurface) {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(ownedSurface);
        }
    }

    DrawRecord* Record(DrawRecord::Kind kind, float x, float y, float w, float h, bool blended, float alpha = 1) {
        if (!drawLog) {
            return nullptr;
        }
        drawLog->push_back({kind, RoundPx(x), RoundPx(y), RoundPx(w), RoundPx(h), blended, alpha});
        return &drawLog->back();
    }

    // Software frames: a picture copied at its own size, whole pixels, untinted, whose raster has
    // an opaque rect inside. That rect is a plain copy and only the bands around it are blended,
    // which lands the same pixels as one blended copy for a fraction of the cost. False when the
    // core is too small to be worth the extra copies.
    bool DrawAroundCore(SDL_Texture* texture, const PictureCache::Coverage& c, int w, int h, int x, int y) {
        const long core = static_cast<long>(c.coreW) * c.coreH;
        if (core < kMinCorePixels || core * 4 < static_cast<long>(w) * h) {
            return false;
        }
        const auto copy = [&](int sx, int sy, int sw, int sh, bool blend) {
            if (sw <= 0 || sh <= 0) {
                return;
            }
            SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const SDL_Rect src{sx, sy, sw, sh};
            const SDL_Rect dst{x + sx, y + sy, sw, sh};
            SDL_RenderCopy(renderer, texture, &src, &dst);
            Record(DrawRecord::Kind::Picture, static_cast<float>(dst.x), static_cast<float>(dst.y),
                   static_cast<float>(sw), static_cast<float>(sh), blend);
        };
        const int coreBottom = c.coreY + c.coreH;
        const int coreRight = c.coreX + c.coreW;
        copy(0, 0, w, c.coreY, true);
        copy(0, c.coreY, c.coreX, c.coreH, true);
        copy(c.coreX, c.coreY, c.coreW, c.coreH, false);
        copy(coreRight, c.coreY, w - coreRight, c.coreH, true);
        copy(0, coreBottom, w, h - coreBottom, true);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return true;
    }

    // A blended fill of whole pixels straight into the software surface (the part of it that is
    // visible). False when that cannot be had: then SDL fills it.
    bool BlendInto(SDL_Rect rect, SDL_Color c) {
        if (!target || !tints.Enabled()) {
            return false;
        }
        SDL_Rect shown;
        if (!SDL_IntersectRect(&rect, &visible, &shown)) {
            return true;  // nothing of it shows
        }
        FlushFill();
        return blends.Fill(renderer, target, shown.x, shown.y, shown.w, shown.h, c.r, c.g, c.b, c.a);
    }

    // A dry pass that warms texts also makes the copies of the tints it meets (a held first frame:
    // the copies its first frame would otherwise draw tinted and make in the next), while the
    // time lasts; those left are counted cold.
    void WarmTint(const std::string& name, SDL_Texture* texture, int w, int h, SDL_Color tint) {
        const uint32_t key = TintKey(tint);
        if (warmTextsUntil == 0 || key == 0xFFFFFFFFu || !tints.Enabled() || tints.Has(name, w, h, key)) {
            return;
        }
        if (SDL_GetPerformanceCounter() < warmTextsUntil) {
            stats.warmedTints += tints.Warm(name, texture, w, h, key) ? 1 : 0;
        } else {
            ++coldTexts;
        }
    }

    // --- geometry ---------------------------------------------------------------------------

    void UpdateVisible() {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        outputW = w;
        outputH = h;
        visible = {0, 0, w, h};
        if (clip) {
            SDL_Rect inside;
            visible = SDL_IntersectRect(&visible, &*clip, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
        }
    }

    // Whether whole pixels [x, x+w) × [y, y+h) cover the output, with nothing clipped.
    bool CoversOutput(int x, int y, int w, int h) const {
        return !clip && x <= 0 && y <= 0 && x + w >= outputW && y + h >= outputH;
    }

    void FlushFill() {
        if (!pendingFill) {
            return;
        }
        const SDL_Color c = *pendingFill;
        pendingFill.reset();
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        if (!pendingFillIsRect) {
            SDL_RenderClear(renderer);
            return;
        }
        SDL_Rect all{0, 0, outputW, outputH};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &all);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        Record(DrawRecord::Kind::Rect, 0, 0, static_cast<float>(outputW), static_cast<float>(outputH), false);
    }

    // False for a draw that cannot touch a visible pixel: wholly off the screen or clipped away
    // (a turned quad is bounded by the circle its corners sweep about the pivot).
    bool MayShow(const ScreenQuad& q) const {
        float x0 = q.rect.x;
        float y0 = q.rect.y;
        float x1 = q.rect.x + q.rect.w;
        float y1 = q.rect.y + q.rect.h;
        if (q.rotationDegrees != 0) {
            float dx = std::max(std::fabs(q.pivot.x), std::fabs(q.rect.w - q.pivot.x));
            float dy = std::max(std::fabs(q.pivot.y), std::fabs(q.rect.h - q.pivot.y));
            float radius = std::sqrt(dx * dx + dy * dy);
            float cx = q.rect.x + q.pivot.x;
            float cy = q.rect.y + q.pivot.y;
            x0 = cx - radius;
            x1 = cx + radius;
            y0 = cy - radius;
            y1 = cy + radius;
        }
        // A pixel of margin: SDL rounds the edges of fractional rects its own way.
        return x1 + 1 > static_cast<float>(visible.x) && x0 - 1 < static_cast<float>(visible.x + visible.w) &&
               y1 + 1 > static_cast<float>(visible.y) && y0 - 1 < static_cast<float>(visible.y + visible.h);
    }

    static Vec2 Place(const ScreenQuad& q, Vec2 local) {
        // Turns a point in the quad's own pixels into a screen point. The pivot is measured from
        // the rect's top left, and with y pointing down a positive angle turns clockwise, as in
        // SDL_RenderCopyExF. With pivot (50, 50) and 90 degrees, (100, 50) lands at (50, 100) from
        // the rect's corner.
        if (q.rotationDegrees == 0) {
            return {q.rect.x + local.x, q.rect.y + local.y};
        }
        float a = q.rotationDegrees * kDegToRad;
        float cs = std::cos(a);
        float sn = std::sin(a);
        Vec2 d = local - q.pivot;
        return {q.rect.x + q.pivot.x + cs * d.x - sn * d.y, q.rect.y + q.pivot.y + sn * d.x + cs * d.y};
    }

    // Draws a polygon fan (first point the centre) of the quad with uv from positions.
    void DrawFan(SDL_Texture* texture, const ScreenQuad& q, const std::vector<Vec2>& local, Color color, bool flipX,
                 bool flipY) {
        if (local.size() < 3) {
            return;
        }
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(local.size());
        SDL_Color c = ToSdl(color);
        for (Vec2 p : local) {
            Vec2 s = Place(q, p);
            float u = q.rect.w > 0 ? p.x / q.rect.w : 0;
            float v = q.rect.h > 0 ? p.y / q.rect.h : 0;
            if (flipX) {
                u = 1 - u;
            }
            if (flipY) {
                v = 1 - v;
            }
            vertices.push_back({{s.x, s.y}, c, {u, v}});
        }
        std::vector<int> indices;
        for (size_t i = 1; i + 1 < local.size(); ++i) {
            indices.push_back(0);
            indices.push_back(static_cast<int>(i));
            indices.push_back(static_cast<int>(i + 1));
        }
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        FlushFill();
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        Record(texture ? DrawRecord::Kind::Picture : DrawRecord::Kind::Rect, q.rect.x, q.rect.y, q.rect.w, q.rect.h,
               true, color.a);
    }

    // The filled region of a w×h rect as a fan around its first point (local pixels).
    static std::vector<Vec2> FillPolygon(float w, float h, const Fill& fill) {
        // The amount is clamped to 0..1 first, so callers may pass values slightly outside.
        float amount = Clamp01(fill.amount);
        if (fill.method == FillMethod::Horizontal) {
            // With w 200 and amount 0.25, a fill from the right covers x 150 to 200 and any other
            // origin covers 0 to 50.
            float x0 = fill.origin == FillOrigin::Right ? w * (1 - amount) : 0;
            float x1 = fill.origin == FillOrigin::Right ? w : w * amount;
            return {{(x0 + x1) / 2, h / 2}, {x0, 0}, {x1, 0}, {x1, h}, {x0, h}, {x0, 0}};
        }
        if (fill.method == FillMethod::Radial360) {
            // Angles run clockwise on screen from the top; a counter-clockwise fill is the mirror.
            float hw = w / 2;
            float hh = h / 2;
            float sweep = amount * 2 * kPi;
            // Follows a ray from the centre to the side it meets first, which is the smaller of
            // the two distances. The 1e30 stands in for a side the ray runs parallel to and so
            // never meets.
            auto boundary = [&](float angle) {
                float dx = std::sin(angle);
                float dy = -std::cos(angle);
                float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                   std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
                return Vec2{hw + dx * t, hh + dy * t};
            };
            // The angle from straight up to the top right corner; the other three follow by
            // symmetry. It is 45 degrees for a square and about 63 for a 200x100 rect.
            float corner = std::atan2(hw, hh);
            const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
            std::vector<Vec2> points{{hw, hh}, boundary(0)};
            for (float c : corners) {
                // Corners the sweep has passed must be points of their own, or the outline would
                // cut across them. Half of a square gives the centre, top middle, top right,
                // bottom right and bottom middle.
                if (c < sweep) {
                    points.push_back(boundary(c));
                }
            }
            points.push_back(boundary(sweep));
            // Mirroring x turns the clockwise shape into a counter-clockwise one that still starts
            // at the top.
            if (!fill.clockwise) {
                for (Vec2& p : points) {
                    p.x = w - p.x;
                }
            }
            return points;
        }
        // No fill method: the whole rect, with the first corner repeated to close the fan.
        return {{w / 2, h / 2}, {0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(void* sdlRenderer, const Resources& resources, void* softwareSurface) {
    if (!sdlRenderer) {
        Log::Error("Renderer::Create: no SDL renderer");
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    auto impl = std::make_unique<Impl>(static_cast<SDL_Renderer*>(sdlRenderer), resources);
    impl->target = static_cast<SDL_Surface*>(softwareSurface);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, const Resources& resources) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        Log::Error(std::string("cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto renderer = Create(sdl, resources, surface);
    renderer->m_impl->ownedSurface = surface;
    return renderer;
}

bool Renderer::ResizeOffscreen(int width, int height) {
    Impl& m = *m_impl;
    if (!m.ownedSurface) {
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        if (surface) {
            SDL_FreeSurface(surface);
        }
        Log::Error(std::string("cannot resize the offscreen surface: ") + SDL_GetError());
        return false;
    }
    m.pictures.SetRenderer(sdl);  // textures belong to the renderer that made them
    m.texts.SetRenderer(sdl);
    m.tints.SetRenderer(sdl);
    SDL_DestroyRenderer(m.renderer);
    SDL_FreeSurface(m.ownedSurface);
    m.renderer = sdl;
    m.ownedSurface = surface;
    m.target = surface;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    m.clip.reset();
    m.pendingFill.reset();
    m.UpdateVisible();
    return true;
}

// In pixels; both stay 0 if SDL cannot tell.
Vec2 Renderer::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::BeginFrame() {
    m_impl->pictures.BeginFrame();
    m_impl->texts.BeginFrame();
    m_impl->tints.BeginFrame();
    m_impl->UpdateVisible();  // a window may have changed size
    m_impl->inFrame = true;
}

void Renderer::EndFrame() {
    m_impl->FlushFill();
    m_impl->inFrame = false;
    m_impl->pictures.EndFrame();
    m_impl->texts.EndFrame();
    m_impl->tints.EndFrame();
    m_impl->stats.tintedCopyBytes = m_impl->tints.Bytes();
}

void Renderer::Clear(Color color) {
    if (m_impl->collecting) {
        return;
    }
    SDL_Color c = ToSdl(color);
    if (m_impl->MayDeferFill()) {
        m_impl->pendingFill = c;  // whatever was pending is cleared away
        m_impl->pendingFillIsRect = false;
        return;
    }
    SDL_SetRenderDrawColor(m_impl->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_impl->renderer);
}

void Renderer::SetClip(const std::optional<Rect>& screenRect) {
    m_impl->FlushFill();
    if (!screenRect) {
        SDL_RenderSetClipRect(m_impl->renderer, nullptr);
        m_impl->clip.reset();
        m_impl->UpdateVisible();
        return;
    }
    // Whole pixels that cover the rect; an empty clip still clips everything away.
    const int x0 = static_cast<int>(std::floor(screenRect->x));
    const int y0 = static_cast<int>(std::floor(screenRect->y));
    const int x1 = static_cast<int>(std::ceil(screenRect->x + screenRect->w));
    const int y1 = static_cast<int>(std::ceil(screenRect->y + screenRect->h));
    SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (screenRect->w <= 0 || screenRect->h <= 0) {
        rect = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(m_impl->renderer, &rect);
    m_impl->clip = rect;
    m_impl->UpdateVisible();
}

void Renderer::DrawPicture(const std::string& picturePath, const ScreenQuad& quad, const PictureStyle& style) {
    Impl& m = *m_impl;
    const Rect& r = quad.rect;
    if (r.w < 0.5f || r.h < 0.5f || style.tint.a <= 0) {
        return;
    }
    const Fill& fill = style.fill;
    bool partial = fill.method != FillMethod::None && fill.amount < 1;
    if (partial && fill.amount <= 0) {
        return;
    }
    // Off the screen a picture draws nothing, but a screen's first (collecting) frame still
    // rasterises it: a carousel scrolls its neighbours in without waiting for them.
    if (!m.collecting && !m.MayShow(quad)) {
        return;
    }
    PictureCache::Picture& picture = m.pictures.Lookup(picturePath);
    if (picture.missing) {
        return;
    }
    SDL_Texture* texture = picture.png;
    bool opaque = picture.opaque;
    int tw = 0;
    int th = 0;
    const PictureCache::Coverage* coverage = nullptr;
    if (picture.svg) {
        const PictureCache::Raster* raster = m.pictures.RasterFor(picturePath, picture, r.w, r.h);
        if (!raster) {
            return;
        }
        texture = raster->texture;
        opaque = raster->opaque;
        coverage = &raster->coverage;
        tw = raster->w;
        th = raster->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    }
    if (!texture) {
        return;
    }
    const bool radial = partial && fill.method == FillMethod::Radial360;
    if (m.collecting) {
        if (!radial) {
            m.WarmTint(picturePath, texture, tw, th, ToSdl(style.tint));
        }
        return;
    }
    if (radial) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        m.DrawFan(texture, quad, Impl::FillPolygon(r.w, r.h, fill), style.tint, style.flipX, style.flipY);
        return;
    }
    SDL_Color tint = ToSdl(style.tint);
    const bool solidTint = tint.a == 255;
    const uint32_t tintKey = TintKey(tint);
    if (tintKey != 0xFFFFFFFFu) {
        // A tint that holds still is drawn from a copy with the tint applied once.
        if (SDL_Texture* tinted = m.tints.Lookup(picturePath, texture, tw, th, tintKey)) {
            texture = tinted;
            opaque = opaque && tint.a == 255;
            tint = SDL_Color{255, 255, 255, 255};
        }
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // Without a transparent pixel, and neither faded nor turned (which uncovers the corners), a
    // picture is a plain copy.
    bool blended = !(opaque && tint.a == 255 && quad.rotationDegrees == 0);
    SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_FRect dst{r.x, r.y, r.w, r.h};
    if (picture.svg && tw == RoundPx(r.w) && th == RoundPx(r.h)) {
        // The raster is the drawn size: a plain copy, on whole pixels when nothing turns.
        dst.w = static_cast<float>(tw);
        dst.h = static_cast<float>(th);
        if (quad.rotationDegrees == 0) {
            dst.x = std::round(r.x);
            dst.y = std::round(r.y);
        }
    }
    SDL_FPoint center{quad.pivot.x + (r.x - dst.x), quad.pivot.y + (r.y - dst.y)};
    SDL_Rect src{0, 0, tw, th};
    const auto whole = [](float v) { return v == std::floor(v); };
    if (!blended && !partial && quad.rotationDegrees == 0 && whole(dst.x) && whole(dst.y) && whole(dst.w) &&
        whole(dst.h) &&
        m.CoversOutput(static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h))) {
        m.pendingFill.reset();  // an opaque picture over the whole output: the fill under it is unseen
    }
    m.FlushFill();
    if (partial) {
        // Horizontal: the shown part of the rect, and the matching part of the texture (mirrored
        // when the picture is flipped).
        float a = Clamp01(fill.amount);
        bool fromRight = fill.origin == FillOrigin::Right;
        float shownX = fromRight ? dst.w * (1 - a) : 0;
        bool srcFromRight = fromRight != style.flipX;
        int srcW = std::max(1, RoundPx(static_cast<float>(tw) * a));
        src = {srcFromRight ? tw - srcW : 0, 0, srcW, th};
        center.x -= shownX;
        dst.x += shownX;
        dst.w *= a;
    }
    if (coverage && coverage->coreW > 0 && blended && solidTint && !partial && quad.rotationDegrees == 0 &&
        !style.flipX && !style.flipY && m.tints.Enabled() && tint.r == 255 && tint.g == 255 && tint.b == 255 &&
        tint.a == 255 && dst.w == static_cast<float>(tw) && dst.h == static_cast<float>(th) && whole(dst.x) &&
        whole(dst.y) &&
        m.DrawAroundCore(texture, *coverage, tw, th, static_cast<int>(dst.x), static_cast<int>(dst.y))) {
        return;
    }
    SDL_RenderCopyExF(m.renderer, texture, &src, &dst, static_cast<double>(quad.rotationDegrees), &center,
                      FlipFlags(style.flipX, style.flipY));
    m.Record(DrawRecord::Kind::Picture, dst.x, dst.y, dst.w, dst.h, blended, style.tint.a);
}

void Renderer::DrawRect(const ScreenQuad& quad, Color color, const Fill& fill) {
    if (quad.rect.w <= 0 || quad.rect.h <= 0 || color.a <= 0 || m_impl->collecting) {
        return;
    }
    Fill f = fill;
    if (f.method != FillMethod::None && f.amount <= 0) {
        return;
    }
    if (f.amount >= 1) {
        f.method = FillMethod::None;
    }
    Impl& m = *m_impl;
    if (!m.MayShow(quad)) {
        return;
    }
    if (quad.rotationDegrees == 0 && f.method != FillMethod::Radial360) {
        // An upright rect is a fill (the pixels whose centres it covers, as the polygon would),
        // without blending when it is opaque.
        float x0 = quad.rect.x;
        float x1 = quad.rect.x + quad.rect.w;
        if (f.method == FillMethod::Horizontal) {
            float a = Clamp01(f.amount);
            x0 = f.origin == FillOrigin::Right ? x1 - quad.rect.w * a : x0;
            x1 = f.origin == FillOrigin::Right ? x1 : x0 + quad.rect.w * a;
        }
        int left = RoundPx(x0);
        int top = RoundPx(quad.rect.y);
        SDL_Rect rect{left, top, RoundPx(x1) - left, RoundPx(quad.rect.y + quad.rect.h) - top};
        if (rect.w <= 0 || rect.h <= 0) {
            return;
        }
        SDL_Color c = ToSdl(color);
        if (c.a == 255 && f.method == FillMethod::None && m.MayDeferFill() &&
            m.CoversOutput(rect.x, rect.y, rect.w, rect.h)) {
            m.pendingFill = c;  // over whatever was pending
            m.pendingFillIsRect = true;
            return;
        }
        if (c.a != 255 && static_cast<long>(rect.w) * rect.h >= kMinBlendIntoPixels && m.BlendInto(rect, c)) {
            m.Record(DrawRecord::Kind::Rect, static_cast<float>(rect.x), static_cast<float>(rect.y),
                     static_cast<float>(rect.w), static_cast<float>(rect.h), true, color.a);
            return;
        }
        m.FlushFill();
        SDL_SetRenderDrawBlendMode(m.renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m.renderer, &rect);
        SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
        m.Record(DrawRecord::Kind::Rect, static_cast<float>(rect.x), static_cast<float>(rect.y),
                 static_cast<float>(rect.w), static_cast<float>(rect.h), c.a != 255, color.a);
        return;
    }
    m.DrawFan(nullptr, quad, Impl::FillPolygon(quad.rect.w, quad.rect.h, f), color, false, false);
}

void Renderer::FillOverlay(Color color) {
    Impl& m = *m_impl;
    if (color.a <= 0) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    if (m.BlendInto(SDL_Rect{0, 0, m.outputW, m.outputH}, c)) {
        return;
    }
    m.FlushFill();
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m.renderer, nullptr);
}

void Renderer::DrawText(uint64_t key, const TextStyle& style, Vec2 layoutBox, const ScreenQuad& quad, float alpha) {
    Impl& m = *m_impl;
    float a = Clamp01(alpha * style.color.a);
    if (a <= 0 || style.properties.text.empty() || (!m.collecting && !m.MayShow(quad))) {
        return;
    }
    int boxW = std::max(0, RoundPx(layoutBox.x));
    int boxH = std::max(0, RoundPx(layoutBox.y));
    if (m.collecting) {
        if (m.warmTextsUntil != 0 && !m.texts.IsCurrent(key, style, boxW, boxH)) {
            if (SDL_GetPerformanceCounter() < m.warmTextsUntil) {
                m.texts.Get(key, style, boxW, boxH);
            } else {
                ++m.coldTexts;
            }
        }
        const uint8_t faded = static_cast<uint8_t>(std::lround(a * 255));
        if (m.warmTextsUntil != 0 && faded != 255 && m.texts.IsCurrent(key, style, boxW, boxH)) {
            const TextCache::Entry& entry = m.texts.Get(key, style, boxW, boxH);
            if (entry.texture) {
                m.WarmTint(FadedTextName(key, entry.revision), entry.texture, entry.w, entry.h,
                           SDL_Color{255, 255, 255, faded});
            }
        }
        return;
    }
    const TextCache::Entry& entry = m.texts.Get(key, style, boxW, boxH);
    if (!entry.texture) {
        return;
    }
    const TextProperties& p = style.properties;
    float fx = p.horizontalAlignment == HAlign::Left ? 0.0f : (p.horizontalAlignment == HAlign::Center ? 0.5f : 1.0f);
    float fy = p.verticalAlignment == VAlign::Top ? 0.0f : (p.verticalAlignment == VAlign::Middle ? 0.5f : 1.0f);
    if (style.centerBlock) {
        fx = fy = 0.5f;
    }
    // Layout pixels to screen pixels (the object's own scale, e.g. a punch, scales the texture).
    float sx = layoutBox.x > 0 ? quad.rect.w / layoutBox.x : 1;
    float sy = layoutBox.y > 0 ? quad.rect.h / layoutBox.y : 1;
    float w = static_cast<float>(entry.w);
    float h = static_cast<float>(entry.h);
    if (p.narrowestSqueeze < 1 && layoutBox.x > 0 && w > layoutBox.x) {
        const float squeeze = std::max(p.narrowestSqueeze, layoutBox.x / w);
        w *= squeeze;
        fx = 0.5f;
    }
    Vec2 offset{(layoutBox.x - w) * fx * sx, (layoutBox.y - h) * fy * sy};
    SDL_FRect dst{quad.rect.x + offset.x, quad.rect.y + offset.y, w * sx, h * sy};
    if (quad.rotationDegrees == 0 && w == static_cast<float>(entry.w) && std::fabs(sx - 1) < 1e-3f &&
        std::fabs(sy - 1) < 1e-3f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    SDL_FPoint center{quad.rect.x + quad.pivot.x - dst.x, quad.rect.y + quad.pivot.y - dst.y};
    SDL_Texture* texture = entry.texture;
    Uint8 alphaMod = static_cast<Uint8>(std::lround(a * 255));
    if (alphaMod != 255 && m.tints.Enabled()) {
        // A steady fade (a label on a dimmed card) is drawn from a copy with the alpha applied.
        if (SDL_Texture* faded =
                m.tints.Lookup(FadedTextName(key, entry.revision), texture, entry.w, entry.h, 0xFFFFFF00u | alphaMod)) {
            texture = faded;
            alphaMod = 255;
        }
    }
    SDL_SetTextureAlphaMod(texture, alphaMod);
    m.FlushFill();
    SDL_RenderCopyExF(m.renderer, texture, nullptr, &dst, static_cast<double>(quad.rotationDegrees), &center,
                      SDL_FLIP_NONE);
    if (DrawRecord* record = m.Record(DrawRecord::Kind::Text, dst.x, dst.y, dst.w, dst.h, true, a)) {
        record->textKey = key;
        record->textPixels = static_cast<float>(entry.px) * sy;
    }
}

std::optional<Vec2> Renderer::NaturalSize(const std::string& picturePath) {
    PictureCache::Picture& picture = m_impl->pictures.Lookup(picturePath);
    if (picture.missing) {
        return std::nullopt;
    }
    return picture.natural;
}

// Asks Resources only; unlike NaturalSize it loads nothing and logs nothing as missing.
bool Renderer::HasPicture(const std::string& picturePath) const {
    return m_impl->resources.HasPicture(picturePath);
}

Color Renderer::ReadPixel(int x, int y) const {
    m_impl->FlushFill();
    Uint32 pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_impl->renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) {
        return Color::Clear();
    }
    return Color::Rgba8(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                        static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24));
}

bool Renderer::SavePng(const std::string& file) const {
    Vec2 size = OutputSize();
    int w = static_cast<int>(size.x);
    int h = static_cast<int>(size.y);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error("cannot save " + file + ": " + SDL_GetError());
        return false;
    }
    m_impl->FlushFill();
    bool ok =
        SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    if (ok) {
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
    }
    if (!ok) {
        Log::Error("cannot save " + file + ": " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

void Renderer::SetPictureCacheBudget(size_t bytes) {
    m_impl->pictures.SetBudget(bytes);
}

void Renderer::SetPlanarPictures(bool on) {
    m_impl->pictures.SetPlanar(on);
}

void Renderer::ClearCaches() {
    m_impl->pictures.Clear();
    m_impl->texts.Clear();
    m_impl->tints.Clear();
}

// A reference to the live counters, which change with later draws; copy it to compare two moments.
const RendererStats& Renderer::Stats() const {
    return m_impl->stats;
}

void Renderer::SetRasterCacheFolder(const std::string& folder) {
    m_impl->pictures.SetDiskCacheFolder(folder);
}

void Renderer::WarmTextsWhileCollecting(double seconds) {
    m_impl->warmTextsUntil = SDL_GetPerformanceCounter() +
                             static_cast<uint64_t>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
}

size_t Renderer::ColdTexts() const {
    return m_impl->coldTexts;
}

void Renderer::BeginCollecting() {
    m_impl->collecting = true;
    m_impl->coldTexts = 0;
    m_impl->pictures.BeginCollecting();
}

size_t Renderer::RasteriseCollected() {
    m_impl->collecting = false;
    m_impl->warmTextsUntil = 0;
    return m_impl->pictures.RasteriseCollected();
}

void Renderer::SetBackgroundRasters(bool on) {
    m_impl->pictures.SetBackground(on);
}

bool Renderer::BackgroundRasters() const {
    return m_impl->pictures.Background();
}

size_t Renderer::PendingRasters() const {
    return m_impl->pictures.PendingRasters();
}

size_t Renderer::TakeFinishedRasters() {
    return m_impl->pictures.TakeFinished();
}

void Renderer::RecordDraws(std::vector<DrawRecord>* log) {
    m_impl->drawLog = log;
}

// Counts up from 1 across all renderers. The atomic keeps keys distinct when several threads ask
// for one.
uint64_t Renderer::NewTextKey() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::string Renderer::FontFile(const std::string& fontName) const {
    return m_impl->fonts.FileFor(fontName);
}

}  // namespace eng
