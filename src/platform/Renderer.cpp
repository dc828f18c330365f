#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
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
// A text texture not drawn for this many frames is dropped.
constexpr uint64_t kTextIdleFrames = 600;
constexpr size_t kMaxFonts = 32;
constexpr float kAspectTolerance = 0.02f;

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

// Source-over of a straight-alpha ARGB8888 surface onto another at (dx, dy).
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    SDL_Surface* converted = nullptr;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) {
            return;
        }
        src = converted;
    }
    SDL_LockSurface(dst);
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) {
            continue;
        }
        auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) {
                continue;
            }
            Uint32 s = srow[x];
            float sa = static_cast<float>(s >> 24) / 255.0f;
            if (sa <= 0) {
                continue;
            }
            Uint32 d = drow[tx];
            float da = static_cast<float>(d >> 24) / 255.0f;
            float oa = sa + da * (1 - sa);
            auto channel = [&](int shift) {
                float sc = static_cast<float>((s >> shift) & 0xFF);
                float dc = static_cast<float>((d >> shift) & 0xFF);
                float v = (sc * sa + dc * da * (1 - sa)) / oa;
                return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            };
            Uint32 a = static_cast<Uint32>(std::lround(oa * 255));
            drow[tx] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
    if (converted) {
        SDL_FreeSurface(converted);
    }
}

bool SameColor8(Color a, Color b) {
    return a.R8() == b.R8() && a.G8() == b.G8() && a.B8() == b.B8() && a.A8() == b.A8();
}

bool SameRgb8(Color a, Color b) {
    return a.R8() == b.R8() && a.G8() == b.G8() && a.B8() == b.B8();
}

int RoundPx(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* ownedSurface = nullptr;  // offscreen renderers own their surface and renderer
    const Resources& resources;
    int maxTextureSide = kDefaultMaxTextureSide;
    RendererStats stats;
    uint64_t frame = 0;
    double rasterSecondsThisFrame = 0;
    // Sizes drawn from a neighbour instead, with the frame they were last asked for.
    std::unordered_map<std::string, uint64_t> waitingSizes;

    struct Picture {
        bool missing = false;
        bool svg = false;
        std::string full;
        std::optional<Vec2> natural;
        SDL_Texture* png = nullptr;
    };
    std::unordered_map<std::string, Picture> pictures;
    std::set<std::string> reportedPictures;

    struct Raster {
        SDL_Texture* texture = nullptr;
        int w = 0;  // of the texture
        int h = 0;
        int drawW = 0;  // the part that is drawn: the rasteriser may round a side up by a pixel
        int drawH = 0;
        size_t bytes = 0;
        std::list<std::string>::iterator lru;
    };
    std::unordered_map<std::string, Raster> rasters;
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> rasterSizes;  // per picture path
    std::list<std::string> lru;  // most recent first
    size_t budget = kDefaultPictureBudget;

    struct TextEntry {
        TextStyle style;
        int boxW = 0;
        int boxH = 0;
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        uint64_t lastFrame = 0;
        bool made = false;  // rendered for this style (a text with nothing to show has no texture)
    };
    std::unordered_map<uint64_t, TextEntry> texts;

    struct Font {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    std::map<std::string, Font> fonts;
    uint64_t fontTick = 0;
    mutable std::map<std::string, std::string> fontFiles;
    std::set<std::string> reportedFonts;

    Impl(SDL_Renderer* r, const Resources& res) : renderer(r), resources(res) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0) {
            maxTextureSide = std::min(kDefaultMaxTextureSide, std::min(info.max_texture_width, info.max_texture_height));
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    ~Impl() {
        ReleaseAll();
        if (ownedSurface) {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(ownedSurface);
        }
    }

    void ReleaseTextures() {
        for (auto& [path, picture] : pictures) {
            if (picture.png) {
                SDL_DestroyTexture(picture.png);
                picture.png = nullptr;
            }
        }
        pictures.clear();
        for (auto& [key, raster] : rasters) {
            SDL_DestroyTexture(raster.texture);
        }
        rasters.clear();
        rasterSizes.clear();
        lru.clear();
        stats.cachedPictureBytes = 0;
        for (auto& [key, entry] : texts) {
            if (entry.texture) {
                SDL_DestroyTexture(entry.texture);
            }
        }
        texts.clear();
        UpdateCounts();
    }

    void ReleaseAll() {
        ReleaseTextures();
        for (auto& [key, font] : fonts) {
            TTF_CloseFont(font.font);
        }
        fonts.clear();
    }

    void UpdateCounts() {
        stats.cachedPictureTextures = rasters.size();
        stats.cachedTextTextures = texts.size();
    }

    void ReportMissing(const std::string& path, const std::string& why) {
        if (reportedPictures.insert(path).second) {
            Log::Error("picture \"" + path + "\": " + why);
        }
    }

    Picture& Lookup(const std::string& path) {
        auto it = pictures.find(path);
        if (it != pictures.end()) {
            return it->second;
        }
        Picture& p = pictures[path];
        auto file = resources.PictureFile(path);
        if (!file) {
            p.missing = true;
            ReportMissing(path, "no art/" + path + ".svg or .png");
            return p;
        }
        p.full = resources.FullPath(*file);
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
            p.png = SDL_CreateTextureFromSurface(renderer, s);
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

    static SDL_Surface* RasteriseSvg(const std::string& full, int w, int h) {
        SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
        if (!rw) {
            return nullptr;
        }
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        return s;
    }

    void Touch(Raster& raster, const std::string& key) {
        lru.erase(raster.lru);
        lru.push_front(key);
        raster.lru = lru.begin();
    }

    void Evict() {
        while (stats.cachedPictureBytes > budget && rasters.size() > 1) {
            const std::string key = lru.back();
            lru.pop_back();
            auto it = rasters.find(key);
            if (it == rasters.end()) {
                continue;
            }
            std::string path = key.substr(0, key.rfind('#'));
            auto& sizes = rasterSizes[path];
            std::erase(sizes, std::make_pair(it->second.w, it->second.h));
            if (sizes.empty()) {
                rasterSizes.erase(path);
            }
            stats.cachedPictureBytes -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            rasters.erase(it);
        }
        UpdateCounts();
    }

    // The texture of an SVG for a drawn size. Null when it cannot be had.
    const Raster* RasterFor(const std::string& path, Picture& picture, float width, float height) {
        int w = std::clamp(RoundPx(width), 1, maxTextureSide);
        int h = std::clamp(RoundPx(height), 1, maxTextureSide);
        if (picture.natural) {
            // The rasteriser keeps the picture's aspect; a stretched draw rasterises the smallest
            // natural-aspect size that covers the rect and scales it into the rect.
            float natural = picture.natural->x / picture.natural->y;
            float wanted = static_cast<float>(w) / static_cast<float>(h);
            if (std::fabs(wanted / natural - 1) > kAspectTolerance) {
                if (wanted > natural) {
                    h = std::clamp(static_cast<int>(std::ceil(static_cast<float>(w) / natural)), 1, maxTextureSide);
                } else {
                    w = std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) * natural)), 1, maxTextureSide);
                }
            }
        }
        std::string key = path + "#" + std::to_string(w) + "x" + std::to_string(h);
        auto it = rasters.find(key);
        if (it != rasters.end()) {
            Touch(it->second, key);
            return &it->second;
        }
        if (const Raster* near = Nearest(path, w, h)) {
            auto [waiting, fresh] = waitingSizes.try_emplace(key, frame);
            bool held = !fresh && waiting->second + 1 == frame;
            waiting->second = frame;
            if (!held || rasterSecondsThisFrame >= kRasterSecondsPerFrame) {
                return near;
            }
        }
        waitingSizes.erase(key);
        Uint64 started = SDL_GetPerformanceCounter();
        SDL_Surface* surface = RasteriseSvg(picture.full, w, h);
        rasterSecondsThisFrame += static_cast<double>(SDL_GetPerformanceCounter() - started) /
                                  static_cast<double>(SDL_GetPerformanceFrequency());
        ++stats.svgRasterisations;
        if (!surface) {
            picture.missing = true;
            ReportMissing(path, std::string("cannot rasterise ") + picture.full + ": " + IMG_GetError());
            return nullptr;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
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
        lru.push_front(key);
        raster.lru = lru.begin();
        stats.cachedPictureBytes += raster.bytes;
        rasterSizes[path].push_back({raster.w, raster.h});
        rasters.emplace(key, raster);
        Evict();
        auto found = rasters.find(key);
        return found == rasters.end() ? nullptr : &found->second;
    }

    const Raster* Nearest(const std::string& path, int w, int h) {
        auto sizes = rasterSizes.find(path);
        if (sizes == rasterSizes.end()) {
            return nullptr;
        }
        const Raster* best = nullptr;
        int bestDistance = 0;
        for (auto [sw, sh] : sizes->second) {
            auto it = rasters.find(path + "#" + std::to_string(sw) + "x" + std::to_string(sh));
            if (it == rasters.end()) {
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

    // --- geometry ---------------------------------------------------------------------------

    static Vec2 Place(const ScreenQuad& q, Vec2 local) {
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
    // uvMax is the part of the texture that maps onto the quad.
    void DrawFan(SDL_Texture* texture, const ScreenQuad& q, const std::vector<Vec2>& local, Color color, bool flipX,
                 bool flipY, Vec2 uvMax = {1, 1}) {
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
            u *= uvMax.x;
            v *= uvMax.y;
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
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // The filled region of a w×h rect as a fan around its first point (local pixels).
    static std::vector<Vec2> FillPolygon(float w, float h, const Fill& fill) {
        float amount = Clamp01(fill.amount);
        if (fill.method == FillMethod::Horizontal) {
            float x0 = fill.origin == FillOrigin::Right ? w * (1 - amount) : 0;
            float x1 = fill.origin == FillOrigin::Right ? w : w * amount;
            return {{(x0 + x1) / 2, h / 2}, {x0, 0}, {x1, 0}, {x1, h}, {x0, h}, {x0, 0}};
        }
        if (fill.method == FillMethod::Radial360) {
            // Angles run clockwise on screen from the top; a counter-clockwise fill is the mirror.
            float hw = w / 2;
            float hh = h / 2;
            float sweep = amount * 2 * kPi;
            auto boundary = [&](float angle) {
                float dx = std::sin(angle);
                float dy = -std::cos(angle);
                float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                   std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
                return Vec2{hw + dx * t, hh + dy * t};
            };
            float corner = std::atan2(hw, hh);
            const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
            std::vector<Vec2> points{{hw, hh}, boundary(0)};
            for (float c : corners) {
                if (c < sweep) {
                    points.push_back(boundary(c));
                }
            }
            points.push_back(boundary(sweep));
            if (!fill.clockwise) {
                for (Vec2& p : points) {
                    p.x = w - p.x;
                }
            }
            return points;
        }
        return {{w / 2, h / 2}, {0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    }

    // --- fonts and text ------------------------------------------------------------------------

    std::string ResolveFontFile(const std::string& name) const {
        auto cached = fontFiles.find(name);
        if (cached != fontFiles.end()) {
            return cached->second;
        }
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string fontName = name.empty() ? "Quicksand-Bold" : name;
        std::string file;
        std::string asset = resources.FullPath("fonts/" + fontName + ".ttf");
        if (resources.Exists("fonts/" + fontName + ".ttf")) {
            file = asset;
        } else {
            std::string system = "/usr/share/fonts/truetype/quicksand/" + fontName + ".ttf";
            if (!fs::exists(system, ec)) {
                system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
            }
            Log::Warning("font " + fontName + " not in the assets (" + asset + "); using " + system);
            file = system;
        }
        fontFiles[name] = file;
        return file;
    }

    TTF_Font* FontFor(const std::string& file, int px, int outline) {
        std::string key = file + "|" + std::to_string(px) + "|" + std::to_string(outline);
        auto it = fonts.find(key);
        if (it != fonts.end()) {
            it->second.lastUse = ++fontTick;
            return it->second.font;
        }
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
        if (!font) {
            if (reportedFonts.insert(file).second) {
                Log::Error("cannot open font " + file + ": " + TTF_GetError());
            }
            return nullptr;
        }
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
        if (fonts.size() >= kMaxFonts) {
            auto oldest = fonts.begin();
            for (auto f = fonts.begin(); f != fonts.end(); ++f) {
                if (f->second.lastUse < oldest->second.lastUse) {
                    oldest = f;
                }
            }
            TTF_CloseFont(oldest->second.font);
            fonts.erase(oldest);
        }
        fonts[key] = {font, ++fontTick};
        return font;
    }

    struct Laid {
        TextLayout layout;
        TTF_Font* font = nullptr;
        int px = 0;
        int lineSkip = 0;
        int height = 0;  // of the block, outline included
    };

    Laid LayOut(const std::vector<RichLine>& lines, const std::string& file, int px, int outline, float boxW) {
        Laid laid;
        laid.px = px;
        laid.font = FontFor(file, px, 0);
        if (!laid.font) {
            return laid;
        }
        TTF_Font* font = laid.font;
        MeasureText measure = [font](std::string_view text) {
            int w = 0;
            int h = 0;
            std::string s(text);
            if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) {
                return 0.0f;
            }
            return static_cast<float>(w);
        };
        laid.layout = LayoutRichText(lines, boxW > 0 ? boxW - 2.0f * static_cast<float>(outline) : 0, measure);
        laid.lineSkip = TTF_FontLineSkip(font);
        int n = static_cast<int>(laid.layout.lines.size());
        laid.height = (n - 1) * laid.lineSkip + TTF_FontHeight(font) + 2 * outline;
        return laid;
    }

    // Renders a text block into a texture; null for nothing to show.
    SDL_Texture* RenderText(const TextStyle& style, int boxW, int boxH, int& outW, int& outH) {
        const TextProperties& p = style.properties;
        int px = RoundPx(p.fontSize);
        if (px < 1 || p.text.empty()) {
            return nullptr;
        }
        int outline = std::max(0, RoundPx(p.outlineWidth));
        std::string file = ResolveFontFile(p.font);
        std::vector<RichLine> lines = ParseRichText(p.text, p.richText);
        if (p.ellipsis && boxW > 0) {
            if (TTF_Font* font = FontFor(file, px, 0)) {
                EllipsizeLines(lines, static_cast<float>(boxW - 2 * outline), [font](std::string_view text) {
                    int w = 0;
                    int h = 0;
                    std::string s(text);
                    return s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0 ? 0.0f : static_cast<float>(w);
                });
            }
        }
        float wrapWidth = p.wordWrap ? static_cast<float>(boxW) : 0;
        auto fits = [&](const Laid& l) {
            float width = l.layout.width + 2.0f * static_cast<float>(outline);
            return l.font && !l.layout.overflows && l.height <= boxH && width <= static_cast<float>(boxW) + 0.5f;
        };
        Laid laid = LayOut(lines, file, px, outline, wrapWidth);
        if (p.autoShrink && boxW > 0 && boxH > 0 && !fits(laid)) {
            int low = std::max(1, std::min(px, RoundPx(p.minFontSize)));
            int high = px - 1;
            Laid best = LayOut(lines, file, low, outline, wrapWidth);
            while (low < high) {
                int mid = (low + high + 1) / 2;
                Laid trial = LayOut(lines, file, mid, outline, wrapWidth);
                if (fits(trial)) {
                    best = std::move(trial);
                    low = mid;
                } else {
                    high = mid - 1;
                }
            }
            if (best.px != low) {
                best = LayOut(lines, file, low, outline, wrapWidth);
            }
            laid = std::move(best);
        }
        if (!laid.font) {
            return nullptr;
        }
        int width = static_cast<int>(std::ceil(laid.layout.width)) + 2 * outline;
        int height = laid.height;
        if (laid.layout.width <= 0 || width <= 0 || height <= 0) {
            return nullptr;
        }
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!block) {
            return nullptr;
        }
        SDL_FillRect(block, nullptr, 0);
        float align = p.horizontalAlignment == HAlign::Left ? 0.0f : (p.horizontalAlignment == HAlign::Center ? 0.5f : 1.0f);
        TTF_Font* outlineFont = outline > 0 ? FontFor(file, laid.px, outline) : nullptr;
        Color baseColor = style.color.WithAlpha(1);
        for (int pass = outlineFont ? 0 : 1; pass < 2; ++pass) {
            TTF_Font* font = pass == 0 ? outlineFont : laid.font;
            for (size_t i = 0; i < laid.layout.lines.size(); ++i) {
                const LaidLine& line = laid.layout.lines[i];
                float lineX = (laid.layout.width - line.width) * align;
                int y = static_cast<int>(i) * laid.lineSkip;
                for (const LaidSegment& seg : line.segments) {
                    if (seg.text.find_first_not_of(" \t") == std::string::npos) {
                        continue;
                    }
                    Color c = pass == 0 ? p.outlineColor : seg.color.value_or(baseColor);
                    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.text.c_str(), ToSdl(c));
                    if (!glyphs) {
                        continue;
                    }
                    int x = RoundPx(lineX + seg.x);
                    int offset = pass == 0 ? 0 : outline;
                    BlendOver(block, glyphs, x + offset, y + offset);
                    SDL_FreeSurface(glyphs);
                }
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, block);
        SDL_FreeSurface(block);
        if (!texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        ++stats.textRenders;
        outW = width;
        outH = height;
        return texture;
    }

    static bool SameStyle(const TextStyle& a, const TextStyle& b) {
        const TextProperties& x = a.properties;
        const TextProperties& y = b.properties;
        return x.text == y.text && x.font == y.font && RoundPx(x.fontSize) == RoundPx(y.fontSize) &&
               x.horizontalAlignment == y.horizontalAlignment && x.verticalAlignment == y.verticalAlignment &&
               RoundPx(x.outlineWidth) == RoundPx(y.outlineWidth) &&
               (RoundPx(x.outlineWidth) == 0 || SameColor8(x.outlineColor, y.outlineColor)) &&
               x.richText == y.richText && x.wordWrap == y.wordWrap && x.autoShrink == y.autoShrink &&
               x.ellipsis == y.ellipsis &&
               RoundPx(x.minFontSize) == RoundPx(y.minFontSize) && SameRgb8(a.color, b.color);
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(void* sdlRenderer, const Resources& resources) {
    if (!sdlRenderer) {
        Log::Error("Renderer::Create: no SDL renderer");
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    auto impl = std::make_unique<Impl>(static_cast<SDL_Renderer*>(sdlRenderer), resources);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, const Resources& resources) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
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
    auto renderer = Create(sdl, resources);
    renderer->m_impl->ownedSurface = surface;
    return renderer;
}

bool Renderer::ResizeOffscreen(int width, int height) {
    Impl& m = *m_impl;
    if (!m.ownedSurface) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        if (surface) {
            SDL_FreeSurface(surface);
        }
        Log::Error(std::string("cannot resize the offscreen surface: ") + SDL_GetError());
        return false;
    }
    m.ReleaseTextures();  // textures belong to the renderer that made them
    SDL_DestroyRenderer(m.renderer);
    SDL_FreeSurface(m.ownedSurface);
    m.renderer = sdl;
    m.ownedSurface = surface;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return true;
}

Vec2 Renderer::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::BeginFrame() {
    ++m_impl->frame;
    m_impl->rasterSecondsThisFrame = 0;
}

void Renderer::EndFrame() {
    Impl& m = *m_impl;
    std::erase_if(m.waitingSizes, [&m](const auto& entry) { return entry.second + 2 < m.frame; });
    for (auto it = m.texts.begin(); it != m.texts.end();) {
        if (it->second.lastFrame + kTextIdleFrames < m.frame) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = m.texts.erase(it);
        } else {
            ++it;
        }
    }
    m.UpdateCounts();
}

void Renderer::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_impl->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_impl->renderer);
}

void Renderer::SetClip(const std::optional<Rect>& screenRect) {
    if (!screenRect) {
        SDL_RenderSetClipRect(m_impl->renderer, nullptr);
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
    Impl::Picture& picture = m.Lookup(picturePath);
    if (picture.missing) {
        return;
    }
    SDL_Texture* texture = picture.png;
    int tw = 0;
    int th = 0;
    if (picture.svg) {
        const Impl::Raster* raster = m.RasterFor(picturePath, picture, r.w, r.h);
        if (!raster) {
            return;
        }
        texture = raster->texture;
        tw = raster->drawW;
        th = raster->drawH;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    }
    if (!texture) {
        return;
    }
    if (partial && fill.method == FillMethod::Radial360) {
        int fullW = tw;
        int fullH = th;
        SDL_QueryTexture(texture, nullptr, nullptr, &fullW, &fullH);
        Vec2 uvMax{static_cast<float>(tw) / static_cast<float>(std::max(1, fullW)),
                   static_cast<float>(th) / static_cast<float>(std::max(1, fullH))};
        m.DrawFan(texture, quad, Impl::FillPolygon(r.w, r.h, fill), style.tint, style.flipX, style.flipY, uvMax);
        return;
    }
    SDL_Color tint = ToSdl(style.tint);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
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
    SDL_RenderCopyExF(m.renderer, texture, &src, &dst, static_cast<double>(quad.rotationDegrees), &center,
                      FlipFlags(style.flipX, style.flipY));
}

void Renderer::DrawRect(const ScreenQuad& quad, Color color, const Fill& fill) {
    if (quad.rect.w <= 0 || quad.rect.h <= 0 || color.a <= 0) {
        return;
    }
    Fill f = fill;
    if (f.method != FillMethod::None && f.amount <= 0) {
        return;
    }
    if (f.amount >= 1) {
        f.method = FillMethod::None;
    }
    m_impl->DrawFan(nullptr, quad, Impl::FillPolygon(quad.rect.w, quad.rect.h, f), color, false, false);
}

void Renderer::DrawText(uint64_t key, const TextStyle& style, Vec2 layoutBox, const ScreenQuad& quad, float alpha) {
    Impl& m = *m_impl;
    float a = Clamp01(alpha * style.color.a);
    if (a <= 0 || style.properties.text.empty()) {
        return;
    }
    int boxW = std::max(0, RoundPx(layoutBox.x));
    int boxH = std::max(0, RoundPx(layoutBox.y));
    Impl::TextEntry& entry = m.texts[key];
    bool stale = !entry.made || entry.boxW != boxW || entry.boxH != boxH || !Impl::SameStyle(entry.style, style);
    if (stale) {
        entry.made = true;
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
        entry.style = style;
        entry.boxW = boxW;
        entry.boxH = boxH;
        entry.texture = m.RenderText(style, boxW, boxH, entry.w, entry.h);
    }
    entry.lastFrame = m.frame;
    m.UpdateCounts();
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
    Vec2 offset{(layoutBox.x - w) * fx * sx, (layoutBox.y - h) * fy * sy};
    SDL_FRect dst{quad.rect.x + offset.x, quad.rect.y + offset.y, w * sx, h * sy};
    if (quad.rotationDegrees == 0 && std::fabs(sx - 1) < 1e-3f && std::fabs(sy - 1) < 1e-3f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    SDL_FPoint center{quad.rect.x + quad.pivot.x - dst.x, quad.rect.y + quad.pivot.y - dst.y};
    SDL_SetTextureAlphaMod(entry.texture, static_cast<Uint8>(std::lround(a * 255)));
    SDL_RenderCopyExF(m.renderer, entry.texture, nullptr, &dst, static_cast<double>(quad.rotationDegrees), &center,
                      SDL_FLIP_NONE);
}

std::optional<Vec2> Renderer::NaturalSize(const std::string& picturePath) {
    Impl::Picture& picture = m_impl->Lookup(picturePath);
    if (picture.missing) {
        return std::nullopt;
    }
    return picture.natural;
}

bool Renderer::HasPicture(const std::string& picturePath) const {
    return m_impl->resources.HasPicture(picturePath);
}

Color Renderer::ReadPixel(int x, int y) const {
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
    bool ok = SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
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
    m_impl->budget = bytes;
    m_impl->Evict();
}

void Renderer::ClearCaches() {
    m_impl->ReleaseTextures();
}

const RendererStats& Renderer::Stats() const {
    return m_impl->stats;
}

uint64_t Renderer::NewTextKey() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::string Renderer::FontFile(const std::string& fontName) const {
    return m_impl->ResolveFontFile(fontName);
}

}  // namespace eng
