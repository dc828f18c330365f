#pragma once

#include <memory>
#include <string>

#include "platform/Math.h"

namespace eng {

class Input;
class Renderer;
class Resources;

// What the engine needs of the machine: events, a place to draw and a way to show it. Two
// kinds exist: a window (SDL video, vsync, touch and mouse and keys) and headless (no display,
// an offscreen surface that is drawn only when a frame is asked for, e.g. for a screenshot).
class Backend {
public:
    virtual ~Backend() = default;

    // Moves pending OS events into the input queue. False once the player closed the window.
    virtual bool PumpEvents(Input& input) = 0;
    // Drawable size in pixels (high-DPI pixels in a window).
    virtual Vec2 ScreenSize() const = 0;
    virtual Renderer& GetRenderer() = 0;
    // A full-screen colour on top of everything (the screen-change fade).
    virtual void DrawOverlay(Color color) = 0;
    virtual void Present() = 0;
    virtual bool IsHeadless() const = 0;
    // The focused text field wants the on-screen keyboard / text events.
    virtual void SetTextInput(bool active) = 0;
    // Headless only: a new offscreen size (to check other phone shapes). A window ignores it.
    virtual void Resize(int width, int height) = 0;
};

struct WindowOptions {
    std::string title = "Tobberly";
    int width = 540;
    int height = 960;
};

// Null (and an error logged) when no window or renderer could be made.
std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, const Resources& resources);
std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height, const Resources& resources);

}  // namespace eng
