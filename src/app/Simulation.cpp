/*
 * Steps the engine in fixed frames and reads the board's state between them to tell when a move
 * has played out. Move feeds one key in and hands the rest to RunUntilIdle; both add their frames
 * to one running total.
 */
#include "app/Simulation.h"

#include "game/board/MapManager.h"
#include "platform/Engine.h"

namespace tob {

namespace {
// A move, the refill and the guests' turns take a few seconds of game time at most.
constexpr float kMaxSecondsPerStep = 30;
}  // namespace

MapManager* Simulation::Manager() const {
    return m_engine.scene().FindObjectOfType<MapManager>();
}

int Simulation::RunUntilIdle() {
    const int bound = static_cast<int>(kMaxSecondsPerStep / m_frameSeconds);
    int frames = 0;
    // At least one frame runs unless the chef is dead; without a manager the loop runs to the
    // bound, 450 frames or so at 4/60 s.
    while (frames < bound) {
        MapManager* manager = Manager();
        if (manager && (manager->IsDead() || (manager->BusyCount() == 0 && frames > 0))) {
            break;
        }
        m_engine.Frame(m_frameSeconds);
        ++frames;
    }
    m_frames += frames;
    return frames;
}

bool Simulation::Move(eng::Key key) {
    MapManager* manager = Manager();
    if (!manager || manager->IsDead()) {
        return false;
    }
    m_engine.input().QueueKey(key, true);
    m_engine.Frame(m_frameSeconds);
    m_engine.input().QueueKey(key, false);
    ++m_frames;
    // Looked up afresh, since the frame just run may have changed the scene.
    manager = Manager();
    if (manager && manager->BusyCount() == 0 && !manager->IsDead()) {
        return false;
    }
    RunUntilIdle();
    return true;
}

}  // namespace tob
