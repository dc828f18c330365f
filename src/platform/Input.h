#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eng {

// Keys the game reads. Letters are their lowercase ASCII codes.
enum class Key : int {
    None = 0,
    Backspace = 8,
    Return = 13,
    Escape = 27,
    Space = 32,
    Up = 1000,
    Down,
    Left,
    Right,
};

inline Key LetterKey(char lower) {
    return static_cast<Key>(static_cast<int>(lower));
}

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

// One press from going down to coming up: the first finger down (or the left mouse button), in
// screen pixels, and how long it was held.
struct Stroke {
    Vec2 from;
    Vec2 to;
    float seconds = 0;
};

// What the player did, sampled once per frame (frame step 1). Backends and the script runner
// queue raw events at any time; Sample() turns the queue into this frame's state, so every reader
// of a frame sees the same input. "Down" means it went down in this frame.
class Input {
public:
    // --- what the game reads -------------------------------------------------------------------
    int TouchCount() const {
        return static_cast<int>(m_touches.size());
    }
    Touch GetTouch(int index) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 MousePosition() const {
        return m_mouse;
    }
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool AnyKeyDown() const {
        return !m_keysDown.empty();
    }
    // Mouse wheel turned this frame, in notches: positive away from the player (scroll up).
    float WheelDelta() const {
        return m_wheel;
    }
    // Text typed this frame (UTF-8), for the focused text field.
    const std::string& TypedText() const {
        return m_typed;
    }
    // The press that was lifted this frame, if one was; a press cut short by ReleaseAll is none.
    const std::optional<Stroke>& StrokeEnded() const {
        return m_strokeEnded;
    }
    // Whether the window has the player's attention (focus, app in the foreground), and whether
    // that changed this frame.
    bool HasFocus() const {
        return m_focus;
    }
    bool FocusLost() const {
        return m_focusLost;
    }
    bool FocusGained() const {
        return m_focusGained;
    }

    // --- what backends and scripts feed -----------------------------------------------------------
    void QueueFingerDown(int fingerId, Vec2 screen);
    void QueueFingerMove(int fingerId, Vec2 screen);
    void QueueFingerUp(int fingerId);
    void QueueMouseButton(int button, bool down, Vec2 screen);
    void QueueMouseMove(Vec2 screen);
    void QueueKey(Key key, bool down);
    void QueueText(const std::string& text);
    void QueueWheel(float notches);
    // The focused text field asks for text input (a phone shows its keyboard); backends follow.
    void SetTextInputWanted(bool wanted) {
        m_textInputWanted = wanted;
    }
    bool TextInputWanted() const {
        return m_textInputWanted;
    }
    // Releases everything held (a lost window focus, a screen load in scripts).
    void QueueReleaseAll();
    // The window lost or regained focus, or the app went to the background or came back.
    void QueueFocus(bool focused);

    // Frame step 1; `deltaSeconds` is the frame's length, for the time a press is held.
    void Sample(float deltaSeconds = 0);

private:
    enum class EventKind {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseButton,
        MouseMove,
        KeyEvent,
        Text,
        Wheel,
        ReleaseAll,
        Focus,
    };
    struct Event {
        EventKind kind;
        int id = 0;
        bool down = false;
        Vec2 position{};
        Key key = Key::None;
        std::string text{};
        float amount = 0;
    };

    std::vector<Event> m_queue;
    std::vector<Touch> m_touches;
    // Fingers lifted in the frame they went down: they stay down for that frame, so that the
    // press is seen, and come up at the start of the next.
    std::vector<int> m_liftNextFrame;
    Vec2 m_mouse;
    bool m_mouseHeld[3] = {false, false, false};
    bool m_mouseDown[3] = {false, false, false};
    bool m_mouseUp[3] = {false, false, false};
    std::vector<Key> m_keysHeld;
    std::vector<Key> m_keysDown;
    std::string m_typed;
    float m_wheel = 0;
    bool m_textInputWanted = false;

    // The press being followed: the finger's id, or kMouseStroke for the mouse.
    static constexpr int kNoStroke = -2;
    static constexpr int kMouseStroke = -1;
    void BeginStroke(int id, Vec2 at);
    void MoveStroke(int id, Vec2 at);
    void EndStroke(int id);
    int m_strokeId = kNoStroke;
    Stroke m_stroke;
    std::optional<Stroke> m_strokeEnded;
    bool m_focus = true;
    bool m_focusLost = false;
    bool m_focusGained = false;
};

}  // namespace eng
