#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/Replay.h"
#include "game/cards/Card.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "ui/BaseEngine.h"

namespace tob {

class CombatEngine;
class Hero;
class Item;
class MapInitializerEngine;
class MovementEngine;

// The controller of the game screen (and of the tutorial screens): it starts a run, reads one
// action per idle frame, turns a touch or an arrow key into the card the chef enters and
// dispatches by what the card holds. Every action that takes time is a timed sequence; while any
// runs, the busy counter is above 0 and input is ignored, so the board takes one move at a time.
// A sequence that finds the chef dead starts the death sequence and leaves the counter raised.
class MapManager : public BaseEngine {
public:
    using TutorialGuestTimerExpiredFunction = void();
    using TutorialGuestServedFunction = void();

    static constexpr const char* kPausePopup = "PopUps/PausePopup";
    static constexpr const char* kResultsPopup = "PopUps/ResultsPopup";
    static constexpr const char* kTutorialHeroName = "Pavok";
    static constexpr const char* kMenuScreen = "Menu";
    static constexpr float kLeaveTutorialFadeSeconds = 1.0f;
    static constexpr const char* kFortuneCookieName = "FortuneCookie";
    static constexpr const char* kCookieSound = "cookie";

    static constexpr float kEnterDelaySeconds = 0.1f;
    static constexpr float kAfterSlideSeconds = 0.5f;
    static constexpr float kGuestFlyAwayDelaySeconds = 0.25f;
    static constexpr float kHazardWaitSeconds = 0.6f;
    static constexpr float kExpireReactSeconds = 1.0f;
    static constexpr float kExpireSettleSeconds = 0.5f;
    static constexpr float kCookieShakeSeconds = 0.3f;
    static constexpr float kCookieBreakSeconds = 0.3f;
    static constexpr float kLootBackSeconds = 0.5f;
    static constexpr float kLootSettleSeconds = 0.1f;
    static constexpr int kHeartRewardAmount = 1;
    static constexpr float kDealJumpPower = 2.0f;
    static constexpr int kDealJumps = 1;
    static constexpr float kDealJumpSeconds = 0.3f;
    static constexpr float kDealCardSeconds = 0.3f;
    static constexpr float kDealSettleSeconds = 0.3f;
    static constexpr float kFoodUIDelaySeconds = 2.0f;
    static constexpr float kFoodUISlotSeconds = 0.2f;
    static constexpr float kSecondDeathWaitSeconds = 0.1f;
    static constexpr float kDeathStartSeconds = 1.0f;
    static constexpr float kDeathJumpPower = 2.0f;
    static constexpr int kDeathJumps = 1;
    static constexpr float kDeathJumpSeconds = 0.5f;
    static constexpr float kDeathCardSeconds = 0.1f;
    static constexpr float kDeathEndSeconds = 0.6f;
    static constexpr float kPauseHandOverSeconds = 0.5f;
    // A flick: a press that travels at least this far (canvas units) within this time.
    static constexpr float kFlickMinTravel = 90.0f;
    static constexpr float kFlickMaxSeconds = 0.6f;

    static eng::Event<> TutorialGuestTimerExpired;
    static eng::Event<> TutorialGuestServed;

    bool m_isTutorial = false;
    eng::Ref<MapInitializerEngine> _mapInitializer;
    eng::Ref<CombatEngine> _combatEngine;
    eng::Ref<MovementEngine> _movementEngine;
    eng::Key _up = eng::Key::Up;
    eng::Key _down = eng::Key::Down;
    eng::Key _left = eng::Key::Left;
    eng::Key _right = eng::Key::Right;
    eng::Ref<tob::Hero> Hero;
    eng::Ref<Card> m_tutorialCard;
    std::vector<eng::Ref<eng::GameObject>> m_foodUI;
    int m_isBusy = 0;
    bool _deathAlready = false;
    bool m_isTutorialBusy = false;

    bool IsTutorial() const {
        return m_isTutorial;
    }
    void SetIsTutorial(bool value) {
        m_isTutorial = value;
    }
    bool TutorialBusy() const {
        return m_isTutorialBusy;
    }
    void SetTutorialBusy(bool value) {
        m_isTutorialBusy = value;
    }
    int BusyCount() const {
        return m_isBusy;
    }
    bool IsDead() const {
        return _deathAlready;
    }
    // Whether the input step would take an action now.
    bool AcceptsInput() const;

    // Opens the pause popup when no popup is open.
    void PauseGame();
    // Stops the timer of every guest and hazard card (before leaving the screen).
    void CloseGameProperly();
    void GuestCardTimerExpired(Card* guestCard);
    void TutorialInitializeHeroCard();
    void TutorialCards();
    void TutorialGuestCard();

    // The timed sequences of the board (public so that the movement engine and the tutorial can
    // start them on this controller).
    eng::Task GuestCardTimerExpiredCoroutine(Card* guestCard);
    eng::Task MoveHeroToCardCoroutine(Card* card);

    // The card under a screen point (a card tagged "Card" that the ray pick hits first).
    Card* GetCardTouched(eng::Vec2 point) const;
    // The card this frame's input asks the chef onto: the registered card a touch or click hits
    // (a touch wins over keys, keys over a flick), the neighbour of the chef an arrow key names,
    // or the neighbour a flick points at. Null when nothing asks or nothing is there. `how` tells
    // which input asked (a touch or click is a tap), as the replay records it.
    Card* InputTarget(Replay::Kind& how) const;
    // The neighbour of the chef a flick points at (the arrow key of its longer axis), or null
    // for a press too short or too slow to be a flick.
    Card* GetCardFromFlick(const eng::Stroke& stroke) const;

protected:
    void Start() override;
    void Update() override;
    // Escape (a phone's back button) pauses the run, or closes the pause popup again. The results
    // popup of a finished run stays: it is the way on.
    void HandleBackKey();
    // A window losing focus or an app sent to the background pauses the run.
    void HandleFocusLoss();

private:
    void InputStep();
    // Plays the run's next recorded inputs that are due (a playback), one move a frame at most.
    void PlaybackStep();
    // Notes a pause popup closing again, for the recording.
    void TrackResume();
    Card* NeighbourOfChef(int rows, int columns) const;
    // Whether the press now held already entered a card.
    bool m_pressActed = false;
    void Dispatch(Card* card, Replay::Kind how);
    void SetUpHero(const std::string& heroName);
    std::string CurrentHeroName() const;

    void GetFood(Card* cardTouched);
    void ConsumeItem(Card* cardTouched);

    eng::Task InitializeMap(tob::Hero* hero);
    eng::Task ShowFoodUI();
    eng::Task DealCards();
    eng::Task DealGuestCard();
    eng::Task SuccessfulServeGuest(Card* cardTouched);
    // A served guest flies to the guest counter (or, when the serve failed, off to a spawn place)
    // and the chef takes its slot.
    eng::Task HeroGuestServedMoveCoroutine(Card* card, bool successfulserve);
    // The chef takes the slot of a card that is leaving: the card leaves the registry at once and
    // `leave` starts its animation; after leaveSeconds the chef's card slides into the slot (the
    // cards behind it follow) and kAfterSlideSeconds later the board is free again.
    eng::Task TakeSlotCoroutine(Card* card, std::function<void(Card&)> leave, float leaveSeconds);
    eng::Task GrabItemReward(Card* card, Item* item);
    eng::Task HazardTouchedCoroutine(Card* hazardCard);
    eng::Task OpenChestCoroutine(Card* cardTouched);
    eng::Task DropLootCoroutine(Card* card);
    eng::Task DeathCoroutine();
    eng::Task PauseAllocation();
    void ResultsScreen();
    // Frames of this run so far (the recorded inputs' clock), and the inputs the board took.
    int m_runFrame = 0;
    int m_movesTaken = 0;
    bool m_pauseOpen = false;
    size_t m_nextPlaybackEvent = 0;
    void DealOne(Card* card);
};

}  // namespace tob
