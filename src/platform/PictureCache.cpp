#include "platform/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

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
    float number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || number <= 0) {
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
            auto [next, ec] = std::from_chars(p, last, v);
            if (ec != std::errc()) {
                return std::nullopt;
            }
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
      m_budget(kDefaultPictureBudget) {}

PictureCache::~PictureCache() {
    Clear();
}

void PictureCache::SetRenderer(SDL_Renderer* renderer) {
    Clear();
    m_renderer = renderer;
    m_maxTextureSide = MaxTextureSide(renderer);
}

void PictureCache::BeginFrame() {
    ++m_frame;
    m_rasterSecondsThisFrame = 0;
}

void PictureCache::EndFrame() {
    std::erase_if(m_waitingSizes, [this](const auto& entry) { return entry.second + 2 < m_frame; });
    UpdateCounts();
}

void PictureCache::Clear() {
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
        p.png = SDL_CreateTextureFromSurface(m_renderer, s);
        SDL_FreeSurface(s);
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
        if (it == m_rasters.end()) {
            continue;
        }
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
    UpdateCounts();
}

const PictureCache::Raster* PictureCache::RasterFor(const std::string& path, Picture& picture, float width,
                                                    float height) {
    int w = std::clamp(RoundPx(width), 1, m_maxTextureSide);
    int h = std::clamp(RoundPx(height), 1, m_maxTextureSide);
    if (picture.natural) {
        // The rasteriser keeps the picture's aspect; a stretched draw rasterises the smallest
        // natural-aspect size that covers the rect and scales it into the rect.
        float natural = picture.natural->x / picture.natural->y;
        float wanted = static_cast<float>(w) / static_cast<float>(h);
        if (std::fabs(wanted / natural - 1) > kAspectTolerance) {
            if (wanted > natural) {
                h = std::clamp(static_cast<int>(std::ceil(static_cast<float>(w) / natural)), 1, m_maxTextureSide);
            } else {
                w = std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) * natural)), 1, m_maxTextureSide);
            }
        }
    }
    std::string key = path + "#" + std::to_string(w) + "x" + std::to_string(h);
    auto it = m_rasters.find(key);
    if (it != m_rasters.end()) {
        Touch(it->second, key);
        return &it->second;
    }
    if (const Raster* near = Nearest(path, w, h)) {
        auto [waiting, fresh] = m_waitingSizes.try_emplace(key, m_frame);
        bool held = !fresh && waiting->second + 1 == m_frame;
        waiting->second = m_frame;
        if (!held || m_rasterSecondsThisFrame >= kRasterSecondsPerFrame) {
            return near;
        }
    }
    m_waitingSizes.erase(key);
    Uint64 started = SDL_GetPerformanceCounter();
    SDL_Surface* surface = RasteriseSvg(picture.full, w, h);
    m_rasterSecondsThisFrame += static_cast<double>(SDL_GetPerformanceCounter() - started) /
                                static_cast<double>(SDL_GetPerformanceFrequency());
    ++m_stats.svgRasterisations;
    if (!surface) {
        picture.missing = true;
        ReportMissing(path, std::string("cannot rasterise ") + picture.full + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    Raster raster;
    raster.w = surface->w;
    raster.h = surface->h;
    raster.drawW = std::min(surface->w, w);
    raster.drawH = std::min(surface->h, h);
    SDL_FreeSurface(surface);
    if (!texture) {
        ReportMissing(path, std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    raster.texture = texture;
    raster.bytes = static_cast<size_t>(raster.w) * static_cast<size_t>(raster.h) * 4;
    m_lru.push_front(key);
    raster.lru = m_lru.begin();
    m_stats.cachedPictureBytes += raster.bytes;
    m_rasterSizes[path].push_back({raster.w, raster.h});
    m_rasters.emplace(key, raster);
    Evict();
    auto found = m_rasters.find(key);
    return found == m_rasters.end() ? nullptr : &found->second;
}

const PictureCache::Raster* PictureCache::Nearest(const std::string& path, int w, int h) {
    auto sizes = m_rasterSizes.find(path);
    if (sizes == m_rasterSizes.end()) {
        return nullptr;
    }
    const Raster* best = nullptr;
    int bestDistance = 0;
    for (auto [sw, sh] : sizes->second) {
        auto it = m_rasters.find(path + "#" + std::to_string(sw) + "x" + std::to_string(sh));
        if (it == m_rasters.end()) {
            continue;
        }
        int distance = std::abs(it->second.w - w) + std::abs(it->second.h - h);
        if (!best || distance < bestDistance) {
            best = &it->second;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace eng
