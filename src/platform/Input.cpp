/*
 * Turns input events into a state that stays fixed for a frame. The Queue methods only append to
 * m_queue; Sample clears what lasted one frame, replays the queue in order and empties it, and the
 * getters read the outcome. Sample must therefore run once per frame, before anything asks for
 * input. Alongside touches, mouse and keys it follows a single stroke, made by one finger or the
 * left mouse button.
 */
#include "platform/Input.h"

#include <algorithm>

namespace eng {

// An index outside the current touches gives a default Touch instead of reading past the list.
Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        return {};
    }
    return m_touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && m_mouseDown[button];
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && m_mouseHeld[button];
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && m_mouseUp[button];
}

bool Input::GetKeyDown(Key key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

bool Input::GetKey(Key key) const {
    return std::find(m_keysHeld.begin(), m_keysHeld.end(), key) != m_keysHeld.end();
}

void Input::QueueFingerDown(int fingerId, Vec2 screen) {
    m_queue.push_back({.kind = EventKind::FingerDown, .id = fingerId, .down = true, .position = screen});
}

void Input::QueueFingerMove(int fingerId, Vec2 screen) {
    m_queue.push_back({.kind = EventKind::FingerMove, .id = fingerId, .down = true, .position = screen});
}

void Input::QueueFingerUp(int fingerId) {
    m_queue.push_back({.kind = EventKind::FingerUp, .id = fingerId});
}

void Input::QueueMouseButton(int button, bool down, Vec2 screen) {
    m_queue.push_back({.kind = EventKind::MouseButton, .id = button, .down = down, .position = screen});
}

void Input::QueueMouseMove(Vec2 screen) {
    m_queue.push_back({.kind = EventKind::MouseMove, .position = screen});
}

void Input::QueueKey(Key key, bool down) {
    m_queue.push_back({.kind = EventKind::KeyEvent, .down = down, .key = key});
}

void Input::QueueText(const std::string& text) {
    m_queue.push_back({.kind = EventKind::Text, .text = text});
}

void Input::QueueWheel(float notches) {
    Event e{EventKind::Wheel, 0, false, {}};
    e.amount = notches;
    m_queue.push_back(e);
}

void Input::QueueReleaseAll() {
    m_queue.push_back({.kind = EventKind::ReleaseAll});
}

// The down field carries the new focus state.
void Input::QueueFocus(bool focused) {
    m_queue.push_back({EventKind::Focus, 0, focused, {}});
}

// The first pointer to go down owns the stroke; others are ignored until it ends, and do not take
// it over afterwards unless they are pressed again.
void Input::BeginStroke(int id, Vec2 at) {
    if (m_strokeId == kNoStroke) {
        m_strokeId = id;
        m_stroke = {at, at, 0};
    }
}

void Input::MoveStroke(int id, Vec2 at) {
    if (m_strokeId == id) {
        m_stroke.to = at;
    }
}

// Publishes the finished stroke in m_strokeEnded, where it stays until the next Sample, and frees
// the slot so that another can begin in the same frame.
void Input::EndStroke(int id) {
    if (m_strokeId == id) {
        m_strokeEnded = m_stroke;
        m_strokeId = kNoStroke;
    }
}

// The order matters: one-frame state is cleared first, then the running stroke is given its time,
// then lifts held over from the last frame are applied, and only then the new events.
void Input::Sample(float deltaSeconds) {
    // Touches that ended last frame are gone; the rest become stationary until they move.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
    }
    std::fill(std::begin(m_mouseDown), std::end(m_mouseDown), false);
    std::fill(std::begin(m_mouseUp), std::end(m_mouseUp), false);
    m_keysDown.clear();
    m_typed.clear();
    m_wheel = 0;
    m_strokeEnded.reset();
    m_focusLost = false;
    m_focusGained = false;

    auto findTouch = [this](int id) {
        return std::find_if(m_touches.begin(), m_touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    if (m_strokeId != kNoStroke) {
        // Added before the events, so a stroke that begins in this call still has 0 seconds.
        // Pressed in one frame and released in the next with a delta of 0.016, it lasts 0.016.
        m_stroke.seconds += deltaSeconds;
    }
    // Lifted as if in this frame's events: a stroke held for one frame, like any shortest touch.
    for (int id : m_liftNextFrame) {
        if (auto it = findTouch(id); it != m_touches.end()) {
            it->phase = TouchPhase::Ended;
            EndStroke(id);
        }
    }
    m_liftNextFrame.clear();
    for (const Event& e : m_queue) {
        switch (e.kind) {
            case EventKind::FingerDown: {
                auto it = findTouch(e.id);
                // A new stroke needs a finger that was not down. A repeated down for a finger
                // still touching only updates its position.
                if (it == m_touches.end() || it->phase == TouchPhase::Ended) {
                    BeginStroke(e.id, e.position);
                }
                if (it == m_touches.end()) {
                    m_touches.push_back({e.id, e.position, TouchPhase::Began});
                } else if (it->phase == TouchPhase::Ended) {
                    // Lifted and put down again within one frame: a new press, not a lost one.
                    it->phase = TouchPhase::Began;
                    it->position = e.position;
                } else {
                    it->position = e.position;
                    std::erase(m_liftNextFrame, e.id);  // down again before its lifting was seen
                }
                break;
            }
            case EventKind::FingerMove: {
                auto it = findTouch(e.id);
                if (it != m_touches.end()) {
                    it->position = e.position;
                    MoveStroke(e.id, e.position);
                    // A finger that lands and moves within one frame stays Began, with the newer
                    // position, so the press is still seen.
                    if (it->phase != TouchPhase::Began) {
                        it->phase = TouchPhase::Moved;
                    }
                }
                break;
            }
            case EventKind::Wheel:
                m_wheel += e.amount;
                break;
            case EventKind::FingerUp: {
                auto it = findTouch(e.id);
                // A lift for a finger not in the list, such as one already removed, has nothing to
                // end.
                if (it == m_touches.end()) {
                    break;
                }
                // Down and up between two frames (a quick tap while frames are slow): a press
                // that is over before any frame saw it would be lost.
                if (it->phase == TouchPhase::Began) {
                    // Left as Began for this frame; the next Sample ends it. The search keeps a
                    // repeated lift from being listed twice.
                    if (std::find(m_liftNextFrame.begin(), m_liftNextFrame.end(), e.id) == m_liftNextFrame.end()) {
                        m_liftNextFrame.push_back(e.id);
                    }
                } else {
                    it->phase = TouchPhase::Ended;
                    EndStroke(e.id);
                }
                break;
            }
            case EventKind::MouseButton:
                m_mouse = e.position;
                if (e.id >= 0 && e.id < 3) {
                    // Only a change of state counts, so a repeated down is not a second press. A
                    // click that starts and ends between two samples sets both m_mouseDown and
                    // m_mouseUp while the button ends up not held, so unlike a touch it needs no
                    // delay.
                    if (e.down && !m_mouseHeld[e.id]) {
                        m_mouseDown[e.id] = true;
                        if (e.id == 0) {
                            BeginStroke(kMouseStroke, e.position);
                        }
                    }
                    if (!e.down && m_mouseHeld[e.id]) {
                        m_mouseUp[e.id] = true;
                        if (e.id == 0) {
                            // Moved first so that the stroke ends where the button was released. A
                            // finger's lift carries no position, so its stroke ends at the last
                            // move.
                            MoveStroke(kMouseStroke, e.position);
                            EndStroke(kMouseStroke);
                        }
                    }
                    m_mouseHeld[e.id] = e.down;
                }
                break;
            case EventKind::MouseMove:
                m_mouse = e.position;
                MoveStroke(kMouseStroke, e.position);
                break;
            case EventKind::KeyEvent:
                if (e.down) {
                    // Key repeat while held is ignored. A key pressed and released within one
                    // frame stays in m_keysDown but not in m_keysHeld: GetKeyDown is true and
                    // GetKey false.
                    if (!GetKey(e.key)) {
                        m_keysHeld.push_back(e.key);
                        m_keysDown.push_back(e.key);
                    }
                } else {
                    std::erase(m_keysHeld, e.key);
                }
                break;
            case EventKind::Text:
                m_typed += e.text;
                break;
            case EventKind::ReleaseAll:
                // Touches stay listed as Ended for this frame and are removed by the next Sample.
                for (Touch& t : m_touches) {
                    t.phase = TouchPhase::Ended;
                }
                for (int b = 0; b < 3; ++b) {
                    if (m_mouseHeld[b]) {
                        m_mouseUp[b] = true;
                    }
                    m_mouseHeld[b] = false;
                }
                m_keysHeld.clear();
                m_liftNextFrame.clear();
                // Dropped without EndStroke, so an interrupted stroke is not reported as a
                // finished one.
                m_strokeId = kNoStroke;
                break;
            case EventKind::Focus:
                // Repeats of the current state are ignored. Focus lost and regained between two
                // samples sets both flags.
                if (e.down != m_focus) {
                    m_focus = e.down;
                    (m_focus ? m_focusGained : m_focusLost) = true;
                }
                break;
        }
    }
    m_queue.clear();
}

}  // namespace eng
