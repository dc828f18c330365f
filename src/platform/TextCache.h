#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Renderer.h"
#include "platform/RichText.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Resources;

// Font files by name and open fonts by file, pixel size and outline (a bounded number kept open,
// least recently used closed first).
class FontCache {
public:
    explicit FontCache(const Resources& resources) : m_resources(resources) {
    }
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // assets/fonts/<name>.ttf, else the system's Quicksand of that name, else DejaVu Sans (a
    // warning is logged once for a fallback).
    std::string FileFor(const std::string& fontName) const;
    // Null (and one error for the file) when the font cannot be opened.
    TTF_Font* FontFor(const std::string& file, int px, int outline);

private:
    struct Font {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    const Resources& m_resources;
    std::map<std::string, Font> m_fonts;
    uint64_t m_tick = 0;
    mutable std::map<std::string, std::string> m_files;
    std::set<std::string> m_reported;
};

// Text textures per caller key (one per text component), rendered again only when the text, the
// style or the box changes; keys not drawn for a while are dropped at the end of a frame.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: nothing to show
        int w = 0;
        int h = 0;
        int px = 0;             // the font size it was rendered at, after shrinking to fit
        uint64_t revision = 0;  // a new one each time a texture is rendered (for copies made of it)
    };

    TextCache(SDL_Renderer* renderer, FontCache& fonts, RendererStats& stats);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Textures belong to the renderer that made them: drop them all before switching.
    void SetRenderer(SDL_Renderer* renderer);

    // The texture for a key's text laid out in a boxW×boxH pixel box.
    const Entry& Get(uint64_t key, const TextStyle& style, int boxW, int boxH);
    // Get would hand back the texture it has, without rendering.
    bool IsCurrent(uint64_t key, const TextStyle& style, int boxW, int boxH) const;
    void BeginFrame();
    void EndFrame();
    void Clear();

private:
    struct Slot {
        Entry entry;
        // The style and box the texture was made for (only once `made`).
        TextStyle style;
        int boxW = 0;
        int boxH = 0;
        uint64_t lastFrame = 0;
        bool made = false;
    };
    struct Laid;

    Laid LayOut(const std::vector<RichLine>& lines, const std::string& file, int px, int outline, float boxW);
    SDL_Texture* Render(const TextStyle& style, int boxW, int boxH, Entry& out);
    void UpdateCounts();

    SDL_Renderer* m_renderer = nullptr;
    FontCache& m_fonts;
    RendererStats& m_stats;
    uint64_t m_frame = 0;
    uint64_t m_revisions = 0;
    std::unordered_map<uint64_t, Slot> m_slots;
};

}  // namespace eng
