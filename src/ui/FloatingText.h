#pragma once

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

namespace tob {

// Smoothstep of t clamped to [0, 1]: the blend of every floating text and score icon fade.
float SmoothStep01(float t);

// An amount, outcome or coin popup that rises and fades by itself once started. It works in its
// parent's coordinates (its local position). The alpha it animates is that of the CanvasGroup on
// its object when there is one (so a picture and an outlined text fade together), else the colour
// of its Text. Whoever lent it (an object pool) takes it back; nothing is reported.
class FloatingText : public eng::Component {
public:
    static constexpr float kRiseOffset = 150.0f;
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kFadeDelaySeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;

    // Starts the rise from where the object stands now: over kMoveSeconds to offset units above,
    // and a fade to alpha 0 in the second half. A second start before the first has ended runs
    // beside it; the later one rises from wherever the text then stands.
    void Rise(float offset = kRiseOffset);

    float Alpha() const;
    void SetAlpha(float alpha);

protected:
    void Awake() override;
    // Every time it is shown (a pool lends it again) it is fully opaque.
    void OnEnable() override;

private:
    eng::Task MoveCoroutine(eng::Vec3 start, eng::Vec3 target);
    eng::Task FadeCoroutine();

    eng::Ref<eng::CanvasGroup> m_group;
    eng::Ref<eng::Text> m_text;
};

}  // namespace tob
