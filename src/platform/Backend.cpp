/*
 * Provides two backends, an SDL window and an offscreen surface, behind one interface. In the
 * window kind, PumpEvents drains SDL's queue and turns events into Input calls, with positions
 * converted to drawable pixels so that they match ScreenSize and the drawing. The headless kind
 * takes no events and draws in software into a surface that Resize can replace. Both own an SDL
 * renderer with a Renderer built on it, which sets the order of teardown. The Create functions
 * return null when this setup fails.
 */
#include "platform/Backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

namespace eng {

namespace {

// SDL_ttf and SDL_image are shared by both kinds; initialise them once per process.
void InitLibraries() {
    // Set before the libraries start, so a failure is logged once and not tried again by the next
    // backend.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
}

Key TranslateKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_SPACE:
            return Key::Space;
        default:
            // SDL's letter keycodes are the lowercase ASCII codes, with or without Shift, so the
            // cast gives 'a' to 'z'.
            if (code >= SDLK_a && code <= SDLK_z) {
                return LetterKey(static_cast<char>(code));
            }
            return Key::None;
    }
}

// Covers the whole target, since the rectangle is null. The blend mode and colour stay set on the
// renderer afterwards, so later draws must set their own.
void FillOverlay(SDL_Renderer* renderer, Color color) {
    if (color.a <= 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderFillRect(renderer, nullptr);
}

class WindowBackend : public Backend {
public:
    bool Open(const WindowOptions& options, const Resources& resources) {
        // The first hint stops SDL from making touch events out of the mouse, which would report
        // one click twice. The second asks for linear texture filtering; SDL reads it when a
        // texture is created, so it comes before any drawing setup.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("cannot start video: ") + SDL_GetError());
            return false;
        }
        InitLibraries();
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            Log::Error(std::string("cannot open a window: ") + SDL_GetError());
            return false;
        }
        m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m_sdl) {
            Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
            m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!m_sdl) {
            Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
            return false;
        }
        // SDL may switch text input on by itself when video starts; this brings it in line with
        // m_textInput, which starts false.
        SDL_StopTextInput();
        m_renderer = Renderer::Create(m_sdl, resources);
        return true;
    }

    ~WindowBackend() override {
        // The Renderer goes first because it was built on m_sdl, and m_sdl goes before the window
        // it draws to.
        m_renderer.reset();
        if (m_sdl) {
            SDL_DestroyRenderer(m_sdl);
        }
        if (m_window) {
            SDL_DestroyWindow(m_window);
        }
    }

    bool PumpEvents(Input& input) override {
        SDL_Event e;
        bool open = true;
        // Drains the queue even after a quit event, so the input gathered in the same call is
        // still delivered.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // SDL can also report touches as mouse events under this id. They are dropped
                    // here, and in the motion and wheel cases, because the finger events below
                    // already carry the touch.
                    if (e.button.which != SDL_TOUCH_MOUSEID) {
                        int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                                     : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                           : 2;
                        input.QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, ToPixels(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) {
                        input.QueueMouseMove(ToPixels(e.motion.x, e.motion.y));
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                        const float notches = static_cast<float>(e.wheel.y);
                        // With flipped (natural) scrolling SDL reports the opposite sign, so
                        // negating gives the same meaning for both settings.
                        input.QueueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    Vec2 size = ScreenSize();
                    // Finger positions come as fractions of the window: 0.5 across a 1080-pixel
                    // drawable is pixel 540. ToPixels is not used, as it expects window points.
                    Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
                    int id = static_cast<int>(e.tfinger.fingerId);
                    if (e.type == SDL_FINGERDOWN) {
                        input.QueueFingerDown(id, p);
                    } else if (e.type == SDL_FINGERMOTION) {
                        input.QueueFingerMove(id, p);
                    } else {
                        input.QueueFingerUp(id);
                    }
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // Auto-repeat is dropped, so a held key gives one down and one up.
                    if (e.key.repeat == 0) {
                        Key key = TranslateKey(e.key.keysym.sym);
                        if (key != Key::None) {
                            input.QueueKey(key, e.type == SDL_KEYDOWN);
                        }
                    }
                    break;
                case SDL_TEXTINPUT:
                    input.QueueText(e.text.text);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        // Once focus is gone the matching key and button releases may not arrive,
                        // so everything held is released first, before the focus change is queued.
                        input.QueueReleaseAll();
                        input.QueueFocus(false);
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        input.QueueFocus(true);
                    }
#ifdef __EMSCRIPTEN__
                    // A hidden page (another tab, the phone's home screen) is the game in the background.
                    if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        input.QueueReleaseAll();
                        input.QueueFocus(false);
                    } else if (e.window.event == SDL_WINDOWEVENT_SHOWN) {
                        input.QueueFocus(true);
                    }
#endif
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND:
                    input.QueueReleaseAll();
                    input.QueueFocus(false);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    input.QueueFocus(true);
                    break;
                default:
                    break;
            }
        }
        return open;
    }

    Vec2 ScreenSize() const override {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(m_sdl, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    Renderer& GetRenderer() override {
        return *m_renderer;
    }
    void DrawOverlay(Color color) override {
        FillOverlay(m_sdl, color);
    }
    void Present() override {
        SDL_RenderPresent(m_sdl);
    }
    bool IsHeadless() const override {
        return false;
    }

    void SetTextInput(bool active) override {
        // Acts on a change alone, so callers can repeat the same state without restarting text
        // input.
        if (active != m_textInput) {
            m_textInput = active;
            if (active) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
#ifdef __EMSCRIPTEN__
            BrowserTextInput(active);
#endif
        }
    }

    void Resize(int, int) override {
    }

private:
    // Mouse events come in window points; drawing is in pixels (they differ on high-DPI screens).
    Vec2 ToPixels(int x, int y) const {
        // In a 540 × 960 window with a 1080 × 1920 drawable, point (270, 480) becomes pixel (540,
        // 960). The maximum with 1 avoids a division by zero when the window reports no size.
        int ww = 1;
        int wh = 1;
        SDL_GetWindowSize(m_window, &ww, &wh);
        Vec2 size = ScreenSize();
        return {x * size.x / static_cast<float>(std::max(ww, 1)), y * size.y / static_cast<float>(std::max(wh, 1))};
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    bool m_textInput = false;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height, const Resources& resources) : m_resources(resources) {
        InitLibraries();
        Make(width, height);
    }

    ~HeadlessBackend() override {
        Free();
    }

    bool PumpEvents(Input&) override {
        return true;
    }
    Vec2 ScreenSize() const override {
        return {static_cast<float>(m_width), static_cast<float>(m_height)};
    }
    Renderer& GetRenderer() override {
        return *m_renderer;
    }
    void DrawOverlay(Color color) override {
        m_renderer->FillOverlay(color);
    }
    void Present() override {
        SDL_RenderPresent(m_sdl);
    }
    bool IsHeadless() const override {
        return true;
    }
    void SetTextInput(bool) override {
    }

    void Resize(int width, int height) override {
        // An unchanged size keeps the surface and its contents; a new one rebuilds the surface,
        // the SDL renderer and the Renderer, so references from GetRenderer become invalid.
        if (width != m_width || height != m_height) {
            Free();
            Make(width, height);
        }
    }

    bool ok() const {
        return m_renderer != nullptr;
    }

private:
    void Make(int width, int height) {
        m_width = width;
        m_height = height;
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_surface) {
            m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        }
        // Also catches a failed surface: m_sdl is null on entry, at first or after Free, so it
        // stays null and m_renderer stays null for ok() to report.
        if (!m_sdl) {
            Log::Error(std::string("cannot make the offscreen renderer: ") + SDL_GetError());
            return;
        }
        m_renderer = Renderer::Create(m_sdl, m_resources, m_surface);
    }

    // Tears down in the reverse order of Make and nulls the pointers, so Make starts from empty
    // members and a second call does nothing.
    void Free() {
        m_renderer.reset();
        if (m_sdl) {
            SDL_DestroyRenderer(m_sdl);
            m_sdl = nullptr;
        }
        if (m_surface) {
            SDL_FreeSurface(m_surface);
            m_surface = nullptr;
        }
    }

    // Held by reference because Resize builds a new Renderer from it, so it must outlive the
    // backend.
    const Resources& m_resources;
    int m_width = 0;
    int m_height = 0;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_renderer;
};

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, const Resources& resources) {
    auto backend = std::make_unique<WindowBackend>();
    // On failure the unique_ptr destroys the half-opened backend, which frees whatever Open had
    // made.
    if (!backend->Open(options, resources)) {
        return nullptr;
    }
    return backend;
}

std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height, const Resources& resources) {
    auto backend = std::make_unique<HeadlessBackend>(width, height, resources);
    if (!backend->ok()) {
        return nullptr;
    }
    return backend;
}

}  // namespace eng
