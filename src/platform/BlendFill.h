#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// Blended fills of one colour over a software renderer's own surface (a fade's overlay, a popup's
// dimming), pixel for pixel what SDL's fill would draw and several times quicker. What SDL does to
// each channel is learnt from SDL itself, by filling a strip of every channel value once per
// colour: when that is `value × (255 − alpha) / 255 + a constant`, four pixels are blended at a
// time; otherwise the learnt tables are used pixel by pixel.
class BlendFill {
public:
    BlendFill() = default;
    ~BlendFill();
    BlendFill(const BlendFill&) = delete;
    BlendFill& operator=(const BlendFill&) = delete;

    // Blends r, g, b, a over x, y, w, h of `target` (ARGB8888, already clipped to it) after
    // `renderer` drew everything it queued there. False when it cannot (another format, no
    // strip to learn from): then draw the fill with SDL.
    bool Fill(SDL_Renderer* renderer, SDL_Surface* target, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b,
              uint8_t a);

private:
    struct Law {
        uint8_t table[4][256];  // by byte in memory (B, G, R, A), by the value under it
        bool linear = false;    // table[c][v] == table[c][0] + v × (255 − alpha) / 255
    };
    const Law* LawFor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    SDL_Surface* m_strip = nullptr;
    SDL_Renderer* m_stripRenderer = nullptr;
    std::unordered_map<uint32_t, Law> m_laws;
};

}  // namespace eng
