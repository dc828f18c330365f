#include "platform/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Decimal.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"

namespace eng {

namespace {

constexpr size_t kDefaultPictureBudget = 96u * 1024u * 1024u;
constexpr int kDefaultMaxTextureSide = 4096;
// Rasterising card art takes milliseconds. A size that changes every frame (a flip, a punch) is
// drawn from the nearest cached size, scaled, and rasterised only once it has held for two
// frames; and once this much rasterising was done in a frame, new sizes wait for the next one
// (when some size of the picture is cached at all).
constexpr double kRasterSecondsPerFrame = 0.006;
constexpr float kAspectTolerance = 0.02f;
// A picture that needed this many new sizes within kResizeWindow frames is animated (a breathing
// button): from then on it is drawn scaled from a raster with headroom above the largest size
// asked for, until no new size was asked for over kResizeWindow frames.
constexpr size_t kAnimatedRasterisations = 3;
constexpr uint64_t kResizeWindow = 60;
constexpr float kAnimatedHeadroom = 1.15f;

int RoundPx(float v) {
    return static_cast<int>(std::lround(v));
}

bool ReadWholeFile(const std::string& full, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) {
        SDL_ClearError();
        return false;
    }
    char buffer[8192];
    size_t got = 0;
    while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
        out.append(buffer, got);
    }
    SDL_RWclose(rw);
    return true;
}

std::optional<float> ParseLength(std::string_view value) {
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    const char* end = nullptr;
    std::optional<double> parsed = LeadingDecimal(value.data(), value.data() + value.size(), end);
    const float number = parsed ? static_cast<float>(*parsed) : 0.0f;
    if (number <= 0) {
        return std::nullopt;
    }
    std::string_view unit(end, static_cast<size_t>(value.data() + value.size() - end));
    if (!unit.empty() && unit != "px") {
        return std::nullopt;  // percentages and physical units: leave it to the viewBox
    }
    return number;
}

std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t after = pos + name.size();
        while (after < tag.size() && tag[after] == ' ') {
            ++after;
        }
        if (startsWord && after < tag.size() && tag[after] == '=') {
            size_t quote = tag.find_first_of("\"'", after);
            if (quote == std::string_view::npos) {
                return std::nullopt;
            }
            size_t close = tag.find(tag[quote], quote + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            return tag.substr(quote + 1, close - quote - 1);
        }
        pos = after;
    }
    return std::nullopt;
}

// The natural size of an SVG from its root element: width/height in pixels, else the viewBox.
std::optional<Vec2> SvgNaturalSize(std::string_view svg) {
    size_t start = svg.find("<svg");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    size_t end = svg.find('>', start);
    std::string_view tag = svg.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    auto width = Attribute(tag, "width");
    auto height = Attribute(tag, "height");
    if (width && height) {
        auto w = ParseLength(*width);
        auto h = ParseLength(*height);
        if (w && h) {
            return Vec2{*w, *h};
        }
    }
    if (auto box = Attribute(tag, "viewBox")) {
        float values[4] = {0, 0, 0, 0};
        const char* p = box->data();
        const char* last = box->data() + box->size();
        for (float& v : values) {
            while (p < last && (*p == ' ' || *p == ',')) {
                ++p;
            }
            const char* next = nullptr;
            std::optional<double> parsed = LeadingDecimal(p, last, next);
            if (!parsed) {
                return std::nullopt;
            }
            v = static_cast<float>(*parsed);
            p = next;
        }
        if (values[2] > 0 && values[3] > 0) {
            return Vec2{values[2], values[3]};
        }
    }
    return std::nullopt;
}

SDL_Surface* RasteriseSvg(const std::string& full, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) {
        return nullptr;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

bool Opaque(const SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

// The surface in the format the frame is drawn in, so copies need no conversion. Takes `surface`.
// The rasteriser's ABGR becomes ARGB in place, its pixels handed to an ARGB surface: a second
// copy of a full-screen raster would double what a worker holds.
SDL_Surface* ToTargetFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && (surface->flags & SDL_PREALLOC) == 0 &&
        !SDL_MUSTLOCK(surface)) {
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32,
                                                               surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (argb) {
            for (int y = 0; y < surface->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    const Uint32 p = row[x];
                    row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
                }
            }
            argb->flags = (argb->flags & ~static_cast<Uint32>(SDL_PREALLOC)) | (surface->flags & SDL_SIMD_ALIGNED);
            surface->flags |= SDL_PREALLOC;  // the pixels are the new surface's now
            SDL_FreeSurface(surface);
            return argb;
        }
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// One axis of an area-weighted shrink: every destination pixel is the coverage-weighted mean of
// the source pixels under it, in premultiplied alpha (so transparent pixels lend no colour).
// Rows of `count` pixels `stride` apart; `from` source pixels onto `to` destination ones.
void ShrinkLine(const float* src, float* dst, int from, int to, int srcStride, int dstStride) {
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        float start = static_cast<float>(i) * scale;
        float end = start + scale;
        float sum[4] = {0, 0, 0, 0};
        for (int j = static_cast<int>(start); j < from && static_cast<float>(j) < end; ++j) {
            float weight = std::min(end, static_cast<float>(j + 1)) - std::max(start, static_cast<float>(j));
            const float* px = src + static_cast<ptrdiff_t>(j) * srcStride;
            for (int c = 0; c < 4; ++c) {
                sum[c] += px[c] * weight;
            }
        }
        float* out = dst + static_cast<ptrdiff_t>(i) * dstStride;
        for (int c = 0; c < 4; ++c) {
            out[c] = sum[c] / scale;
        }
    }
}

// Shrinks an ARGB8888 surface into a smaller (or equal) one with area weighting. Streams: each
// destination row is summed from the source rows under it, every one shrunk across as it is
// needed (the last is kept, since neighbouring destination rows share one), so the working
// memory is a few rows rather than float copies of the whole picture.
void Shrink(const SDL_Surface* src, SDL_Surface* dst) {
    const int sw = src->w;
    const int sh = src->h;
    const int dw = dst->w;
    const int dh = dst->h;
    std::vector<float> in(static_cast<size_t>(sw) * 4);
    std::vector<float> across(static_cast<size_t>(dw) * 4);
    std::vector<float> sum(static_cast<size_t>(dw) * 4);
    int acrossRow = -1;
    auto shrinkRowAcross = [&](int y) {
        if (y == acrossRow) {
            return;
        }
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < sw; ++x) {
            float* px = &in[static_cast<size_t>(x) * 4];
            float a = static_cast<float>(row[x] >> 24) / 255.0f;
            px[0] = a;
            px[1] = static_cast<float>((row[x] >> 16) & 0xFF) * a;
            px[2] = static_cast<float>((row[x] >> 8) & 0xFF) * a;
            px[3] = static_cast<float>(row[x] & 0xFF) * a;
        }
        ShrinkLine(in.data(), across.data(), sw, dw, 4, 4);
        acrossRow = y;
    };
    // The same weights, in the same order, as ShrinkLine down each column.
    const float scale = static_cast<float>(sh) / static_cast<float>(dh);
    for (int i = 0; i < dh; ++i) {
        float start = static_cast<float>(i) * scale;
        float end = start + scale;
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int j = static_cast<int>(start); j < sh && static_cast<float>(j) < end; ++j) {
            float weight = std::min(end, static_cast<float>(j + 1)) - std::max(start, static_cast<float>(j));
            shrinkRowAcross(j);
            for (size_t k = 0; k < sum.size(); ++k) {
                sum[k] += across[k] * weight;
            }
        }
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + i * dst->pitch);
        for (int x = 0; x < dw; ++x) {
            const float* px = &sum[static_cast<size_t>(x) * 4];
            float a = px[0] / scale;
            auto channel = [a, scale](float premultiplied) {
                return static_cast<Uint32>(a > 0 ? std::clamp(std::lround(premultiplied / scale / a), 0L, 255L) : 0);
            };
            Uint32 alpha = static_cast<Uint32>(std::clamp(std::lround(a * 255.0f), 0L, 255L));
            row[x] = (alpha << 24) | (channel(px[1]) << 16) | (channel(px[2]) << 8) | channel(px[3]);
        }
    }
}

// Exactly w×h: a side the rasteriser rounded up by a pixel is cut off, anything else (a picture
// drawn at another aspect than its own) is stretched once here instead of on every draw.
SDL_Surface* ToExactSize(SDL_Surface* surface, int w, int h) {
    if (!surface || (surface->w == w && surface->h == h)) {
        return surface;
    }
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (exact) {
        bool crop = surface->w >= w && surface->h >= h && surface->w <= w + 1 && surface->h <= h + 1;
        SDL_Rect part{0, 0, w, h};
        int failed = 0;
        if (crop) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            failed = SDL_BlitSurface(surface, &part, exact, nullptr);
        } else if (surface->w >= w && surface->h >= h) {
            Shrink(surface, exact);
        } else {
            failed = SDL_SoftStretchLinear(surface, nullptr, exact, nullptr);
        }
        if (failed != 0) {
            SDL_FreeSurface(exact);
            exact = nullptr;
        }
    }
    SDL_FreeSurface(surface);
    return exact;
}

// Opaque pictures of this many pixels and more are kept planar (see SetPlanar). Brightness keeps
// every pixel and colour is shared by 2×2 pixels: on the painted backdrops the drawn screen stays
// within about one level on average (the menu's: 42 dB PSNR, the worst pixel on a lantern's edge).
constexpr int kPlanarPixels = 512 * 1024;

bool DrawsPlanar(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return false;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_IYUV) {
            return true;
        }
    }
    return false;
}

int MaxTextureSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0) {
        return std::min(kDefaultMaxTextureSide, std::min(info.max_texture_width, info.max_texture_height));
    }
    return kDefaultMaxTextureSide;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const Resources& resources, RendererStats& stats)
    : m_renderer(renderer),
      m_resources(resources),
      m_stats(stats),
      m_maxTextureSide(MaxTextureSide(renderer)),
      m_budget(kDefaultPictureBudget) {
    SetPlanar(DrawsPlanar(renderer));
}

PictureCache::~PictureCache() {
    StopWorkers();
    Clear();
}

void PictureCache::SetRenderer(SDL_Renderer* renderer) {
    Clear();
    m_renderer = renderer;
    m_maxTextureSide = MaxTextureSide(renderer);
    SetPlanar(DrawsPlanar(renderer));
}

void PictureCache::SetPlanar(bool on) {
    m_planar = on;
    if (on) {
        // Full-range conversion both ways (the painted colours, not video levels): the workers
        // convert with it and the renderer draws with it.
        SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_JPEG);
    }
}

void PictureCache::BeginFrame() {
    ++m_frame;
    m_rasterSecondsThisFrame = 0;
    if (m_background) {
        TakeFinished();
    }
}

void PictureCache::EndFrame() {
    std::erase_if(m_waitingSizes, [this](const auto& entry) { return entry.second + 2 < m_frame; });
    UpdateCounts();
}

void PictureCache::Clear() {
    {
        // What the workers are making now belongs to the old textures: it is dropped when done.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        ++m_generation;
        m_queue.clear();
        for (auto& job : m_finished) {
            SDL_FreeSurface(job->made.surface);
        }
        m_finished.clear();
    }
    m_inFlight.clear();
    m_inFlightPaths.clear();
    m_resizing.clear();
    m_waitingSizes.clear();
    for (auto& [path, picture] : m_pictures) {
        if (picture.png) {
            SDL_DestroyTexture(picture.png);
            picture.png = nullptr;
        }
    }
    m_pictures.clear();
    for (auto& [key, raster] : m_rasters) {
        SDL_DestroyTexture(raster.texture);
    }
    m_rasters.clear();
    m_rasterSizes.clear();
    m_lru.clear();
    m_stats.cachedPictureBytes = 0;
    UpdateCounts();
}

void PictureCache::UpdateCounts() {
    m_stats.cachedPictureTextures = m_rasters.size();
}

void PictureCache::ReportMissing(const std::string& path, const std::string& why) {
    if (m_reported.insert(path).second) {
        Log::Error("picture \"" + path + "\": " + why);
    }
}

PictureCache::Picture& PictureCache::Lookup(const std::string& path) {
    auto it = m_pictures.find(path);
    if (it != m_pictures.end()) {
        return it->second;
    }
    Picture& p = m_pictures[path];
    auto file = m_resources.PictureFile(path);
    if (!file) {
        p.missing = true;
        ReportMissing(path, "no art/" + path + ".svg or .png");
        return p;
    }
    p.full = m_resources.FullPath(*file);
    p.svg = file->size() > 4 && file->compare(file->size() - 4, 4, ".svg") == 0;
    if (p.svg) {
        std::string text;
        if (!ReadWholeFile(p.full, text)) {
            p.missing = true;
            ReportMissing(path, "cannot read " + *file);
            return p;
        }
        if (text.find("<svg") == std::string::npos) {
            // Not handed to the rasteriser at all: SDL_image leaks on files it cannot parse.
            p.missing = true;
            ReportMissing(path, *file + " is not an SVG file (no <svg> element)");
            return p;
        }
        p.natural = SvgNaturalSize(text);
        if (!p.natural) {
            // No usable size in the root element: the rasteriser's own idea of it.
            if (SDL_Surface* s = RasteriseSvg(p.full, 0, 0)) {
                p.natural = Vec2{static_cast<float>(s->w), static_cast<float>(s->h)};
                SDL_FreeSurface(s);
            } else {
                p.missing = true;
                ReportMissing(path, "cannot rasterise " + *file + ": " + IMG_GetError());
            }
        }
    } else {
        SDL_RWops* rw = SDL_RWFromFile(p.full.c_str(), "rb");
        SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!s) {
            p.missing = true;
            ReportMissing(path, "cannot load " + *file + ": " + IMG_GetError());
            return p;
        }
        p.natural = Vec2{static_cast<float>(s->w), static_cast<float>(s->h)};
        s = ToTargetFormat(s);
        p.opaque = s && Opaque(s);
        p.png = s ? SDL_CreateTextureFromSurface(m_renderer, s) : nullptr;
        if (s) {
            SDL_FreeSurface(s);
        }
        if (!p.png) {
            p.missing = true;
            ReportMissing(path, std::string("cannot make a texture: ") + SDL_GetError());
            return p;
        }
        SDL_SetTextureBlendMode(p.png, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.png, SDL_ScaleModeLinear);
    }
    return p;
}

void PictureCache::Touch(Raster& raster, const std::string& key) {
    m_lru.erase(raster.lru);
    m_lru.push_front(key);
    raster.lru = m_lru.begin();
}

void PictureCache::SetBudget(size_t bytes) {
    m_budget = bytes;
    Evict();
}

void PictureCache::Evict() {
    while (m_stats.cachedPictureBytes > m_budget && m_rasters.size() > 1) {
        const std::string key = m_lru.back();
        m_lru.pop_back();
        auto it = m_rasters.find(key);
        if (it != m_rasters.end()) {
            Drop(it);
        }
    }
    UpdateCounts();
}

void PictureCache::Drop(std::unordered_map<std::string, Raster>::iterator it) {
    const std::string& key = it->first;
    std::string path = key.substr(0, key.rfind('#'));
    auto& sizes = m_rasterSizes[path];
    std::erase(sizes, std::make_pair(it->second.w, it->second.h));
    if (sizes.empty()) {
        m_rasterSizes.erase(path);
    }
    m_stats.cachedPictureBytes -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    m_rasters.erase(it);
}

void PictureCache::DropPicturesNotDrawnThisFrame() {
    for (auto it = m_rasters.begin(); it != m_rasters.end();) {
        const std::string path = it->first.substr(0, it->first.rfind('#'));
        auto drawn = m_resizing.find(path);
        auto next = std::next(it);
        if (drawn == m_resizing.end() || drawn->second.lastDrawn != m_frame) {
            m_lru.erase(it->second.lru);
            Drop(it);
        }
        it = next;
    }
    UpdateCounts();
}

const PictureCache::Raster* PictureCache::RasterFor(const std::string& path, Picture& picture, float width,
                                                    float height) {
    int w = std::clamp(RoundPx(width), 1, m_maxTextureSide);
    int h = std::clamp(RoundPx(height), 1, m_maxTextureSide);
    Resizing& resizing = m_resizing[path];
    if (resizing.lastDrawn + 1 < m_frame) {
        resizing.appeared = m_frame;
    }
    resizing.lastDrawn = m_frame;
    std::string key = path + "#" + std::to_string(w) + "x" + std::to_string(h);
    auto it = m_rasters.find(key);
    if (it != m_rasters.end()) {
        Touch(it->second, key);
        return &it->second;
    }
    const Raster* near = Nearest(path, w, h);
    if (!near || resizing.appeared == m_frame) {
        // Nothing to scale from, or the picture has only just come into view (at every size it
        // is shown at): nothing animates it yet.
        const Raster* made = Rasterise(path, picture, w, h);
        return made || m_collecting ? made : near;
    }
    auto [waiting, fresh] = m_waitingSizes.try_emplace(key, m_frame);
    bool held = !fresh && waiting->second + 1 == m_frame;
    waiting->second = m_frame;
    if (!held) {
        resizing.lastNewSize = m_frame;
    } else if (resizing.animated && resizing.lastNewSize + kResizeWindow < m_frame) {
        resizing.animated = false;  // it came to rest
    }
    bool budgetLeft = m_rasterSecondsThisFrame < kRasterSecondsPerFrame;
    if (resizing.animated) {
        if ((near->w >= w && near->h >= h) || !budgetLeft || m_inFlightPaths.count(path) > 0) {
            return near;  // (a raster with headroom on its way covers the next sizes too)
        }
        int roomW = std::min(m_maxTextureSide, static_cast<int>(std::ceil(static_cast<float>(w) * kAnimatedHeadroom)));
        int roomH = std::min(m_maxTextureSide, static_cast<int>(std::ceil(static_cast<float>(h) * kAnimatedHeadroom)));
        const Raster* room = Rasterise(path, picture, roomW, roomH);
        return room ? room : near;
    }
    if (!held || !budgetLeft) {
        return near;
    }
    m_waitingSizes.erase(key);
    const Raster* made = Rasterise(path, picture, w, h);
    return made || m_collecting ? made : near;
}

namespace {

// Rasters this big (a full-screen backdrop takes a few hundred milliseconds) are kept on disk.
constexpr int kDiskCachePixels = 512 * 512;

uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// The raster file of a picture at a size: named by a hash of the SVG's bytes and the size, so an
// edited picture never reads an old raster. Empty when the SVG cannot be read.
std::string DiskCacheFile(const std::string& folder, const std::string& svgFile, int w, int h) {
    std::string bytes;
    if (!ReadWholeFile(svgFile, bytes)) {
        return {};
    }
    uint64_t hash = Fnv1a(bytes, Fnv1a(std::to_string(w) + "x" + std::to_string(h)));
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.argb", static_cast<unsigned long long>(hash));
    return folder + "/" + name;
}

// A raster file is its width and height (two 32-bit values) and then the ARGB8888 pixels.
SDL_Surface* ReadRasterFile(const std::string& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        SDL_ClearError();
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    Uint32 size[2] = {0, 0};
    if (SDL_RWread(rw, size, sizeof size, 1) == 1 && size[0] == static_cast<Uint32>(w) &&
        size[1] == static_cast<Uint32>(h)) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; surface && y < h; ++y) {
            if (SDL_RWread(rw, static_cast<Uint8*>(surface->pixels) + y * surface->pitch, 4 * w, 1) != 1) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
        }
    }
    SDL_RWclose(rw);
    return surface;
}

// Written beside and renamed into place, so a reader never sees half a file.
void WriteRasterFile(const std::string& file, const SDL_Surface* surface) {
    std::string partial = file + ".part" + std::to_string(reinterpret_cast<uintptr_t>(surface));
    SDL_RWops* rw = SDL_RWFromFile(partial.c_str(), "wb");
    if (!rw) {
        SDL_ClearError();
        return;
    }
    Uint32 size[2] = {static_cast<Uint32>(surface->w), static_cast<Uint32>(surface->h)};
    bool ok = SDL_RWwrite(rw, size, sizeof size, 1) == 1;
    for (int y = 0; ok && y < surface->h; ++y) {
        ok = SDL_RWwrite(rw, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, 4 * surface->w, 1) == 1;
    }
    ok = SDL_RWclose(rw) == 0 && ok;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(partial, file, ec);
    }
    if (!ok || ec) {
        std::filesystem::remove(partial, ec);
    }
}

}  // namespace

PictureCache::Coverage PictureCache::CoverageOf(const SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->pitch % 4 != 0) {
        return {};
    }
    return CoverageOf(static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4);
}

PictureCache::Coverage PictureCache::CoverageOf(const uint32_t* argb, int w, int h, int stride) {
    Coverage coverage;
    if (!argb || w <= 0 || h <= 0) {
        return coverage;
    }
    const auto row = [argb, stride](int y) { return argb + static_cast<ptrdiff_t>(y) * stride; };
    const auto solid = [](Uint32 pixel) { return (pixel >> 24) == 0xFF; };
    // The rows whose pixel in the middle column is opaque, around the middle one, and in each of
    // them the opaque run through that column.
    const int cx = w / 2;
    const int cy = h / 2;
    if (!solid(row(cy)[cx])) {
        return coverage;
    }
    int top = cy;
    while (top > 0 && solid(row(top - 1)[cx])) {
        --top;
    }
    int bottom = cy + 1;
    while (bottom < h && solid(row(bottom)[cx])) {
        ++bottom;
    }
    std::vector<int> left(static_cast<size_t>(bottom - top));
    std::vector<int> right(left.size());
    bool whole = top == 0 && bottom == h;
    for (int y = top; y < bottom; ++y) {
        const Uint32* pixels = row(y);
        int l = cx;
        while (l > 0 && solid(pixels[l - 1])) {
            --l;
        }
        int r = cx + 1;
        while (r < w && solid(pixels[r])) {
            ++r;
        }
        left[static_cast<size_t>(y - top)] = l;
        right[static_cast<size_t>(y - top)] = r;
        whole = whole && l == 0 && r == w;
    }
    if (whole) {
        coverage.opaque = true;
        coverage.coreW = w;
        coverage.coreH = h;
        return coverage;
    }
    // The largest rect of those runs: for each first row, grow downwards while it can still win.
    long best = 0;
    const int rows = bottom - top;
    for (int a = 0; a < rows; ++a) {
        int l = left[static_cast<size_t>(a)];
        int r = right[static_cast<size_t>(a)];
        for (int b = a; b < rows; ++b) {
            l = std::max(l, left[static_cast<size_t>(b)]);
            r = std::min(r, right[static_cast<size_t>(b)]);
            if (static_cast<long>(r - l) * (rows - a) <= best) {
                break;
            }
            const long area = static_cast<long>(r - l) * (b - a + 1);
            if (area > best) {
                best = area;
                coverage.coreX = l;
                coverage.coreY = top + a;
                coverage.coreW = r - l;
                coverage.coreH = b - a + 1;
            }
        }
    }
    return coverage;
}

void PictureCache::SetDiskCacheFolder(std::string folder) {
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec) {
        Log::Warning("no raster cache in " + folder + ": " + ec.message());
        folder.clear();
    }
    m_diskFolder = std::move(folder);
}

PictureCache::Recipe PictureCache::RecipeFor(const Picture& picture, int w, int h) const {
    return Recipe{picture.full, picture.natural, w, h, m_maxTextureSide, m_diskFolder, m_planar};
}

namespace {

// Full-range BT.601 (the JPEG matrix) in 16.16 fixed point, rounded and held to 0..255. Chroma is
// the mean of each 2×2 block (fewer pixels on the last row or column of an odd size).
uint8_t Clamp8(int v) {
    return static_cast<uint8_t>(std::clamp((v + 32768) >> 16, 0, 255));
}

void ToIyuv(const SDL_Surface* surface, uint8_t* yPlane, uint8_t* uPlane, uint8_t* vPlane) {
    const int w = surface->w;
    const int h = surface->h;
    const int cw = (w + 1) / 2;
    auto pixel = [surface](int x, int y) {
        return static_cast<const uint32_t*>(surface->pixels)[static_cast<size_t>(y) * (surface->pitch / 4) + x];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixel(x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF);
            const int g = static_cast<int>((p >> 8) & 0xFF);
            const int b = static_cast<int>(p & 0xFF);
            yPlane[static_cast<size_t>(y) * w + x] = Clamp8(19595 * r + 38470 * g + 7471 * b);
        }
    }
    for (int cy = 0; cy < (h + 1) / 2; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            int r = 0;
            int g = 0;
            int b = 0;
            int n = 0;
            for (int y = 2 * cy; y < std::min(h, 2 * cy + 2); ++y) {
                for (int x = 2 * cx; x < std::min(w, 2 * cx + 2); ++x) {
                    const uint32_t p = pixel(x, y);
                    r += static_cast<int>((p >> 16) & 0xFF);
                    g += static_cast<int>((p >> 8) & 0xFF);
                    b += static_cast<int>(p & 0xFF);
                    ++n;
                }
            }
            const size_t at = static_cast<size_t>(cy) * cw + cx;
            uPlane[at] = Clamp8((-11059 * r - 21709 * g + 32768 * b) / n + (128 << 16));
            vPlane[at] = Clamp8((32768 * r - 27439 * g - 5329 * b) / n + (128 << 16));
        }
    }
}

// A picture drawn at a fractional size (a backdrop scaled to cover the screen) has its last column
// or row partly covered. When every pixel of that edge is at least a quarter covered (its colour
// is then the picture's), the raster counts as opaque for keeping it planar: the edge shows the
// picture's own colour instead of a faint seam, and in a backdrop it lies off the screen anyway.
// An edge the picture does not reach at all keeps the raster as it is.
bool OpaqueButAPartlyCoveredEdge(const SDL_Surface* surface, const PictureCache::Coverage& coverage) {
    const int w = surface->w;
    const int h = surface->h;
    if (coverage.coreX != 0 || coverage.coreY != 0 || coverage.coreW < w - 1 || coverage.coreH < h - 1) {
        return false;
    }
    auto alpha = [surface](int x, int y) {
        return static_cast<const uint32_t*>(surface->pixels)[static_cast<size_t>(y) * (surface->pitch / 4) + x] >> 24;
    };
    for (int y = 0; coverage.coreW < w && y < h; ++y) {
        if (alpha(w - 1, y) < 64) {
            return false;
        }
    }
    for (int x = 0; coverage.coreH < h && x < w; ++x) {
        if (alpha(x, h - 1) < 64) {
            return false;
        }
    }
    return true;
}

}  // namespace

PictureCache::Made PictureCache::Make(const Recipe& recipe) {
    Made made;
    SDL_Surface* surface = Produce(recipe);
    if (!surface) {
        return made;
    }
    made.coverage = CoverageOf(surface);
    if (!recipe.planar || surface->w * surface->h < kPlanarPixels ||
        surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        (!made.coverage.opaque && !OpaqueButAPartlyCoveredEdge(surface, made.coverage))) {
        made.surface = surface;
        return made;
    }
    const size_t luma = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h);
    const size_t chroma = static_cast<size_t>((surface->w + 1) / 2) * static_cast<size_t>((surface->h + 1) / 2);
    made.planes.resize(luma + 2 * chroma);
    ToIyuv(surface, made.planes.data(), made.planes.data() + luma, made.planes.data() + luma + chroma);
    SDL_FreeSurface(surface);
    return made;
}

SDL_Surface* PictureCache::Produce(const Recipe& recipe) {
    const int w = recipe.w;
    const int h = recipe.h;
    std::string cached;
    if (!recipe.diskFolder.empty() && w * h >= kDiskCachePixels) {
        cached = DiskCacheFile(recipe.diskFolder, recipe.full, w, h);
        if (!cached.empty()) {
            if (SDL_Surface* surface = ReadRasterFile(cached, w, h)) {
                return surface;
            }
        }
    }
    SDL_Surface* surface = Rasterised(recipe);
    if (surface && !cached.empty()) {
        WriteRasterFile(cached, surface);
    }
    return surface;
}

SDL_Surface* PictureCache::Rasterised(const Recipe& recipe) {
    // The rasteriser keeps the picture's aspect; a picture drawn at another aspect is rasterised
    // at the smallest natural-aspect size that covers the rect, then stretched to it.
    const int w = recipe.w;
    const int h = recipe.h;
    const int maxSide = recipe.maxTextureSide;
    int rw = w;
    int rh = h;
    if (recipe.natural) {
        float natural = recipe.natural->x / recipe.natural->y;
        float wanted = static_cast<float>(w) / static_cast<float>(h);
        if (std::fabs(wanted / natural - 1) > kAspectTolerance) {
            if (wanted > natural) {
                rh = std::clamp(static_cast<int>(std::ceil(static_cast<float>(w) / natural)), 1, maxSide);
            } else {
                rw = std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) * natural)), 1, maxSide);
            }
        }
    }
    SDL_Surface* rasterised = RasteriseSvg(recipe.full, rw, rh);
    return rasterised ? ToExactSize(ToTargetFormat(rasterised), w, h) : nullptr;
}

const PictureCache::Raster* PictureCache::Rasterise(const std::string& path, Picture& picture, int w, int h) {
    if (m_collecting) {
        bool noted = std::any_of(m_jobs.begin(), m_jobs.end(),
                                 [&](const Job& job) { return job.path == path && job.w == w && job.h == h; });
        if (!noted) {
            m_jobs.push_back({path, &picture, w, h, {}});
        }
        return nullptr;
    }
    if (m_background) {
        return Request(path, picture, w, h);
    }
    Uint64 started = SDL_GetPerformanceCounter();
    Made made = Make(RecipeFor(picture, w, h));
    m_rasterSecondsThisFrame +=
        static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(SDL_GetPerformanceFrequency());
    return Store(path, picture, w, h, std::move(made));
}

size_t PictureCache::RasteriseCollected() {
    m_collecting = false;
    // A new screen's dry pass drew everything it shows: the rasters of the pictures it does not
    // show belonged to the screen before and go now, before the new ones are made.
    DropPicturesNotDrawnThisFrame();
    std::vector<Job> jobs;
    jobs.swap(m_jobs);
    if (jobs.empty()) {
        return 0;
    }
    // Largest first, so the longest ones start at once; each worker takes the next job.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.w * a.h > b.w * b.h; });
    if (m_background) {
        for (const Job& job : jobs) {
            Request(job.path, *job.picture, job.w, job.h);
        }
        return jobs.size();
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            jobs[i].made = Make(RecipeFor(*jobs[i].picture, jobs[i].w, jobs[i].h));
        }
    };
#ifdef __EMSCRIPTEN__
    const size_t workers = 1;  // the browser build has no threads
#else
    const size_t workers = std::min<size_t>(jobs.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
#endif
    std::vector<std::thread> threads;
    for (size_t t = 1; t < workers; ++t) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (Job& job : jobs) {
        Store(job.path, *job.picture, job.w, job.h, std::move(job.made));
    }
    return jobs.size();
}

const PictureCache::Raster* PictureCache::Store(const std::string& path, Picture& picture, int w, int h, Made made,
                                                const std::string& why) {
    ++m_stats.svgRasterisations;
    SDL_Surface* surface = made.surface;
    if (!surface && made.planes.empty()) {
        picture.missing = true;
        ReportMissing(path,
                      std::string("cannot rasterise ") + picture.full + ": " + (why.empty() ? IMG_GetError() : why));
        return nullptr;
    }
    Resizing& resizing = m_resizing[path];
    std::erase_if(resizing.rasterFrames, [this](uint64_t f) { return f + kResizeWindow < m_frame; });
    resizing.rasterFrames.push_back(m_frame);
    if (resizing.rasterFrames.size() >= kAnimatedRasterisations) {
        resizing.animated = true;
    }
    Raster raster;
    raster.w = w;
    raster.h = h;
    raster.coverage = made.coverage;
    raster.opaque = raster.coverage.opaque;
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        SDL_FreeSurface(surface);
        raster.bytes = static_cast<size_t>(raster.w) * static_cast<size_t>(raster.h) * 4;
    } else {
        texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STATIC, w, h);
        if (texture && SDL_UpdateTexture(texture, nullptr, made.planes.data(), w) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        raster.bytes = made.planes.size();
    }
    if (!texture) {
        ReportMissing(path, std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    raster.texture = texture;
    std::string key = path + "#" + std::to_string(w) + "x" + std::to_string(h);
    if (m_rasters.count(key)) {
        SDL_DestroyTexture(texture);  // made meanwhile
        return &m_rasters[key];
    }
    m_lru.push_front(key);
    raster.lru = m_lru.begin();
    m_stats.cachedPictureBytes += raster.bytes;
    m_rasterSizes[path].push_back({raster.w, raster.h});
    m_rasters.emplace(key, raster);
    Evict();
    auto found = m_rasters.find(key);
    return found == m_rasters.end() ? nullptr : &found->second;
}

namespace {
// Finished rasters become textures at the start of a frame; past this many bytes in one frame the
// rest wait for the next (a texture upload costs a few milliseconds per full-screen raster).
constexpr size_t kTakenBytesPerFrame = 16u * 1024u * 1024u;
}  // namespace

void PictureCache::SetBackground(bool on) {
#ifdef __EMSCRIPTEN__
    on = false;  // the browser build has no threads
#endif
    if (!on) {
        StopWorkers();
        TakeFinished();
        m_inFlight.clear();
        m_inFlightPaths.clear();
    }
    m_background = on;
}

const PictureCache::Raster* PictureCache::Request(const std::string& path, const Picture& picture, int w, int h) {
    std::string key = path + "#" + std::to_string(w) + "x" + std::to_string(h);
    if (!m_inFlight.insert(key).second) {
        return nullptr;
    }
    ++m_inFlightPaths[path];
    auto job = std::make_unique<BackgroundJob>();
    job->path = path;
    job->key = key;
    job->recipe = RecipeFor(picture, w, h);
    job->generation = m_generation;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Largest first: the longest ones start at once.
        auto at = std::find_if(m_queue.begin(), m_queue.end(),
                               [&](const auto& queued) { return queued->recipe.w * queued->recipe.h < w * h; });
        m_queue.insert(at, std::move(job));
        if (m_workers.empty()) {
            m_stopping = false;
            const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
            // Leave the main thread a core of its own.
            const unsigned count = std::clamp(cores - 1, 1u, 4u);
            for (unsigned i = 0; i < count; ++i) {
                m_workers.emplace_back([this] { WorkerLoop(); });
            }
        }
    }
    m_queueWake.notify_one();
    return nullptr;
}

void PictureCache::WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    while (true) {
        m_queueWake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            return;
        }
        std::unique_ptr<BackgroundJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        job->made = Make(job->recipe);
        if (!job->made.surface && job->made.planes.empty()) {
            job->error = IMG_GetError();  // the error is the thread's own
        }
        lock.lock();
        m_finished.push_back(std::move(job));
    }
}

void PictureCache::StopWorkers() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_workers.empty()) {
            return;
        }
        m_stopping = true;
    }
    m_queueWake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
    m_workers.clear();
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_stopping = false;
    m_queue.clear();
}

size_t PictureCache::TakeFinished() {
    std::vector<std::unique_ptr<BackgroundJob>> done;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        size_t bytes = 0;
        size_t count = 0;
        while (count < m_finished.size() && (count == 0 || bytes < kTakenBytesPerFrame)) {
            const Recipe& r = m_finished[count]->recipe;
            bytes += static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4;
            ++count;
        }
        done.assign(std::make_move_iterator(m_finished.begin()), std::make_move_iterator(m_finished.begin() + count));
        m_finished.erase(m_finished.begin(), m_finished.begin() + count);
    }
    size_t taken = 0;
    for (auto& job : done) {
        if (job->generation != m_generation) {
            SDL_FreeSurface(job->made.surface);
            continue;
        }
        m_inFlight.erase(job->key);
        if (auto it = m_inFlightPaths.find(job->path); it != m_inFlightPaths.end() && --it->second <= 0) {
            m_inFlightPaths.erase(it);
        }
        ++taken;
        Picture& picture = Lookup(job->path);
        if (picture.missing) {
            SDL_FreeSurface(job->made.surface);
            continue;
        }
        Store(job->path, picture, job->recipe.w, job->recipe.h, std::move(job->made), job->error);
    }
    return taken;
}

// The raster of the picture to scale from for a size without one: the smallest that covers it
// (scaling down keeps the detail), else the largest.
const PictureCache::Raster* PictureCache::Nearest(const std::string& path, int w, int h) {
    auto sizes = m_rasterSizes.find(path);
    if (sizes == m_rasterSizes.end()) {
        return nullptr;
    }
    const Raster* best = nullptr;
    auto covers = [w, h](const Raster& r) { return r.w >= w && r.h >= h; };
    for (auto [sw, sh] : sizes->second) {
        auto it = m_rasters.find(path + "#" + std::to_string(sw) + "x" + std::to_string(sh));
        if (it == m_rasters.end()) {
            continue;
        }
        const Raster& r = it->second;
        bool better = !best || (covers(r) && (!covers(*best) || r.w * r.h < best->w * best->h)) ||
                      (!covers(r) && !covers(*best) && r.w * r.h > best->w * best->h);
        if (better) {
            best = &r;
        }
    }
    return best;
}

}  // namespace eng
