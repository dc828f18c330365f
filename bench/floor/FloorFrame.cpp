// The floor for a frame: plain SDL2 drawing what a real frame drew (read from a draw list the
// frame probe wrote) into the same software renderer, with every picture and text an ARGB8888
// texture of exactly its drawn size, copied once; opaque pictures without blending.
//   floor_frame DRAWS.txt WxH FRAMES
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

struct Draw {
    std::string kind;
    SDL_Rect rect;
    bool blended;
    SDL_Texture* texture = nullptr;
};

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc < 4 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::cerr << "usage: floor_frame DRAWS.txt WxH FRAMES\n";
        return 2;
    }
    int frames = std::atoi(argv[3]);
    std::ifstream in(argv[1]);
    std::vector<Draw> draws;
    Draw d;
    while (in >> d.kind >> d.rect.x >> d.rect.y >> d.rect.w >> d.rect.h >> d.blended) {
        draws.push_back(d);
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (Draw& draw : draws) {
        if (draw.kind == "rect" || draw.rect.w <= 0 || draw.rect.h <= 0) {
            continue;
        }
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, draw.rect.w, draw.rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* p = static_cast<Uint32*>(pixels->pixels);
        for (int i = 0; i < draw.rect.w * draw.rect.h; ++i) {
            // Pictures: a border of transparent pixels around opaque ones, as card art has.
            Uint32 alpha = draw.blended ? (i % 7 == 0 ? 0x00u : (i % 5 == 0 ? 0x80u : 0xFFu)) : 0xFFu;
            p[i] = (alpha << 24) | static_cast<Uint32>(i * 2654435761u >> 8);
        }
        draw.texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_FreeSurface(pixels);
        SDL_SetTextureBlendMode(draw.texture, draw.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Draw& draw : draws) {
            if (draw.texture) {
                SDL_RenderCopy(renderer, draw.texture, nullptr, &draw.rect);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, draw.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, 40, 20, 10, draw.blended ? 160 : 255);
                SDL_RenderFillRect(renderer, &draw.rect);
            }
        }
        SDL_RenderPresent(renderer);
    };
    frame();
    auto started = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    CALLGRIND_TOGGLE_COLLECT;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / frames;
    std::printf("floor %dx%d: %.3f ms per frame, %zu draws\n", width, height, seconds * 1e3, draws.size());
    return 0;
}
