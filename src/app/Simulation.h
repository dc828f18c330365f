#pragma once

#include "platform/Input.h"

namespace eng {
class Engine;
}

namespace tob {

class MapManager;

// Plays the game screen headless with arrow keys, as a bot or a benchmark does, stepping the
// engine with fixed frames of `frameSeconds`. Frames of kFastFrameSeconds reach the same end
// state as frames of 1/60 s for the same seed and the same keys (SimulationTest checks it over
// whole runs): what a move does is decided by the order things happen in, and at that length the
// order of every sequence and tween of a move stays as it is; longer frames reorder them.
class Simulation {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kFastFrameSeconds = 4.0f / 60.0f;

    Simulation(eng::Engine& engine, float frameSeconds) : m_engine(engine), m_frameSeconds(frameSeconds) {
    }

    MapManager* Manager() const;
    // Runs frames until the board takes input again or the chef is dead (or a bound is hit).
    // Returns the frames run.
    int RunUntilIdle();
    // One key press (down for a frame) and the move it makes played out. False when the key made
    // no move (the card beside the chef that way is off the board) or there is no live board.
    bool Move(eng::Key key);
    long Frames() const {
        return m_frames;
    }

private:
    eng::Engine& m_engine;
    float m_frameSeconds;
    long m_frames = 0;
};

}  // namespace tob
