/*
 * Cycles three texts in an endless coroutine, which is stopped on disable and started afresh on
 * enable.
 */
#include "ui/LoadingUI.h"

#include "platform/Text.h"

namespace tob {

void LoadingUI::Awake() {
    // The wait is fixed here; changing m_animWaitTime later does not alter the pace.
    m_wait = eng::WaitSeconds{m_animWaitTime};
    if (!m_text) {
        m_text = GetComponent<eng::Text>();
    }
    SetText(kTexts[0]);
    StartCoroutine(LoadingCoroutine());
    m_creating = false;
}

void LoadingUI::OnEnable() {
    if (m_creating) {
        return;
    }
    // Stops a cycle that may still be running, so two never write the text in turn.
    StopAllCoroutines();
    StartCoroutine(LoadingCoroutine());
}

void LoadingUI::OnDisable() {
    StopAllCoroutines();
}

std::string LoadingUI::ShownText() const {
    return m_text ? m_text->text : std::string();
}

void LoadingUI::SetText(const char* text) {
    if (m_text) {
        m_text->text = text;
    }
}

eng::Task LoadingUI::LoadingCoroutine() {
    while (true) {
        co_await m_wait;
        SetText(kTexts[1]);
        co_await m_wait;
        SetText(kTexts[2]);
        co_await m_wait;
        SetText(kTexts[0]);
    }
}

}  // namespace tob
