#pragma once

namespace eng {

class Engine;

// The browser drives the frames: one Engine::WindowFrame per animation frame of the page, and
// the data directory copied to the browser's lasting storage at the end of any frame in which a
// file there changed. Never returns (the page keeps the program alive between frames).
void RunBrowserLoop(Engine& engine);

// The page's window on the frame loop, as one JSON object: frames drawn, and the time each took
// to compute and the time between frames over the recent ones, in milliseconds.
const char* BrowserFrameStatsJson();
// Starts the recent frames afresh (to measure one stretch of play).
void ResetBrowserFrameStats();

}  // namespace eng
