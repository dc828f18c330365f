#include "tutorial/TutorialDialogueBox.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RichText.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace tob {

eng::Event<> TutorialDialogueBox::NextButtonPressed{"NextButtonPressed"};

void TutorialDialogueBox::Awake() {
    HideVisibleNextButton(kStartHideSeconds);
}

void TutorialDialogueBox::SetText(const std::string& text) {
    if (m_dialogueText) {
        m_dialogueText->text = text;
    }
}

std::string TutorialDialogueBox::ShownText() const {
    if (!m_dialogueText) {
        return "";
    }
    return eng::PlainText(eng::ParseRichText(m_dialogueText->text, m_dialogueText->richText));
}

void TutorialDialogueBox::FadeInBG(float time) {
    if (m_bg) {
        m_bg->gameObject().SetActive(true);
    }
    StartCoroutine(FadeBG(kFadeInAlpha, time, false));
}

void TutorialDialogueBox::FadeOutBG(float time) {
    if (m_bg) {
        m_bg->gameObject().SetActive(true);
    }
    StartCoroutine(FadeBG(kFadeOutAlpha, time, true));
}

eng::Task TutorialDialogueBox::FadeBG(float target, float time, bool deactivateAtEnd) {
    eng::Ref<eng::Image> panel = m_bg;
    if (!panel) {
        co_return;
    }
    const float start = panel->color.a;
    float t = 0.0f;
    while (t < 1.0f) {
        if (!panel) {
            co_return;
        }
        panel->color.a = start + (target - start) * t;
        co_await eng::NextFrame{};
        t += time > 0.0f ? scene().DeltaTime() / time : 1.0f;
    }
    if (!panel) {
        co_return;
    }
    panel->color.a = target;
    if (deactivateAtEnd) {
        panel->gameObject().SetActive(false);
    }
}

void TutorialDialogueBox::FinishScaleTween() {
    // A hide that is still shrinking ends at scale 0 first, so the next showing grows from 0.
    if (m_buttonScale.IsActive()) {
        m_buttonScale.Kill(true);
    }
}

void TutorialDialogueBox::ShowVisibleNextButton(float time) {
    if (!m_nextButton) {
        return;
    }
    FinishScaleTween();
    m_nextButton->SetActive(true);
    m_buttonScale = eng::tween::Scale(m_nextButton->transform(), 1.0f, time);
}

void TutorialDialogueBox::HideVisibleNextButton(float time) {
    if (!m_nextButton) {
        return;
    }
    FinishScaleTween();
    m_buttonScale = eng::tween::Scale(m_nextButton->transform(), 0.0f, time);
    m_nextButton->SetActive(false);
}

bool TutorialDialogueBox::NextButtonShown() const {
    return m_nextButton && m_nextButton->ActiveInHierarchy();
}

void TutorialDialogueBox::ButtonPressed() {
    if (m_isBusy) {
        return;
    }
    eng::Engine::Get().sound().Play(kClickSound);
    NextButtonPressed.Invoke();
}

}  // namespace tob
