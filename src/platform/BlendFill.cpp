/*
 * Fills a rectangle by looking up or computing what SDL's blending gives, in place of drawing it
 * through the renderer. Fill checks the target, gets the colour's law from LawFor, flushes the
 * renderer and then writes the surface's pixels directly. LawFor learns a law by letting SDL fill
 * a 256-pixel strip, checks it with a second fill and caches it by colour; the strip and its
 * renderer are made on first need and kept for later colours.
 */
#include "platform/BlendFill.h"

#include <SDL.h>

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

constexpr size_t kMaxLaws = 64;  // a fade brings a new alpha every frame

}  // namespace

BlendFill::~BlendFill() {
    if (m_stripRenderer) {
        SDL_DestroyRenderer(m_stripRenderer);
    }
    if (m_strip) {
        SDL_FreeSurface(m_strip);
    }
}

const BlendFill::Law* BlendFill::LawFor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint32_t key =
        (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
    if (auto found = m_laws.find(key); found != m_laws.end()) {
        return &found->second;
    }
    if (!m_strip) {
        m_strip = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        m_stripRenderer = m_strip ? SDL_CreateSoftwareRenderer(m_strip) : nullptr;
        if (!m_stripRenderer) {
            return nullptr;
        }
    }
    if (!m_stripRenderer) {
        return nullptr;
    }
    // Pixel v of the strip holds v in every channel; SDL fills it as it fills the screen.
    auto* pixels = static_cast<Uint32*>(m_strip->pixels);
    for (Uint32 v = 0; v < 256; ++v) {
        pixels[v] = v * 0x01010101u;
    }
    SDL_SetRenderDrawBlendMode(m_stripRenderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_stripRenderer, r, g, b, a);
    // The flush makes SDL run the queued fill now; without it the pixels read below could still be
    // the old ones.
    if (SDL_RenderFillRect(m_stripRenderer, nullptr) != 0 || SDL_RenderFlush(m_stripRenderer) != 0) {
        return nullptr;
    }
    if (m_laws.size() >= kMaxLaws) {
        m_laws.clear();
    }
    Law law;
    law.linear = true;
    const unsigned inverse = 255u - a;
    for (int c = 0; c < 4; ++c) {
        for (unsigned v = 0; v < 256; ++v) {
            const uint8_t out = reinterpret_cast<const uint8_t*>(&pixels[v])[c];
            law.table[c][v] = out;
            // At v = 0 the entry is compared with itself, so table[c][0] serves as the constant.
            // With alpha 128, v = 200 must give that constant plus 200 × 127 / 255 = 99.
            law.linear = law.linear && out == law.table[c][0] + v * inverse / 255u;
        }
    }
    // The channels are learnt together; a second strip with each channel holding other values
    // shows that each one depends on itself alone.
    auto mixed = [](Uint32 v, int c) {
        // For v = 1 the channels get 1, 88, 175 and 6. The multipliers 1, 3, 5 and 7 are odd, so
        // modulo 256 each channel still meets all 256 values.
        return (v * (2u * static_cast<Uint32>(c) + 1u) + 85u * static_cast<Uint32>(c)) & 0xFFu;
    };
    for (Uint32 v = 0; v < 256; ++v) {
        Uint32 pixel = 0;
        for (int c = 0; c < 4; ++c) {
            reinterpret_cast<uint8_t*>(&pixel)[c] = static_cast<uint8_t>(mixed(v, c));
        }
        pixels[v] = pixel;
    }
    if (SDL_RenderFillRect(m_stripRenderer, nullptr) != 0 || SDL_RenderFlush(m_stripRenderer) != 0) {
        return nullptr;
    }
    for (Uint32 v = 0; v < 256; ++v) {
        for (int c = 0; c < 4; ++c) {
            if (reinterpret_cast<const uint8_t*>(&pixels[v])[c] != law.table[c][mixed(v, c)]) {
                return nullptr;
            }
        }
    }
    if (m_laws.size() >= kMaxLaws) {
        m_laws.clear();
    }
    // The pointer goes into the map and lasts until a later LawFor empties it; Fill is done with
    // it before asking again.
    return &(m_laws[key] = law);
}

bool BlendFill::Fill(SDL_Renderer* renderer, SDL_Surface* target, int x, int y, int w, int h, uint8_t r, uint8_t g,
                     uint8_t b, uint8_t a) {
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0 || x < 0 || y < 0 ||
        x + w > target->w || y + h > target->h) {
        return false;
    }
    const Law* law = LawFor(r, g, b, a);
    // Earlier draws must reach the surface before it is written directly, or they would land on
    // top of the fill.
    if (!law || SDL_RenderFlush(renderer) != 0) {
        return false;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        return false;
    }
    for (int row = y; row < y + h; ++row) {
        uint8_t* p = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(row) * target->pitch + 4 * x;
        int n = w;
#if defined(__SSE2__)
        if (law->linear) {
            // x / 255 == (x + 1 + (x >> 8)) >> 8 for every x up to 255 × 255.
            const __m128i zero = _mm_setzero_si128();
            const __m128i one = _mm_set1_epi16(1);
            const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - a));
            const __m128i add = _mm_setr_epi16(law->table[0][0], law->table[1][0], law->table[2][0], law->table[3][0],
                                               law->table[0][0], law->table[1][0], law->table[2][0], law->table[3][0]);
            const auto blend = [&](__m128i v) {
                // The product is at most 65025 and the sum below at most 65280, so 16 unsigned
                // bits suffice: 25400 gives (25400 + 1 + 99) >> 8 = 99.
                v = _mm_mullo_epi16(v, inverse);
                v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
                return _mm_add_epi16(v, add);
            };
            for (; n >= 4; n -= 4, p += 16) {
                const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const __m128i lo = blend(_mm_unpacklo_epi8(px, zero));
                const __m128i hi = blend(_mm_unpackhi_epi8(px, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
            }
        }
#endif
        // Takes the pixels left over, 2 of a width of 10, or the whole row when the law is not
        // linear or SSE2 is absent.
        for (; n > 0; --n, p += 4) {
            p[0] = law->table[0][p[0]];
            p[1] = law->table[1][p[1]];
            p[2] = law->table[2][p[2]];
            p[3] = law->table[3][p[3]];
        }
    }
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    return true;
}

}  // namespace eng
