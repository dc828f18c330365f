#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// Copies of pictures with a colour and alpha tint applied, for software renderers: there a tinted
// copy costs several times a plain one on every pixel, every frame, while a GPU tints for free.
// A picture drawn with the same tint in two frames running gets its tinted copy (made once with
// the renderer itself, so it matches the tinted draw); tints that change every frame (a fade)
// are drawn tinted as before. Copies not drawn for a while are dropped, and all of them stay
// within a budget of bytes.
class TintCache {
public:
    explicit TintCache(SDL_Renderer* renderer);
    ~TintCache();
    TintCache(const TintCache&) = delete;
    TintCache& operator=(const TintCache&) = delete;

    // Whether copies are made at all (software renderers only).
    bool Enabled() const {
        return m_enabled;
    }
    // Textures belong to the renderer that made them: drops them all before switching.
    void SetRenderer(SDL_Renderer* renderer);
    void BeginFrame();
    void EndFrame();
    void Clear();

    // The tinted copy of `source` (the w×h raster of `path`), or null while the tint is new or
    // when no copy can be had: then draw `source` tinted. `tint` is 0xRRGGBBAA, never all 255.
    SDL_Texture* Lookup(const std::string& path, SDL_Texture* source, int w, int h, uint32_t tint);
    // Makes the copy now, whatever came before (a new screen's tints, while its first frame is
    // held back: the screen stands still, so they are its first frame's). False when it cannot.
    bool Warm(const std::string& path, SDL_Texture* source, int w, int h, uint32_t tint);
    bool Has(const std::string& path, int w, int h, uint32_t tint) const;

    size_t Bytes() const {
        return m_bytes;
    }
    size_t Count() const;

private:
    struct Entry {
        std::string path;
        int w = 0;
        int h = 0;
        uint32_t tint = 0;
        uint64_t firstFrame = 0;
        uint64_t lastFrame = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* Make(SDL_Texture* source, int w, int h, uint32_t tint);
    SDL_Texture* Find(const std::string& path, SDL_Texture* source, int w, int h, uint32_t tint, bool now);
    void Drop(Entry& entry);

    SDL_Renderer* m_renderer = nullptr;
    bool m_enabled = false;
    uint64_t m_frame = 0;
    size_t m_bytes = 0;
    std::unordered_multimap<uint64_t, Entry> m_entries;
};

}  // namespace eng
