/*
 * Picks and opens fonts, and turns styled text into textures kept per caller key. A lookup
 * compares the style and box with what the key's slot was made for; on a difference the text is
 * parsed, laid out, shrunk if asked, drawn on a CPU surface and uploaded. Fonts come from the font
 * cache, which owns them and closes the least recently used when full, so font pointers are only
 * borrowed for the render. Frames are bracketed by BeginFrame and EndFrame: the first advances the
 * counter that Get stamps on slots, the second drops slots left idle.
 */
#include "platform/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace eng {

namespace {

// A text texture not drawn for this many frames is dropped.
constexpr uint64_t kTextIdleFrames = 600;
// Counts each file, pixel size and outline as one font. A single shrinking text can take several
// places, since every size it tries is opened separately.
constexpr size_t kMaxFonts = 32;

SDL_Color ToSdl(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Sizes are compared and rendered through this same rounding, so 23.6 and 24.4 both mean 24 and a
// tiny change of scale does not force a new texture.
int RoundPx(float v) {
    return static_cast<int>(std::lround(v));
}

bool SameColor8(Color a, Color b) {
    return a.R8() == b.R8() && a.G8() == b.G8() && a.B8() == b.B8() && a.A8() == b.A8();
}

bool SameRgb8(Color a, Color b) {
    return a.R8() == b.R8() && a.G8() == b.G8() && a.B8() == b.B8();
}

// Whether a texture made for one style serves another: alpha is applied when drawing.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    const TextProperties& x = a.properties;
    const TextProperties& y = b.properties;
    // Outline colour counts only when there is an outline, and then with its alpha, because that
    // is baked into the pixels. The base colour is compared without alpha, so fading a label
    // reuses its texture.
    return x.text == y.text && x.font == y.font && RoundPx(x.fontSize) == RoundPx(y.fontSize) &&
           x.horizontalAlignment == y.horizontalAlignment && x.verticalAlignment == y.verticalAlignment &&
           RoundPx(x.outlineWidth) == RoundPx(y.outlineWidth) &&
           (RoundPx(x.outlineWidth) == 0 || SameColor8(x.outlineColor, y.outlineColor)) && x.richText == y.richText &&
           x.wordWrap == y.wordWrap && x.autoShrink == y.autoShrink && x.ellipsis == y.ellipsis &&
           RoundPx(x.minFontSize) == RoundPx(y.minFontSize) && SameRgb8(a.color, b.color);
}

// Source-over of a straight-alpha ARGB8888 surface onto another at (dx, dy).
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    // The pixel loop reads 32-bit ARGB words, so any other format is converted first. The copy is
    // owned here and freed at the end; `src` itself stays the caller's.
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
            // Skipping clear pixels also keeps `oa` above zero for the division below.
            if (sa <= 0) {
                continue;
            }
            Uint32 d = drow[tx];
            float da = static_cast<float>(d >> 24) / 255.0f;
            // Colours are weighted by alpha and divided by the resulting alpha, since they are
            // stored unmultiplied. White at alpha 128 over opaque black gives 255 * 0.502 / 1 =
            // 128 with alpha 255; over an empty pixel it stays white with alpha 128.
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

}  // namespace

// --- fonts -----------------------------------------------------------------------------------

FontCache::~FontCache() {
    // SDL_ttf must still be initialised here, so the cache has to go before TTF_Quit.
    for (auto& [key, font] : m_fonts) {
        TTF_CloseFont(font.font);
    }
}

std::string FontCache::FileFor(const std::string& name) const {
    auto cached = m_files.find(name);
    if (cached != m_files.end()) {
        return cached->second;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty name gets the default font, but the result is cached under the name as it was asked
    // for.
    std::string fontName = name.empty() ? "Quicksand-Bold" : name;
    std::string file;
    std::string asset = m_resources.FullPath("fonts/" + fontName + ".ttf");
    if (m_resources.Exists("fonts/" + fontName + ".ttf")) {
        file = asset;
    } else {
        std::string system = "/usr/share/fonts/truetype/quicksand/" + fontName + ".ttf";
        if (!fs::exists(system, ec)) {
            system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        }
        Log::Warning("font " + fontName + " not in the assets (" + asset + "); using " + system);
        file = system;
    }
    // Fallbacks are remembered too, which keeps the warning to one per name; a font file added
    // later is not noticed by this cache.
    m_files[name] = file;
    return file;
}

TTF_Font* FontCache::FontFor(const std::string& file, int px, int outline) {
    // Outline is part of the key because it is set on the open font itself; sharing one font would
    // outline the fill glyphs as well.
    std::string key = file + "|" + std::to_string(px) + "|" + std::to_string(outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) {
        it->second.lastUse = ++m_tick;
        return it->second.font;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    // The 1 hands `rw` to SDL_ttf, which closes it with the font, or at once if opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!font) {
        if (m_reported.insert(file).second) {
            Log::Error("cannot open font " + file + ": " + TTF_GetError());
        }
        return nullptr;
    }
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    // Makes room before the new font is inserted, so the new one cannot be the one closed. A
    // pointer handed out earlier for the closed font is dead from here on, so callers must not
    // keep it between renders.
    if (m_fonts.size() >= kMaxFonts) {
        auto oldest = m_fonts.begin();
        for (auto f = m_fonts.begin(); f != m_fonts.end(); ++f) {
            if (f->second.lastUse < oldest->second.lastUse) {
                oldest = f;
            }
        }
        TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
    m_fonts[key] = {font, ++m_tick};
    return font;
}

// --- text textures ---------------------------------------------------------------------------

struct TextCache::Laid {
    TextLayout layout;
    // Borrowed from the FontCache; null means the font did not open and the layout is empty.
    TTF_Font* font = nullptr;
    int px = 0;
    int lineSkip = 0;
    int height = 0;  // of the block, outline included
};

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts, RendererStats& stats)
    : m_renderer(renderer), m_fonts(fonts), m_stats(stats) {
}

TextCache::~TextCache() {
    Clear();
}

void TextCache::SetRenderer(SDL_Renderer* renderer) {
    // Must come first, while the old renderer still exists, because destroying a renderer destroys
    // its textures too.
    Clear();
    m_renderer = renderer;
}

void TextCache::Clear() {
    for (auto& [key, slot] : m_slots) {
        if (slot.entry.texture) {
            SDL_DestroyTexture(slot.entry.texture);
        }
    }
    m_slots.clear();
    UpdateCounts();
}

void TextCache::UpdateCounts() {
    m_stats.cachedTextTextures = m_slots.size();
}

const TextCache::Entry& TextCache::Get(uint64_t key, const TextStyle& style, int boxW, int boxH) {
    Slot& slot = m_slots[key];
    bool stale = !slot.made || slot.boxW != boxW || slot.boxH != boxH || !SameStyle(slot.style, style);
    if (stale) {
        // Set even if Render returns null, so text with nothing to show is not tried again on
        // every call.
        slot.made = true;
        if (slot.entry.texture) {
            SDL_DestroyTexture(slot.entry.texture);
            slot.entry.texture = nullptr;
        }
        slot.style = style;
        slot.boxW = boxW;
        slot.boxH = boxH;
        slot.entry.texture = Render(style, boxW, boxH, slot.entry);
        // Rises on a null result as well, so a holder of a copy learns that the text is gone.
        slot.entry.revision = ++m_revisions;
    }
    // Only Get marks a slot as used; IsCurrent does not keep it alive.
    slot.lastFrame = m_frame;
    UpdateCounts();
    return slot.entry;
}

bool TextCache::IsCurrent(uint64_t key, const TextStyle& style, int boxW, int boxH) const {
    auto it = m_slots.find(key);
    return it != m_slots.end() && it->second.made && it->second.boxW == boxW && it->second.boxH == boxH &&
           SameStyle(it->second.style, style);
}

void TextCache::BeginFrame() {
    ++m_frame;
}

void TextCache::EndFrame() {
    for (auto it = m_slots.begin(); it != m_slots.end();) {
        // A slot last used in frame 100 survives through frame 700 and is dropped at the end of
        // frame 701. References from Get to it end there.
        if (it->second.lastFrame + kTextIdleFrames < m_frame) {
            if (it->second.entry.texture) {
                SDL_DestroyTexture(it->second.entry.texture);
            }
            it = m_slots.erase(it);
        } else {
            ++it;
        }
    }
    UpdateCounts();
}

TextCache::Laid TextCache::LayOut(const std::vector<RichLine>& lines, const std::string& file, int px, int outline,
                                  float boxW) {
    Laid laid;
    laid.px = px;
    laid.font = m_fonts.FontFor(file, px, 0);
    if (!laid.font) {
        return laid;
    }
    TTF_Font* font = laid.font;
    MeasureText measure = [font](std::string_view text) {
        int w = 0;
        int h = 0;
        // SDL_ttf needs a terminated string, which a string_view does not promise.
        std::string s(text);
        if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) {
            return 0.0f;
        }
        return static_cast<float>(w);
    };
    // The outline takes its width from both sides, so a 200 pixel box with outline 3 wraps at 194.
    // Zero is passed on when there is no wrap width.
    laid.layout = LayoutRichText(lines, boxW > 0 ? boxW - 2.0f * static_cast<float>(outline) : 0, measure);
    laid.lineSkip = TTF_FontLineSkip(font);
    int n = static_cast<int>(laid.layout.lines.size());
    // Line skip separates lines and the last one adds a full font height: 3 lines with skip 30,
    // height 28 and outline 2 make 60 + 28 + 4 = 92.
    laid.height = (n - 1) * laid.lineSkip + TTF_FontHeight(font) + 2 * outline;
    return laid;
}

// Renders a text block into a texture; null for nothing to show.
SDL_Texture* TextCache::Render(const TextStyle& style, int boxW, int boxH, Entry& out) {
    const TextProperties& p = style.properties;
    int px = RoundPx(p.fontSize);
    if (px < 1 || p.text.empty()) {
        return nullptr;
    }
    int outline = std::max(0, RoundPx(p.outlineWidth));
    std::string file = m_fonts.FileFor(p.font);
    std::vector<RichLine> lines = ParseRichText(p.text, p.richText);
    // Lines are cut at the full font size, before any shrinking, and every later layout uses the
    // cut lines.
    if (p.ellipsis && boxW > 0) {
        if (TTF_Font* font = m_fonts.FontFor(file, px, 0)) {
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
        // The half pixel allows for fractional widths. A layout without a font never fits.
        return l.font && !l.layout.overflows && l.height <= boxH && width <= static_cast<float>(boxW) + 0.5f;
    };
    Laid laid = LayOut(lines, file, px, outline, wrapWidth);
    if (p.autoShrink && boxW > 0 && boxH > 0 && !fits(laid)) {
        // Binary search for the largest fitting size below `px`. The smallest size is laid out
        // first and is used even if it does not fit either.
        int low = std::max(1, std::min(px, RoundPx(p.minFontSize)));
        int high = px - 1;
        Laid best = LayOut(lines, file, low, outline, wrapWidth);
        while (low < high) {
            // Rounds up so the range always narrows: with low 25 and high 26, rounding down would
            // try 25 again and never end. From 10 to 39 the first try is 25; if it fits, the next
            // is 32.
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
    // Rounded up so a fraction of a pixel is not cut off: 120.2 with outline 2 gives 121 + 4 =
    // 125.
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
    float align =
        p.horizontalAlignment == HAlign::Left ? 0.0f : (p.horizontalAlignment == HAlign::Center ? 0.5f : 1.0f);
    TTF_Font* outlineFont = outline > 0 ? m_fonts.FontFor(file, laid.px, outline) : nullptr;
    // Drawn opaque because the style's alpha is applied when the texture is drawn, matching what
    // SameStyle ignores.
    Color baseColor = style.color.WithAlpha(1);
    // All outlines go down before any fill, so the outline of one segment or line cannot cover its
    // neighbour's letters. If the outline font does not open, only the fill is drawn.
    for (int pass = outlineFont ? 0 : 1; pass < 2; ++pass) {
        TTF_Font* font = pass == 0 ? outlineFont : laid.font;
        for (size_t i = 0; i < laid.layout.lines.size(); ++i) {
            const LaidLine& line = laid.layout.lines[i];
            // Aligned within the text's own width, not the box: a centred 120 pixel line in a 200
            // pixel layout starts at 40.
            float lineX = (laid.layout.width - line.width) * align;
            int y = static_cast<int>(i) * laid.lineSkip;
            for (const LaidSegment& seg : line.segments) {
                // Blank segments have no pixels to draw, and the others carry their own x, so
                // skipping one moves nothing.
                if (seg.text.find_first_not_of(" \t") == std::string::npos) {
                    continue;
                }
                Color c = pass == 0 ? p.outlineColor : seg.color.value_or(baseColor);
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.text.c_str(), ToSdl(c));
                if (!glyphs) {
                    continue;
                }
                int x = RoundPx(lineX + seg.x);
                // Outlined glyphs come out larger by the outline on each side, so the fill is
                // shifted by that much right and down to sit in the middle.
                int offset = pass == 0 ? 0 : outline;
                BlendOver(block, glyphs, x + offset, y + offset);
                SDL_FreeSurface(glyphs);
            }
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, block);
    SDL_FreeSurface(block);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++m_stats.textRenders;
    // Written only on success; after a null result the sizes in the entry are not meaningful.
    out.w = width;
    out.h = height;
    out.px = laid.px;
    return texture;
}

}  // namespace eng
