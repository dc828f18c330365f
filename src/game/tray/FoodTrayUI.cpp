#include "game/tray/FoodTrayUI.h"

#include "platform/Animator.h"
#include "platform/Text.h"

namespace tob {

void FoodTrayUI::Start() {
    m_animator = GetComponent<eng::Animator>();
    // 0 on a fresh counter; a count reported while the counter was still hidden is kept.
    ShowAmount();
}

void FoodTrayUI::OnDisable() {
    // A feedback cut short by hiding the counter must not block the next one.
    if (m_isAnimating) {
        m_isAnimating = false;
        ShowAmount();
    }
}

void FoodTrayUI::ResetValues() {
    m_myAmount = 0;
    ShowAmount();
}

std::string FoodTrayUI::ShownText() const {
    return m_amountText ? m_amountText->text : std::string();
}

void FoodTrayUI::ShowAmount() {
    if (m_amountText) {
        m_amountText->text = std::to_string(m_myAmount);
    }
}

void FoodTrayUI::SetAmountTextValue(int amount, float waittime, bool playanimation) {
    m_myAmount = amount;
    // A counter that is not shown yet cannot run a feedback: it shows the count at once.
    if (playanimation && !m_isAnimating && gameObject().ActiveInHierarchy()) {
        StartCoroutine(CollectFoodFeedback(waittime));
        return;
    }
    ShowAmount();
}

eng::Task FoodTrayUI::CollectFoodFeedback(float waittime) {
    m_isAnimating = true;
    co_await eng::WaitSeconds{waittime};
    if (m_animator) {
        m_animator->SetTrigger(kCollectTrigger);
    }
    ShowAmount();
    co_await eng::WaitSeconds{kFeedbackHoldSeconds};
    m_isAnimating = false;
}

}  // namespace tob
