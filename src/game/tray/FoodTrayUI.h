#pragma once

#include <string>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng

namespace tob {

// One food counter of the tray. It shows the count the chef last reported; a collection shows
// the new count only when the flying pieces arrive (the collect feedback), while any other change
// shows at once. A change that arrives while a feedback runs shows at once too, and the running
// feedback then shows the latest count when it fires, so the counter never goes back to an older
// number.
class FoodTrayUI : public eng::Component {
public:
    static constexpr const char* kCollectTrigger = "CollectFood";
    static constexpr float kFeedbackHoldSeconds = 0.5f;

    // May be absent: the counter then only records its amount.
    eng::Ref<eng::Text> m_amountText;
    int m_myAmount = 0;
    bool m_isAnimating = false;
    eng::Ref<eng::Animator> m_animator;

    // m_myAmount := amount. With playanimation and no feedback running, the collect feedback
    // shows it after waittime seconds; otherwise it shows now.
    void SetAmountTextValue(int amount, float waittime, bool playanimation);
    // Shows 0 at once.
    void ResetValues();
    // What the label shows now ("" without a label).
    std::string ShownText() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    eng::Task CollectFoodFeedback(float waittime);
    void ShowAmount();
};

}  // namespace tob
