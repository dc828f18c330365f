/*
 * Bakes a tint into a copy of a texture once the same path, size and tint have been asked for in
 * two consecutive frames, so that a software renderer can draw the copy plain. Lookup and Warm
 * both go through Find, which keeps an entry per combination in m_entries and has Make draw the
 * pixels. Find and EndFrame measure age by the counter that BeginFrame raises, and m_bytes follows
 * the entries that hold a texture.
 */
#include "platform/TintCache.h"

#include <SDL.h>

#include <functional>
#include <iterator>

namespace eng {

namespace {

// Frames a copy is kept without being drawn (a popup closed and opened again finds it).
constexpr uint64_t kKeepFrames = 60;
// Bytes of copies at most (the chef carousel at 1080×1920 keeps about 11 MB); past it, more tints
// are drawn tinted as before.
constexpr size_t kBudgetBytes = 24u << 20;

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Folds size and tint into the path's hash one after the other, so 10×20 and 20×10 mix
// differently. Different inputs can still share a key, hence the multimap and the field-by-field
// comparison in Find and Has.
uint64_t KeyOf(const std::string& path, int w, int h, uint32_t tint) {
    uint64_t key = std::hash<std::string>{}(path);
    for (uint64_t part : {static_cast<uint64_t>(w), static_cast<uint64_t>(h), static_cast<uint64_t>(tint)}) {
        key ^= part + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2);
    }
    return key;
}

}  // namespace

TintCache::TintCache(SDL_Renderer* renderer) : m_renderer(renderer), m_enabled(IsSoftware(renderer)) {
}

// The renderer must still exist here: SDL_DestroyRenderer frees its textures too, and Drop would
// then destroy them a second time.
TintCache::~TintCache() {
    Clear();
}

void TintCache::SetRenderer(SDL_Renderer* renderer) {
    Clear();
    m_renderer = renderer;
    m_enabled = IsSoftware(renderer);
}

void TintCache::BeginFrame() {
    ++m_frame;
}

void TintCache::EndFrame() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A copy last drawn in frame 100 stays through the end of frame 160 and goes at the end of
        // 161. Entries still waiting for a texture age the same way.
        if (it->second.lastFrame + kKeepFrames < m_frame) {
            Drop(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TintCache::Clear() {
    for (auto& [key, entry] : m_entries) {
        Drop(entry);
    }
    m_entries.clear();
}

size_t TintCache::Count() const {
    size_t count = 0;
    for (const auto& [key, entry] : m_entries) {
        count += entry.texture ? 1 : 0;
    }
    return count;
}

void TintCache::Drop(Entry& entry) {
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        // Must mirror the sum added in Find, or the budget drifts. The entry itself stays in the
        // map for the caller to erase.
        m_bytes -= static_cast<size_t>(entry.w) * static_cast<size_t>(entry.h) * 4;
        entry.texture = nullptr;
    }
}

SDL_Texture* TintCache::Lookup(const std::string& path, SDL_Texture* source, int w, int h, uint32_t tint) {
    return Find(path, source, w, h, tint, false);
}

bool TintCache::Warm(const std::string& path, SDL_Texture* source, int w, int h, uint32_t tint) {
    return Find(path, source, w, h, tint, true) != nullptr;
}

// Leaves lastFrame alone, so asking does not keep a copy from ageing out.
bool TintCache::Has(const std::string& path, int w, int h, uint32_t tint) const {
    auto [first, last] = m_entries.equal_range(KeyOf(path, w, h, tint));
    for (auto it = first; it != last; ++it) {
        const Entry& e = it->second;
        if (e.w == w && e.h == h && e.tint == tint && e.path == path) {
            return e.texture != nullptr;
        }
    }
    return false;
}

SDL_Texture* TintCache::Find(const std::string& path, SDL_Texture* source, int w, int h, uint32_t tint, bool now) {
    if (!m_enabled || !source || w <= 0 || h <= 0) {
        return nullptr;
    }
    const uint64_t key = KeyOf(path, w, h, tint);
    auto [first, last] = m_entries.equal_range(key);
    auto it = first;
    while (it != last &&
           !(it->second.w == w && it->second.h == h && it->second.tint == tint && it->second.path == path)) {
        ++it;
    }
    if (it == last) {
        Entry entry;
        entry.path = path;
        entry.w = w;
        entry.h = h;
        entry.tint = tint;
        entry.firstFrame = m_frame;
        entry.lastFrame = m_frame;
        it = m_entries.emplace(key, std::move(entry));
        if (!now) {
            return nullptr;
        }
    }
    Entry& entry = it->second;
    // Seen in consecutive frames: the tint holds still. A gap starts the count again.
    if (!entry.texture && entry.lastFrame + 1 < m_frame) {
        entry.firstFrame = m_frame;
    }
    entry.lastFrame = m_frame;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // Two lookups in one frame are not enough, as firstFrame must lie in an earlier one. Over
    // budget or after a failed Make the entry stays empty, and a later lookup tries again.
    if (!entry.texture && (now || entry.firstFrame < m_frame) && m_bytes + bytes <= kBudgetBytes) {
        entry.texture = Make(source, w, h, tint);
        if (entry.texture) {
            m_bytes += bytes;
        }
    }
    return entry.texture;
}

SDL_Texture* TintCache::Make(SDL_Texture* source, int w, int h, uint32_t tint) {
    SDL_Texture* copy = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // Without blending, the tinted pixels (alpha included) replace the copy's. The source's own
    // settings come back afterwards.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    // 0x11223344 gives red 0x11, green 0x22, blue 0x33 and alpha 0x44: each cast keeps the low
    // eight bits.
    SDL_SetTextureColorMod(source, static_cast<Uint8>(tint >> 24), static_cast<Uint8>(tint >> 16),
                           static_cast<Uint8>(tint >> 8));
    SDL_SetTextureAlphaMod(source, static_cast<Uint8>(tint));
    SDL_Rect whole{0, 0, w, h};
    // The result is kept instead of returned at once, so that the render target and the source's
    // settings come back after a failed copy too.
    const bool copied = SDL_RenderCopy(m_renderer, source, nullptr, &whole) == 0;
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!copied) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    return copy;
}

}  // namespace eng
