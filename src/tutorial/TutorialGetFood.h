#pragma once

#include <string>

#include "platform/Coroutine.h"
#include "tutorial/TutorialEvent.h"

namespace tob {

class Card;

// The second lesson of "Tutorial": the player moves the chef for the first time. A glove with
// direction arrows stands on the chef card and the lesson advances on each completed move; after
// six moves it praises the player, and the next button leaves for "Tutorial2".
class TutorialGetFood : public TutorialEvent {
public:
    static constexpr const char* kInstructionText =
        "Click on a <color=#0000ffff>Dim Sum card</color> \n beside your <color=#ffa500ff>Chef Card</color> \n "
        "to collect it!";
    static constexpr const char* kFirstCollectionText =
        "Good! \n Collect another <color=#0000ffff>Dim Sum card</color>!";
    static constexpr const char* kCountingPrefix = "Now, collect ";
    static constexpr const char* kCountingSuffix = " <color=#0000ffff>Dim Sum cards</color>!";
    static constexpr const char* kPraiseText =
        "Great job!  You have now collected a lot of <color=#0000ffff>Dim Sum cards</color>.";
    static constexpr const char* kNextScreen = "Tutorial2";

    static constexpr int kFoodRemainingAtStart = 5;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kBoxMoveSeconds = 1.0f;
    static constexpr float kInstructionWaitSeconds = 0.2f;
    static constexpr float kFirstCollectionWaitSeconds = 0.4f;
    static constexpr float kCountingWaitSeconds = 0.3f;
    static constexpr float kPraiseButtonWaitSeconds = 1.5f;
    static constexpr float kShowButtonSeconds = 0.5f;
    static constexpr float kLeaveFadeSeconds = 1.0f;

    int m_currentDialogueIndex = 0;
    int m_foodRemaining = kFoodRemainingAtStart;
    eng::Ref<Card> m_heroCard;
    // Lesson busy: every call of the handler is ignored while it is set.
    bool m_isBusy = false;
    eng::Ref<eng::GameObject> m_gloveContainer;
    eng::Ref<eng::GameObject> m_endingTransform;

    void ExecuteEventAction() override;
    // Clears the pacing's forced food and guests and leaves the next button's event.
    void EventCompleteAction() override;
    // The handler of the next button and of every completed move.
    void NextButtonPressed();

    std::string LessonName() const override {
        return "TutorialGetFood";
    }
    int DialogueIndex() const override {
        return m_currentDialogueIndex;
    }

private:
    eng::Task InstructionStep();
    eng::Task FirstCollectionStep();
    eng::Task CountingStep();
    void PraiseStep();
    eng::Task ButtonWait(float seconds);
    // Moves the glove onto the chef card, shows the arrows for its place and activates it.
    void PlaceGlove();
    void ShowHeroArrows(bool shown) const;
};

}  // namespace tob
