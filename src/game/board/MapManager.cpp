/*
 * Runs the game board from the first deal to the results popup. On each frame a run either plays
 * back recorded inputs that are due or reads one live input, and both paths end in Dispatch, which
 * picks an action by what the card holds. The combat engine and the map initializer do the work of
 * an action, while the coroutines here time it and mostly hand over to TakeSlotCoroutine, which
 * puts the chef into the slot. These sequences share m_isBusy as a count and _deathAlready as a
 * one-way flag within a run. In the tutorial nothing is dealt at the start; the Tutorial methods
 * set up the chef and the cards when called.
 */
#include "game/board/MapManager.h"

#include <cmath>
#include <exception>
#include <optional>

#include "data/CoinManager.h"
#include "data/HeroData.h"
#include "data/HeroRepository.h"
#include "data/UserSettingsRepository.h"
#include "game/board/CombatEngine.h"
#include "game/board/MapInitializerEngine.h"
#include "game/board/MovementEngine.h"
#include "game/board/PausePopup.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Extensions.h"
#include "game/cards/Food.h"
#include "game/cards/FortuneCookie.h"
#include "game/cards/Guest.h"
#include "game/cards/Hazards.h"
#include "game/cards/Hero.h"
#include "game/cards/Item.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "game/rules/RunSession.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

namespace tob {

// Both events are static, so listeners subscribe without a controller at hand. They are raised in
// tutorial mode only: the expiry as soon as its feedback has begun, the serve after its reward and
// only if the chef lives.
eng::Event<> MapManager::TutorialGuestTimerExpired{"TutorialGuestTimerExpired"};
eng::Event<> MapManager::TutorialGuestServed{"TutorialGuestServed"};

namespace {

constexpr int kFallbackHeroHealth = 3;

}  // namespace

// Live input and played back moves both pass this gate. It does not look at _deathAlready: after a
// death the raised busy counter keeps moves out until the results popup does.
bool MapManager::AcceptsInput() const {
    return PopupCount() == 0 && m_isBusy <= 0 && !m_isTutorialBusy;
}

// --- first frame and the input step ---------------------------------------------------------

void MapManager::Start() {
    _deathAlready = false;
    Hero = GetComponent<tob::Hero>();
    if (_movementEngine) {
        _movementEngine->SetMapManager(this);
    } else {
        eng::Log::Error("MapManager: the movement engine is not set");
    }
    if (PacingSystem* pacing = PacingSystem::Instance()) {
        pacing->StartPacingSystem();
    }
    // A tutorial deals nothing here; it calls TutorialInitializeHeroCard, TutorialCards and
    // TutorialGuestCard at its own pace.
    if (m_isTutorial) {
        return;
    }
    // The two sequences run side by side, so the food slots appear while cards may still be
    // landing.
    StartCoroutine(InitializeMap(Hero.Get()));
    StartCoroutine(ShowFoodUI());
}

// The frame counter goes up before anything can be recorded, so all inputs of one frame carry the
// same number. TrackResume runs before the back key is read, so a pause closed by that key is
// noted on the next frame at the earliest.
void MapManager::Update() {
    const bool playing = !m_isTutorial && RunSession::Get().Playing() && RunSession::Get().Running();
    if (!m_isTutorial) {
        ++m_runFrame;
        TrackResume();
    }
    HandleFocusLoss();
    HandleBackKey();
    // During playback live moves are not read at all, yet focus loss and the back key above still
    // work.
    if (playing) {
        PlaybackStep();
    } else if (AcceptsInput()) {
        // An exception from the input step is logged and goes no further, so the frame still
        // reaches the reset of m_pressActed below.
        try {
            InputStep();
        } catch (const std::exception& error) {
            eng::Log::Error(error.what());
        } catch (...) {
            eng::Log::Error("MapManager: the input step failed");
        }
    }
    // This has to come after InputStep, which reads m_pressActed on the very frame the stroke
    // ends. Cleared earlier, the release of a press that entered a card could count as a flick and
    // move the chef twice.
    if (eng::Engine::Get().input().StrokeEnded()) {
        m_pressActed = false;
    }
}

void MapManager::InputStep() {
    Replay::Kind how = Replay::Kind::Swipe;
    Card* card = InputTarget(how);
    // A tap on a card out of reach returns here before m_pressActed is set, so the same press may
    // still end as a flick.
    if (!card || !Hero || !Extensions::CanMoveTo(Hero->MapPosition(), card->MapPosition)) {
        return;
    }
    // The press that entered a card is used up: lifting it is no flick as well.
    m_pressActed = how == Replay::Kind::Tap;
    Dispatch(card, how);
}

Card* MapManager::InputTarget(Replay::Kind& how) const {
    eng::Input& input = eng::Engine::Get().input();
    std::optional<eng::Vec2> point;
    // Only the first touch counts, and only on the frame it begins; a finger held down asks for
    // nothing more.
    if (input.TouchCount() > 0 && input.GetTouch(0).phase == eng::TouchPhase::Began) {
        point = input.GetTouch(0).position;
    } else if (input.GetMouseButtonDown(0)) {
        point = input.MousePosition();
    }
    // Once there is a point, it alone decides: a press that hits no card returns null without
    // trying the keys or a flick.
    if (point) {
        how = Replay::Kind::Tap;
        // A card that has left the registry (one turning away while it is replaced) is not part
        // of the board any more.
        Card* card = GetCardTouched(*point);
        CardRepository* registry = card ? CardRepository::Instance() : nullptr;
        // Comparing pointers rather than testing for any card at that slot rejects an old card
        // whose replacement is already registered at the same place.
        return registry && registry->GetCardAtPoint(card->MapPosition) == card ? card : nullptr;
    }
    // Rows grow downward and columns to the right: with the chef at row 1, column 1, the up key
    // asks for row 0, column 1. If two keys go down in one frame, the earlier entry wins.
    const struct {
        eng::Key key;
        int rows, cols;
    } steps[] = {{_up, -1, 0}, {_down, 1, 0}, {_left, 0, -1}, {_right, 0, 1}};
    for (const auto& step : steps) {
        if (input.GetKeyDown(step.key)) {
            how = Replay::Kind::Key;
            return NeighbourOfChef(step.rows, step.cols);
        }
    }
    if (input.StrokeEnded() && !m_pressActed) {
        how = Replay::Kind::Swipe;
        return GetCardFromFlick(*input.StrokeEnded());
    }
    return nullptr;
}

Card* MapManager::GetCardFromFlick(const eng::Stroke& stroke) const {
    // Canvas units, so that a flick is as long on every screen; screen y grows downward.
    const float scale = eng::ComputeCanvasMetrics(eng::Engine::Get().ScreenSize()).scale;
    // With a canvas scale of 2, a stroke of 200 pixels is 100 units and passes the minimum of 90,
    // while one of 150 pixels is 75 units and is dropped. Exactly 90 units in exactly 0.6 seconds
    // still counts.
    const eng::Vec2 travel = (stroke.to - stroke.from) * (1.0f / scale);
    if (stroke.seconds > kFlickMaxSeconds || travel.Length() < kFlickMinTravel) {
        return nullptr;
    }
    // An exact diagonal goes to the horizontal axis. The chosen axis cannot be 0 here, because the
    // stroke is at least 90 units long.
    if (std::abs(travel.x) >= std::abs(travel.y)) {
        return NeighbourOfChef(0, travel.x > 0 ? 1 : -1);
    }
    return NeighbourOfChef(travel.y > 0 ? 1 : -1, 0);
}

Card* MapManager::NeighbourOfChef(int rows, int columns) const {
    CardRepository* registry = CardRepository::Instance();
    if (!Hero || !registry) {
        return nullptr;
    }
    // MapPosition keeps the row in x and the column in y, the reverse of screen axes, so the row
    // step is added to x.
    const MapPoint at = Hero->MapPosition();
    return registry->GetCardAtPoint({at.x + static_cast<float>(rows), at.y + static_cast<float>(columns)});
}

// The popup count is polled, so a resume is recorded whichever way the pause popup was closed. It
// waits until no popup at all is open.
void MapManager::TrackResume() {
    if (m_pauseOpen && PopupCount() == 0) {
        m_pauseOpen = false;
        RunSession::Get().Record(Replay::Kind::Resume, m_runFrame);
    }
}

// Takes events in recorded order and stops at the first one not yet due or not yet possible.
// Pauses and resumes can follow each other within one frame, but a move ends the call. A move
// recorded at frame 120 while the board here stays busy until frame 125 is played at 125, and the
// events behind it wait too.
void MapManager::PlaybackStep() {
    const std::vector<Replay::Event>& events = RunSession::Get().Current().events;
    while (m_nextPlaybackEvent < events.size() && events[m_nextPlaybackEvent].frame <= m_runFrame) {
        const Replay::Event& e = events[m_nextPlaybackEvent];
        if (e.kind == Replay::Kind::Pause) {
            // The index is not advanced, so the pause is tried again on the next frame.
            if (PopupCount() > 0 || _deathAlready) {
                return;
            }
            ++m_nextPlaybackEvent;
            PauseGame();
            continue;
        }
        if (e.kind == Replay::Kind::Resume) {
            ++m_nextPlaybackEvent;
            // A resume is used up even when there is nothing to close. After a death it closes
            // nothing, as the open popup may then be the results.
            if (PopupCount() > 0 && !_deathAlready) {
                CloseCurrentPopup();
            }
            continue;
        }
        // A move waits for the board to take input, as the player's did.
        if (!AcceptsInput()) {
            return;
        }
        // The index moves on before the move is checked, so an impossible move is logged once and
        // dropped instead of being retried each frame.
        ++m_nextPlaybackEvent;
        CardRepository* registry = CardRepository::Instance();
        Card* card = registry ? registry->GetCardAtPoint(MapPoint{static_cast<float>(e.row), static_cast<float>(e.col)})
                              : nullptr;
        if (!card || !Hero || !Extensions::CanMoveTo(Hero->MapPosition(), card->MapPosition)) {
            eng::Log::Warning("replay: the move to " + std::to_string(e.row) + " " + std::to_string(e.col) +
                              " at frame " + std::to_string(e.frame) + " is not beside the chef; the run has gone " +
                              "its own way");
            return;
        }
        Dispatch(card, e.kind);
        return;
    }
}

void MapManager::Dispatch(Card* card, Replay::Kind how) {
    // The move is counted and recorded before the switch, while the card still sits in the slot
    // that a playback will look up. It counts even if the card's kind leads to no action.
    if (!m_isTutorial) {
        ++m_movesTaken;
        RunSession::Get().Record(how, m_runFrame, static_cast<int>(card->MapPosition.x),
                                 static_cast<int>(card->MapPosition.y));
    }
    switch (card->GetEntity()) {
        // An empty card costs nothing to enter, so the chef just takes its slot.
        case ActiveEntity::None:
            StartCoroutine(MoveHeroToCardCoroutine(card));
            break;
        case ActiveEntity::Item:
            ConsumeItem(card);
            break;
        case ActiveEntity::Food:
            GetFood(card);
            break;
        case ActiveEntity::Guest:
            StartCoroutine(SuccessfulServeGuest(card));
            break;
        case ActiveEntity::Hazard:
            StartCoroutine(HazardTouchedCoroutine(card));
            break;
        case ActiveEntity::Hero:
        case ActiveEntity::Enemy:
        case ActiveEntity::Weapon:
            break;
    }
}

Card* MapManager::GetCardTouched(eng::Vec2 point) const {
    eng::Camera* camera = eng::Camera::Main(scene());
    if (!camera) {
        eng::Log::Error("MapManager: no main camera to pick a card with");
        return nullptr;
    }
    eng::RaycastHit hit = eng::Physics::RaycastFromScreen(scene(), *camera, point);
    // Only the nearest hit is looked at, so an object with another tag in front of a card blocks
    // the pick.
    if (!hit || hit.tag != Card::kTag) {
        return nullptr;
    }
    return hit.object->GetComponent<Card>();
}

// --- pausing, leaving, tutorial hooks -------------------------------------------------------

void MapManager::HandleFocusLoss() {
    // Nothing is tested for an open popup, since PauseGame ignores the call in that case.
    if (eng::Engine::Get().input().FocusLost() && !_deathAlready && !m_isTutorialBusy) {
        PauseGame();
    }
}

void MapManager::HandleBackKey() {
    // Without the death test, Escape would close the results popup.
    if (!eng::Engine::Get().input().GetKeyDown(eng::Key::Escape) || _deathAlready || m_isTutorialBusy) {
        return;
    }
    if (PopupCount() > 0) {
        CloseCurrentPopup();
    } else {
        PauseGame();
    }
}

// A pause is allowed while the board is busy, since only an open popup refuses it. The guard also
// keeps a second pause from being recorded on top of the first.
void MapManager::PauseGame() {
    if (PopupCount() > 0) {
        return;
    }
    OpenPopup(kPausePopup, nullptr, true);
    if (!m_isTutorial) {
        m_pauseOpen = true;
        RunSession::Get().Record(Replay::Kind::Pause, m_runFrame);
    }
    StartCoroutine(PauseAllocation());
}

// Half a second after the request, the popup on top gets a pointer to this controller. By then the
// pause popup may be closed or another may be open, hence both checks.
eng::Task MapManager::PauseAllocation() {
    co_await eng::WaitSeconds{kPauseHandOverSeconds};
    if (eng::GameObject* popup = GetCurrentPopup()) {
        if (auto* pause = popup->GetComponent<PausePopup>()) {
            pause->SetGameMapManager(this);
        }
    }
}

void MapManager::CloseGameProperly() {
    CardRepository* registry = CardRepository::Instance();
    if (!registry) {
        return;
    }
    for (Card* card : registry->LiveCards()) {
        if (card->GetEntity() == ActiveEntity::Guest || card->GetEntity() == ActiveEntity::Hazard) {
            card->HazardRemoveReset();
        }
    }
}

void MapManager::GuestCardTimerExpired(Card* guestCard) {
    StartCoroutine(GuestCardTimerExpiredCoroutine(guestCard));
}

void MapManager::TutorialInitializeHeroCard() {
    SetUpHero(kTutorialHeroName);
}

void MapManager::TutorialCards() {
    StartCoroutine(DealCards());
}

void MapManager::TutorialGuestCard() {
    StartCoroutine(DealGuestCard());
}

// --- dealing -----------------------------------------------------------------------------------

std::string MapManager::CurrentHeroName() const {
    // A running session names its own chef, so a replay does not depend on the chef now selected
    // in the profile.
    if (!m_isTutorial && RunSession::Get().Running()) {
        return RunSession::Get().Chef();
    }
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    return profile ? profile->UserData.currentHero : std::string(kTutorialHeroName);
}

// Finds a chef record in three steps: the named chef, then the first by precedence, then a plain
// record with 3 health. Whichever is found also sets the buffs of the reward manager and the
// pacing system.
void MapManager::SetUpHero(const std::string& heroName) {
    if (!Hero) {
        Hero = GetComponent<tob::Hero>();
    }
    HeroRepository* heroes = HeroRepository::Instance();
    // A run plays the chef at the level it began with (a replay's, or the profile's then).
    const bool session = !m_isTutorial && RunSession::Get().Running();
    std::optional<HeroData> record = !heroes   ? std::nullopt
                                     : session ? heroes->GetHeroAtLevel(heroName, RunSession::Get().Level())
                                               : heroes->GetHeroWithUpgradesByName(heroName);
    if (!record && heroes && !heroes->GetHeroesByPrecedence().empty()) {
        eng::Log::Warning("MapManager: no chef \"" + heroName + "\"; the first chef plays instead");
        record = heroes->GetHeroWithUpgradesByPrecedence(0);
    }
    if (!record) {
        eng::Log::Error("MapManager: no chef record at all; a plain chef plays");
        record = HeroData{};
        record->name = heroName;
        record->health = kFallbackHeroHealth;
    }
    if (RewardManager* rewards = RewardManager::Instance()) {
        rewards->InitializeHeroRewardManagerBuffs(*record);
    }
    if (PacingSystem* pacing = PacingSystem::Instance()) {
        pacing->InitializeHeroBuffStats(*record);
    }
    CardRepository* registry = CardRepository::Instance();
    Card* heroCard = registry ? registry->HeroCard() : nullptr;
    if (!Hero) {
        eng::Log::Error("MapManager: the controller's object carries no Hero");
        return;
    }
    // The hero is initialised before its card, because the card is then initialised from the hero.
    // Without a registry the hero gets a null card.
    Hero->Init(*record, record->health, record->name, record->sprite, record->effect, record->weapon, heroCard);
    if (heroCard) {
        heroCard->Init(Hero.Get());
    }
}

// Moves only the picture: the card jumps to the world position of its MapPosition, which must be
// set beforehand.
void MapManager::DealOne(Card* card) {
    if (_movementEngine) {
        eng::tween::Jump(card->transform(), _movementEngine->GetPosition(card->MapPosition), kDealJumpPower, kDealJumps,
                         kDealJumpSeconds);
    }
}

eng::Task MapManager::InitializeMap(tob::Hero* hero) {
    // The counter stays up for the whole deal. Eight cards beside the chef's take 8 × 0.3 + 0.3 =
    // 2.7 seconds before the first move is accepted.
    ++m_isBusy;
    SetUpHero(CurrentHeroName());
    CardRepository* registry = CardRepository::Instance();
    // A copy of the references is walked, because the waits let other code change the registry
    // meanwhile; a card gone by then reads as null and is skipped. Without a registry the list is
    // empty, so the loop never touches the null pointer.
    std::vector<eng::Ref<Card>> cards = registry ? registry->GetCards() : std::vector<eng::Ref<Card>>{};
    for (const eng::Ref<Card>& ref : cards) {
        if (!ref || ref.Get() == registry->HeroCard()) {
            continue;
        }
        if (_mapInitializer) {
            _mapInitializer->GenerateCard(ref.Get());
        }
        DealOne(ref.Get());
        co_await eng::WaitSeconds{kDealCardSeconds};
    }
    co_await eng::WaitSeconds{kDealSettleSeconds};
    --m_isBusy;
}

// Shows the slots one after another: the first after 2.0 seconds, the third after 2.4. It leaves
// the busy counter alone, so it does not hold up play.
eng::Task MapManager::ShowFoodUI() {
    co_await eng::WaitSeconds{kFoodUIDelaySeconds};
    std::vector<eng::Ref<eng::GameObject>> slots = m_foodUI;
    for (const eng::Ref<eng::GameObject>& slot : slots) {
        if (slot) {
            slot->SetActive(true);
        }
        co_await eng::WaitSeconds{kFoodUISlotSeconds};
    }
}

// Deals like InitializeMap but sets up no chef and does not raise the busy counter; the tutorial
// blocks input through m_isTutorialBusy instead.
eng::Task MapManager::DealCards() {
    CardRepository* registry = CardRepository::Instance();
    std::vector<eng::Ref<Card>> cards = registry ? registry->GetCards() : std::vector<eng::Ref<Card>>{};
    for (const eng::Ref<Card>& ref : cards) {
        if (!ref || ref.Get() == registry->HeroCard()) {
            continue;
        }
        if (_mapInitializer) {
            _mapInitializer->GenerateCard(ref.Get());
        }
        DealOne(ref.Get());
        // The first card dealt is remembered, which also tells a later DealGuestCard that the
        // guest's place is taken.
        if (!m_tutorialCard) {
            m_tutorialCard = ref.Get();
        }
        co_await eng::WaitSeconds{kDealCardSeconds};
    }
}

eng::Task MapManager::DealGuestCard() {
    CardRepository* registry = CardRepository::Instance();
    std::vector<eng::Ref<Card>> cards = registry ? registry->GetCards() : std::vector<eng::Ref<Card>>{};
    for (const eng::Ref<Card>& ref : cards) {
        if (!ref || ref.Get() == registry->HeroCard()) {
            continue;
        }
        // Only the first card becomes a guest, and only while m_tutorialCard is empty. If
        // DealCards has set it already, the whole deal is of ordinary generated cards.
        if (!m_tutorialCard) {
            if (_mapInitializer) {
                _mapInitializer->CreateGuest(ref.Get());
            }
            m_tutorialCard = ref.Get();
        } else if (_mapInitializer) {
            _mapInitializer->GenerateCard(ref.Get());
        }
        DealOne(ref.Get());
        co_await eng::WaitSeconds{kDealCardSeconds};
    }
}

// --- the chef entering a card -----------------------------------------------------------------

eng::Task MapManager::TakeSlotCoroutine(Card* card, std::function<void(Card&)> leave, float leaveSeconds) {
    ++m_isBusy;
    CardRepository* registry = CardRepository::Instance();
    // Both positions are copied now, because the card may be destroyed during the wait below and
    // must not be read after it.
    eng::Vec3 world = card->transform().Position();
    MapPoint map = card->MapPosition;
    // Unregistering comes first, so a press on the leaving card no longer finds it and its slot is
    // free for the chef.
    registry->RemoveCardAtPoint(map);
    leave(*card);
    co_await eng::WaitSeconds{leaveSeconds};
    // The chef's card is looked up again after the wait, and the slide uses only the saved
    // positions.
    if (_movementEngine && registry->HeroCard()) {
        _movementEngine->MoveAndFill(registry->HeroCard(), world, map);
    }
    co_await eng::WaitSeconds{kAfterSlideSeconds};
    --m_isBusy;
    co_await eng::NextFrame{};
}

// Not a coroutine itself: it passes on the task of TakeSlotCoroutine, which takes the callable by
// value and so keeps it alive after this returns. Entering takes 0.1 + 0.5 = 0.6 seconds.
eng::Task MapManager::MoveHeroToCardCoroutine(Card* card) {
    return TakeSlotCoroutine(
        card, [](Card& leaving) { leaving.DestroyCard(); }, kEnterDelaySeconds);
}

// The food is grabbed before the move begins, as the move destroys the card. The chef takes the
// slot even if there was no food to grab.
void MapManager::GetFood(Card* cardTouched) {
    Food* food = cardTouched->GetFood();
    if (food && _combatEngine) {
        eng::Vec3 position =
            food->m_spriteObject ? food->m_spriteObject->transform().Position() : cardTouched->transform().Position();
        _combatEngine->GrabFood(Hero.Get(), food, position);
    }
    StartCoroutine(MoveHeroToCardCoroutine(cardTouched));
}

eng::Task MapManager::SuccessfulServeGuest(Card* cardTouched) {
    ++m_isBusy;
    eng::Ref<Card> card(cardTouched);
    eng::Ref<Guest> guest(cardTouched->GetGuest());
    // Stops the guest's timer before the first wait, so the guest cannot expire while being
    // served.
    cardTouched->HazardRemoveReset();
    // Each combat call starts its effect and returns how long it lasts, so the waits follow the
    // effects one by one.
    co_await eng::WaitSeconds{_combatEngine->SuccessfulGuestServe(Hero.Get(), guest.Get())};
    co_await eng::WaitSeconds{_combatEngine->GuestServeFeedback(Hero.Get(), guest.Get()) +
                              CombatEngine::kServeExtraSeconds};
    co_await eng::WaitSeconds{_combatEngine->GuestServeReward(Hero.Get(), guest.Get())};
    // Health is checked only after the reward step. The early return leaves the counter raised,
    // which is what keeps moves out while the death sequence runs.
    if (!Hero->IsAlive()) {
        StartCoroutine(DeathCoroutine());
        co_return;
    }
    if (m_isTutorial) {
        TutorialGuestServed.Invoke();
    }
    if (card) {
        // The move is started before this sequence lowers the counter; the other way round, the
        // counter could touch 0 in between and let an input in.
        StartCoroutine(HeroGuestServedMoveCoroutine(card.Get(), _combatEngine->IsRecentServeSuccessful()));
    }
    --m_isBusy;
}

eng::Task MapManager::HeroGuestServedMoveCoroutine(Card* card, bool successfulserve) {
    // Runs later, inside TakeSlotCoroutine, so the target is worked out when the guest actually
    // leaves. A good serve without a counter location falls back to a spawn position.
    auto flyAway = [this, successfulserve](Card& leaving) {
        eng::Vec3 target;
        if (successfulserve && _movementEngine && _movementEngine->m_p1GuestUILocation) {
            target = _movementEngine->m_p1GuestUILocation->transform().Position();
        } else if (_movementEngine) {
            target = _movementEngine->GetACardSpawnPosition();
        }
        leaving.DestroyCardFlyShrink(target);
    };
    return TakeSlotCoroutine(card, flyAway, kGuestFlyAwayDelaySeconds);
}

// A fortune cookie is opened where it lies and turns into its reward, so the chef does not move.
// Any other item is collected first and its slot entered afterwards.
void MapManager::ConsumeItem(Card* cardTouched) {
    Item* item = cardTouched->GetItem();
    if (!item) {
        return;
    }
    if (item->Name == kFortuneCookieName) {
        if (eng::Engine* engine = eng::Engine::TryGet()) {
            engine->sound().Play(kCookieSound);
        }
        if (Hero) {
            Hero->FortuneCookieDialogue();
        }
        StartCoroutine(OpenChestCoroutine(cardTouched));
        return;
    }
    StartCoroutine(GrabItemReward(cardTouched, item));
}

eng::Task MapManager::GrabItemReward(Card* card, Item* item) {
    ++m_isBusy;
    eng::Ref<Card> ref(card);
    co_await eng::WaitSeconds{_combatEngine->ItemReward(Hero.Get(), item)};
    // The card may have gone during the reward's wait; then there is no slot to enter and only the
    // counter is lowered.
    if (ref) {
        StartCoroutine(MoveHeroToCardCoroutine(ref.Get()));
    }
    --m_isBusy;
}

// --- hazards, expired guests, cookies, death ----------------------------------------------------

eng::Task MapManager::HazardTouchedCoroutine(Card* hazardCard) {
    ++m_isBusy;
    eng::Ref<Card> card(hazardCard);
    // Unlike the serve, the feedback's length is not used: the wait is a fixed 0.6 seconds, after
    // which a living chef takes the hazard's slot.
    _combatEngine->HazardFeedback(Hero.Get(), hazardCard->GetHazard());
    hazardCard->HazardRemoveReset();
    co_await eng::WaitSeconds{kHazardWaitSeconds};
    if (!Hero->IsAlive()) {
        StartCoroutine(DeathCoroutine());
        co_return;
    }
    if (card) {
        StartCoroutine(MoveHeroToCardCoroutine(card.Get()));
    }
    --m_isBusy;
}

eng::Task MapManager::GuestCardTimerExpiredCoroutine(Card* guestCard) {
    // An expiry is not one of the player's moves and may overlap another sequence, which is why
    // m_isBusy is a count and not a flag.
    ++m_isBusy;
    eng::Ref<Card> card(guestCard);
    Guest* guest = guestCard ? guestCard->GetGuest() : nullptr;
    float wait = 0.0f;
    if (m_isTutorial) {
        wait = _combatEngine->TutorialGuestExpireFeedback(Hero.Get(), guest);
        TutorialGuestTimerExpired.Invoke();
    } else {
        wait = _combatEngine->GuestExpireFeedback(Hero.Get(), guest);
    }
    // The feedback's length is used twice: at 0.5 seconds, this wait is 1.5 and the settling wait
    // below 1.0, so the board is held for 2.5 seconds.
    co_await eng::WaitSeconds{wait + kExpireReactSeconds};
    if (!Hero->IsAlive()) {
        StartCoroutine(DeathCoroutine());
        co_return;
    }
    // In the tutorial the guest's card is left as it is; the listeners of the event decide what
    // follows.
    if (!m_isTutorial && card) {
        card->GuestCardExpired();
    }
    co_await eng::WaitSeconds{wait + kExpireSettleSeconds};
    --m_isBusy;
    co_await eng::NextFrame{};
}

eng::Task MapManager::OpenChestCoroutine(Card* cardTouched) {
    ++m_isBusy;
    eng::Ref<Card> card(cardTouched);
    cardTouched->PlayEffect(Card::kShakeEffect);
    co_await eng::WaitSeconds{kCookieShakeSeconds};
    // The item is fetched again after the shake instead of being kept across the wait, since the
    // card may be gone.
    Item* item = card ? card->GetItem() : nullptr;
    if (item && item->m_spriteObject) {
        if (auto* cookie = item->m_spriteObject->GetComponent<FortuneCookie>()) {
            cookie->BreakCookie();
        }
    }
    co_await eng::WaitSeconds{kCookieBreakSeconds};
    if (card) {
        StartCoroutine(DropLootCoroutine(card.Get()));
    }
    --m_isBusy;
}

eng::Task MapManager::DropLootCoroutine(Card* card) {
    ++m_isBusy;
    eng::Ref<Card> ref(card);
    RewardManager* rewards = RewardManager::Instance();
    // The reward is drawn once, before the card turns, so what happens during the turn cannot
    // change it.
    std::string reward = rewards ? rewards->CalculateFortuneCookieDrop(Hero.Get()) : std::string();
    card->FlipAnimation();
    co_await eng::WaitSeconds{kLootBackSeconds};
    if (ref) {
        // The cookie's object is noted before ResetCard and then handed to the converter along
        // with the reset card.
        eng::GameObject* kept = ref->m_itemObject.Get();
        ref->ResetCard();
        PacingSystem* pacing = PacingSystem::Instance();
        // Level 1 stands in when there is no pacing system. Coins and points depend on the level,
        // while a heart reward is a fixed 1.
        int level = pacing ? pacing->CurrentPacingLevel() : 1;
        if (reward == RewardManager::kHeartReward) {
            _mapInitializer->ConvertCookieToHP(ref.Get(), kept, kHeartRewardAmount);
        } else if (reward == RewardManager::kCoinReward) {
            _mapInitializer->ConvertCookieToCoin(ref.Get(), kept, rewards->CalculateFortuneCoinAmount(level));
        } else if (reward == RewardManager::kPointsReward) {
            _mapInitializer->ConvertCookieToPoints(ref.Get(), kept, rewards->CalculateFortunePointAmount(level));
        }
    }
    co_await eng::WaitSeconds{kLootSettleSeconds};
    --m_isBusy;
    co_await eng::NextFrame{};
}

eng::Task MapManager::DeathCoroutine() {
    // More than one sequence can find the chef dead. The first caller sets the flag and clears the
    // board; later ones wait briefly and end, so the results open once.
    if (_deathAlready) {
        co_await eng::WaitSeconds{kSecondDeathWaitSeconds};
        co_return;
    }
    _deathAlready = true;
    co_await eng::WaitSeconds{kDeathStartSeconds};
    CardRepository* registry = CardRepository::Instance();
    std::vector<eng::Ref<Card>> cards = registry ? registry->GetCards() : std::vector<eng::Ref<Card>>{};
    // The chef's card is not skipped here, unlike in the deals. The jumps overlap, with a new one
    // each 0.1 seconds: nine cards take 1.0 + 0.9 + 0.6 = 2.5 seconds up to the results.
    for (const eng::Ref<Card>& card : cards) {
        if (!card) {
            continue;
        }
        // Stops the timers so that no guest expires while the board is being cleared.
        if (card->GetEntity() == ActiveEntity::Guest || card->GetEntity() == ActiveEntity::Hazard) {
            card->HazardRemoveReset();
        }
        eng::Vec3 target = _movementEngine ? _movementEngine->GetACardSpawnPosition() : eng::Vec3{};
        // Off the board for good: hidden once it lands outside the view.
        eng::Ref<eng::GameObject> object(&card->gameObject());
        // The callback holds its own reference, because the jump of 0.5 seconds outlasts this loop
        // step and the card may be gone when it lands.
        eng::tween::Jump(card->transform(), target, kDeathJumpPower, kDeathJumps, kDeathJumpSeconds)
            .OnComplete([object]() {
                if (object) {
                    object->SetActive(false);
                }
            });
        co_await eng::WaitSeconds{kDeathCardSeconds};
    }
    // These 0.6 seconds outlast the last card's jump, so the board is empty before the results
    // appear.
    co_await eng::WaitSeconds{kDeathEndSeconds};
    ResultsScreen();
}

void MapManager::ResultsScreen() {
    // The tutorial's board is dealt so that the chef cannot fall; should it happen all the same,
    // the lessons end on the menu rather than in a run's results, which would write the profile.
    if (m_isTutorial) {
        eng::Log::Warning("MapManager: the chef fell in the tutorial; back to the menu");
        eng::Engine::Get().screens().ChangeWithFade(kMenuScreen, kLeaveTutorialFadeSeconds, eng::Color::Black());
        return;
    }
    // The result is filled in completely before EndRun receives it. A missing manager leaves its
    // field as Result starts it.
    Replay::Result result;
    result.points = Hero ? Hero->m_points : 0;
    result.moves = m_movesTaken;
    if (RewardManager* rewards = RewardManager::Instance()) {
        rewards->SetPlayer1CurrentScore(result.points);
        result.guests = rewards->Player1ServedGuests();
    }
    if (CoinManager* coins = CoinManager::Instance()) {
        result.coins = coins->Coins;
    }
    RunSession::Get().EndRun(result);
    OpenPopup(kResultsPopup, nullptr, true);
}

}  // namespace tob
