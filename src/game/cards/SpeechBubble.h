#pragma once

#include "platform/Object.h"

namespace eng {
class Scene;
class SpriteRenderer;
class WorldText;
}  // namespace eng

namespace tob {

// Where the chef and the guests speak: a wide bubble in the strip under the board, its tail
// pointing up toward the speaker's column, so that a line never covers a number on a card. One
// line shows at a time: a bubble that opens closes any other. Text is 0.33 world units tall,
// which the board's framing keeps at 36 canvas units or more.
// A bubble that would overlap the canvas rect of an active SpeechCover (the tutorial's dialogue
// box, where the board leaves no room for both) stays hidden while it would.
class SpeechBubble : public eng::Component {
public:
    static constexpr float kWidth = 6.6f;
    static constexpr float kHeight = 1.6f;
    static constexpr float kFontSize = 0.33f;
    // The bubble's centre line, in world units: just under the board's bottom edge.
    static constexpr float kStripY = -7.75f;
    // The most the bubble's centre leaves the board's middle line, so it stays over the board.
    static constexpr float kMaxOffsetX = 1.0f;

    // A bubble object under `speaker` (hidden) with its text object; returns the text.
    static eng::WorldText* Build(eng::Scene& scene, eng::GameObject& speaker, eng::GameObject*& bubble);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Follow();
    bool Covered() const;

    // Made with the bubble, in Build, and gone with it.
    eng::SpriteRenderer* m_picture = nullptr;
    eng::WorldText* m_text = nullptr;
};

// Marks its object's canvas rect as a place no speech bubble shows under.
class SpeechCover : public eng::Component {
public:
    // Covers enabled now: bubbles look for covers only when there are some.
    static int LiveCount() {
        return s_live;
    }

protected:
    void OnEnable() override {
        ++s_live;
    }
    void OnDisable() override {
        --s_live;
    }

private:
    static inline int s_live = 0;
};

}  // namespace tob
