#pragma once

#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "tutorial/TutorialEvent.h"

namespace tob {

// The first lesson of "Tutorial": greets the player, states the goal, places the chef card,
// shows the food counters and deals a board of Dim Sum cards, one step per press of the next
// button. The board stays locked; the last press hands over to the next lesson of the chain.
class TutorialIntroductionEvent : public TutorialEvent {
public:
    static constexpr const char* kWelcomeText = "Welcome to Tobberly!";
    static constexpr const char* kGoalText =
        "In this card game, you \n <color=#0000ffff>Collect DIM SUM</color> and \n "
        "<color=#800080ff>Serve guests</color> the correct food";
    static constexpr const char* kChefCardText = "This is your <color=#FF6200>Chef card</color>.";
    static constexpr const char* kFoodCountersText =
        "These are the <color=#0000ffff>amount of Dim Sum collected</color> by your "
        "<color=#FF6200>Chef</color>!";
    static constexpr const char* kDimSumCardsText = "These are <color=#0000ffff>Dim Sum cards</color>.";
    static constexpr const char* kHowToCollectText =
        "You collect Dim Sum by moving your <color=#FF6200>Chef Card</color>.";

    static constexpr float kShrinkSeconds = 0.05f;
    static constexpr float kFirstFadeInSeconds = 1.0f;
    static constexpr float kWelcomeWaitSeconds = 0.5f;
    static constexpr float kWelcomeGrowSeconds = 0.5f;
    static constexpr float kWelcomeHoldSeconds = 1.5f;
    static constexpr float kHideButtonSeconds = 0.1f;
    static constexpr float kGoalWaitSeconds = 1.0f;
    static constexpr float kBoxMoveSeconds = 1.0f;
    static constexpr float kChefFadeSeconds = 1.0f;
    static constexpr float kChefWaitSeconds = 1.0f;
    static constexpr float kShowButtonSeconds = 0.5f;
    static constexpr float kStepFadeSeconds = 0.5f;
    static constexpr float kCountersWaitSeconds = 0.9f;
    static constexpr float kCounterSeconds = 0.2f;
    static constexpr float kCardsWaitSeconds = 1.0f;
    static constexpr float kDealWaitSeconds = 2.3f;
    static constexpr float kHowToCollectWaitSeconds = 0.5f;
    // The pacing windows of this screen: every card is food.
    static constexpr int kFortuneShare = 0;
    static constexpr int kHazardShare = 0;
    static constexpr int kGuestShare = 0;
    static constexpr int kFoodShare = 100;

    int m_currentDialogueIndex = 0;
    eng::Ref<eng::GameObject> m_foodUIPosition;
    eng::Ref<eng::GameObject> m_midMovePoint;
    std::vector<eng::Ref<eng::GameObject>> m_foodUI;

    void ExecuteEventAction() override;
    void EventCompleteAction() override;
    void NextButtonPressed();

    std::string LessonName() const override {
        return "TutorialIntroductionEvent";
    }
    int DialogueIndex() const override {
        return m_currentDialogueIndex;
    }

protected:
    void Start() override;

private:
    eng::Task WelcomeStep();
    eng::Task GoalStep();
    eng::Task ChefCardStep();
    eng::Task FoodCountersStep();
    eng::Task DimSumCardsStep();
    eng::Task HowToCollectStep();
};

}  // namespace tob
