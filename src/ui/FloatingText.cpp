/*
 * Moves a text upwards and fades it out with two coroutines that Rise starts together and that
 * share no progress. Each adds the frame's share of its duration to its own t and eases it through
 * SmoothStep01.
 */
#include "ui/FloatingText.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace tob {

float SmoothStep01(float t) {
    // The last step usually carries t past 1; the clamp makes it land exactly on the end value.
    // For example, 0.25 gives 0.0625 * 2.5 = 0.15625.
    const float u = std::clamp(t, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

void FloatingText::Awake() {
    m_group = GetComponent<eng::CanvasGroup>();
    m_text = GetComponent<eng::Text>();
}

void FloatingText::OnEnable() {
    SetAlpha(1.0f);
}

float FloatingText::Alpha() const {
    if (m_group) {
        return m_group->alpha;
    }
    if (m_text) {
        return m_text->color.a;
    }
    return 1.0f;
}

void FloatingText::SetAlpha(float alpha) {
    if (m_group) {
        m_group->alpha = alpha;
    } else if (m_text) {
        m_text->color.a = alpha;
    }
}

void FloatingText::Rise(float offset) {
    const eng::Vec3 start = transform().localPosition;
    StartCoroutine(MoveCoroutine(start, start + eng::Vec3{0, offset, 0}));
    StartCoroutine(FadeCoroutine());
}

eng::Task FloatingText::MoveCoroutine(eng::Vec3 start, eng::Vec3 target) {
    float t = 0.0f;
    while (t < 1.0f) {
        t += scene().DeltaTime() / kMoveSeconds;
        transform().localPosition = eng::Lerp(start, target, SmoothStep01(t));
        co_await eng::NextFrame{};
    }
}

eng::Task FloatingText::FadeCoroutine() {
    co_await eng::WaitSeconds{kFadeDelaySeconds};
    // Read after the delay, so the fade starts from whatever alpha was set meanwhile.
    const float from = Alpha();
    float t = 0.0f;
    while (t < 1.0f) {
        t += scene().DeltaTime() / kFadeSeconds;
        SetAlpha(eng::Lerp(from, 0.0f, SmoothStep01(t)));
        co_await eng::NextFrame{};
    }
}

}  // namespace tob
