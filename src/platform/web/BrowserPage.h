#pragma once

namespace eng {

class Engine;

// The browser drives the frames: one Engine::WindowFrame per animation frame of the page, and
// the data directory copied to the browser's lasting storage at the end of any frame in which a
// file there changed. Never returns (the page keeps the program alive between frames).
void RunBrowserLoop(Engine& engine);

// A focused text field wants the phone's keyboard: the page focuses a hidden field of its own
// (browsers show no keyboard for a canvas) and types what it receives into the game's input.
void BrowserTextInput(bool active);

// The page's window on the frame loop, as one JSON object: frames drawn, and the time each took
// to compute and the time between frames over the recent ones, in milliseconds.
const char* BrowserFrameStatsJson();
// Starts the recent frames afresh (to measure one stretch of play).
void ResetBrowserFrameStats();

}  // namespace eng
