/*
 * Makes the icon opaque on enabling, then waits and lowers the alpha of image and label together,
 * frame by frame, in a coroutine.
 */
#include "game/tray/ScoreIcon.h"

#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "ui/FloatingText.h"

namespace tob {

void ScoreIcon::Awake() {
    m_image = GetComponent<eng::Image>();
    if (!m_label) {
        m_label = gameObject().GetComponentInChildren<eng::Text>(true);
    }
}

void ScoreIcon::OnEnable() {
    SetAlpha(1.0f);
    StartCoroutine(FadeCoroutine());
}

void ScoreIcon::SetAlpha(float alpha) {
    if (m_image) {
        m_image->color.a = alpha;
    }
    if (m_label) {
        m_label->color.a = alpha;
    }
}

eng::Task ScoreIcon::FadeCoroutine() {
    co_await eng::WaitSeconds{kFadeDelaySeconds};
    // Read after the wait, so the fade starts from whatever alpha the image has by then, or from 1
    // without an image.
    const float from = m_image ? m_image->color.a : 1.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += scene().DeltaTime() / kFadeSeconds;
        SetAlpha(eng::Lerp(from, 0.0f, SmoothStep01(t)));
        co_await eng::NextFrame{};
    }
}

}  // namespace tob
