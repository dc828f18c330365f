#pragma once

#include <string>

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "tutorial/TutorialEvent.h"

namespace eng {
class Transform;
}

namespace tob {

class Card;

// The lesson of "Tutorial2": gives the chef some food, deals a board with a guest, explains the
// guest's timer and order, lets the player serve the guest, explains the displays and leaves for
// "Menu". A guest whose timer runs out before the serve is restored after a press of the next
// button, as often as it takes.
class TutorialServeGuest : public TutorialEvent {
public:
    static constexpr const char* kSetUpText =
        "We collect <color=#0000ffff>Dim Sum</color> to serve them to <color=#800080ff>Guest Cards</color>";
    static constexpr const char* kGuestShownText = "Look, a <color=#800080ff>Guest Card</color> has appeared!";
    static constexpr const char* kTimerText =
        "<color=#800080ff>Guest Cards</color> have a <color=#800080ff>Timer</color>.";
    static constexpr const char* kTimerMeaningText =
        "The <color=#800080ff>Timer</color> shows how much time a <color=#800080ff>guest</color> will \n wait for "
        "<color=#0000ffff>Dim Sum</color>.";
    static constexpr const char* kOrderText =
        "Each <color=#800080ff>Guest card</color> also shows the <color=#0000ffff>Dim Sum</color> they want.";
    static constexpr const char* kGoServeText =
        "Move to the <color=#800080ff>Guest card</color> and serve them <color=#0000ffff>Dim Sum</color>!";
    static constexpr const char* kServedText =
        "Excellent! You gave the <color=#800080ff>Guest card</color> the <color=#0000ffff>Dim Sum</color> it wanted!";
    static constexpr const char* kRewardsText =
        "You can see the <color=#FF6200>Coins and Points</color> you earned from the "
        "<color=#800080ff>Guest</color>.";
    static constexpr const char* kHealthText =
        "Your Chef <color=#FF0000>Health</color> and the number of <color=#800080ff>Guests Served</color> is also "
        "displayed.";
    static constexpr const char* kHealthLossText = "Your chef loses <color=#FF0000>Health</color> if you make a mistake.";
    static constexpr const char* kGameOverText =
        "When your <color=#FF0000>Health reaches 0</color>, the <color=#FF0000>game is over</color>!";
    static constexpr const char* kClosingText =
        "So <color=#800080ff>serve the most Guests</color> and \n <color=#0000ffff>gain the most points</color> to \n "
        "<color=#FF6200>become the best Dim Sum Chef</color>! \n Good luck!";
    static constexpr const char* kExpiredText =
        "The <color=#800080ff>Guest card timer</color> expired! \n <color=#FF0000>Serve the guest </color>"
        "<color=#0000ffff>Dim Sum</color> \n before it expires!";
    static constexpr const char* kNextScreen = "Menu";

    // The set-up's food: what the tutorial guest may order, and no more.
    static constexpr int kSetUpCharSiewBao = 3;
    static constexpr int kSetUpSiewMai = 3;
    static constexpr float kShowButtonSeconds = 0.5f;
    static constexpr float kHideButtonSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kBoxMoveSeconds = 0.5f;
    static constexpr float kPointerMoveSeconds = 1.0f;
    static constexpr float kExplainWaitSeconds = 1.5f;
    static constexpr float kGoServeWaitSeconds = 2.0f;
    static constexpr float kStepWaitSeconds = 1.0f;
    static constexpr float kExpiryFadeWaitSeconds = 2.0f;
    static constexpr float kExpiryButtonWaitSeconds = 2.0f;
    static constexpr float kLeaveFadeSeconds = 1.0f;
    // Pointer offsets, in world units (up is positive).
    static constexpr float kPointerAboveGuest = 1.5f;
    static constexpr float kPointerAboveTimer = 0.7f;
    static constexpr float kPointerAtOrder = -0.2f;
    static constexpr float kPointerAboveHeart = 0.5f;
    static constexpr eng::Vec3 kGloveOnGuest{0, 1.5f, 0};

    int m_currentDialogueIndex = 0;
    eng::Ref<Card> m_guestCard;
    eng::Ref<Card> m_heroCard;
    bool m_guestTimerExpired = false;
    bool m_isBusy = false;
    eng::Ref<eng::GameObject> m_glovePointer;
    eng::Ref<eng::GameObject> m_pointerObject;
    eng::Ref<eng::GameObject> m_uiDisplayTransform;
    eng::Ref<eng::GameObject> m_uiObjects;
    eng::Ref<eng::GameObject> m_heartUITransform;
    eng::Ref<eng::GameObject> m_endingTransform;

    void ExecuteEventAction() override;
    void EventCompleteAction() override;
    // The handler of the next button and of the served guest.
    void NextButtonPressed();
    void GuestTimerExpired();
    void ResetGuestTimerExpired();

    std::string LessonName() const override {
        return "TutorialServeGuest";
    }
    int DialogueIndex() const override {
        return m_currentDialogueIndex;
    }

private:
    void SetUpStep();
    void GuestShownStep();
    eng::Task ExplainTimerStep(const char* text, eng::Transform* pointerTarget, int nextIndex);
    eng::Task OrderStep();
    eng::Task GoServeStep();
    eng::Task ServedStep();
    eng::Task RewardsStep();
    eng::Task HealthStep();
    eng::Task TextStep(const char* text);
    eng::Task ClosingStep();
    eng::Task ExpirySequence();
    void FindGuestCard();
    // Tweens the pointer to `offsetY` world units above the target (a board object or a display
    // on the canvas), without snapping.
    void MovePointer(eng::Transform* target, float offsetY);
    void ShowPointer(eng::Transform* target, float offsetY);
    void UnsubscribeGameEvents();
};

}  // namespace tob
