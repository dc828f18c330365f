// The floor for start-up: a plain SDL2 window with the renderer the game asks for (accelerated
// with vsync, else software), cleared and presented for FRAMES frames at 60 a second.
//   TOBBERLY_STARTUP_PROBE=<launch time, ns since the epoch> blank_window WxH FRAMES [--picture]
// With --picture every frame also draws one 256×256 translucent picture: what drawing anything
// at all costs (a software GL compiles its first textured, blended draw).
// Prints the time from launch to the first presented frame, as the game does under the same
// variable (see Engine::WindowFrame).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc < 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::cerr << "usage: blank_window WxH FRAMES\n";
        return 2;
    }
    const int frames = std::atoi(argv[2]);
    const bool picture = argc > 3 && std::string(argv[3]) == "--picture";
    const char* launch = std::getenv("TOBBERLY_STARTUP_PROBE");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::cerr << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Texture* texture = nullptr;
    if (picture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
        std::vector<Uint32> pixels(256 * 256);
        for (size_t p = 0; p < pixels.size(); ++p) {
            pixels[p] = 0x80000000u | static_cast<Uint32>(p * 2654435761u >> 8 & 0xFFFFFFu);
        }
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 256 * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    for (int i = 0; i < frames; ++i) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (texture) {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
        if (i == 0 && launch) {
            const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
            std::printf("first presented frame %.1f ms\n", static_cast<double>(now - std::atoll(launch)) / 1e6);
            std::fflush(stdout);
        }
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < 1.0 / 60.0) {
            SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    if (texture) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
