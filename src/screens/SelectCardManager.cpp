/*
 * Runs a carousel in which a fixed row of slots shows a longer, circular list of chefs.
 * m_characterIndexTracker holds the chef index for each slot, each card's m_currentIndex holds its
 * slot, and the slot m_selectPositionIndex is the selected one. A move first rewrites the tracker
 * around the new chef, then shifts the cards by one slot; the card pushed off one end reappears at
 * the other with the chef the tracker now gives that slot. Update turns keys and swipes into the
 * same calls the buttons make. Select stores the chosen chef in the profile before leaving for the
 * game.
 */
#include "screens/SelectCardManager.h"

#include "ui/BaseEngine.h"

#include "data/CoinManager.h"
#include "data/HeroData.h"
#include "data/HeroRepository.h"
#include "data/UserSettingsRepository.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Text.h"
#include "screens/MetaWidgets.h"
#include "screens/SelectCard.h"
#include "ui/FloatingText.h"

namespace tob {

namespace {

// Lies outside the valid chef indices, which start at 0.
constexpr int kNoCharacter = -1;
constexpr int kStepLeft = -1;
constexpr int kStepRight = 1;

SelectCard* CardOf(const eng::Ref<eng::GameObject>& object) {
    return object ? object->GetComponent<SelectCard>() : nullptr;
}

}  // namespace

void SelectCardManager::Awake() {
    if (m_coinField) {
        if (auto* text = m_coinField->GetComponent<eng::Text>()) {
            // Hands the coin manager a binding to this screen's coin text.
            CoinManager::Instance()->_coinText = TextBinding::For(*text);
        }
    }
    InitializeSelection();
}

void SelectCardManager::InitializeSelection() {
    HeroRepository* heroes = HeroRepository::Instance();
    if (heroes) {
        // The position in this list is the chef index used throughout, and Select passes it back
        // to the repository as a precedence, so the order must not be changed here.
        m_heroData = heroes->GetHeroesByPrecedence();
    }
    m_maxCharactersAvailable = static_cast<int>(m_heroData.size());
    const int slots = static_cast<int>(m_positionPoints.size());
    m_characterIndexTracker.assign(m_positionPoints.size(), 0);
    // With no chefs SelectedCharacter returns kNoCharacter, so later moves and Select do nothing.
    if (m_maxCharactersAvailable == 0) {
        eng::Log::Error("SelectCardManager: there are no chefs to show; the carousel stays empty");
        return;
    }
    if (m_maxCharactersAvailable < slots) {
        eng::Log::Warning("SelectCardManager: " + std::to_string(m_maxCharactersAvailable) + " chefs for " +
                          std::to_string(slots) + " slots; a chef shown twice has its portrait on one card only");
    }
    if (!m_cardTemplate) {
        eng::Log::Error("SelectCardManager: no card template is set; the carousel stays empty");
        return;
    }
    // False when the selected slot is out of range. The cards are still made, but none becomes the
    // selected card.
    const bool placed = InitializePrecedentPositionArray(0);
    // Must come before the loop, where each card takes its chef's portrait from this list.
    InitializeCharacterSelectPortraits();
    for (int i = 0; i < slots; ++i) {
        eng::GameObject* cardObject = scene().Instantiate(m_cardTemplate, &transform(), false);
        if (!cardObject) {
            continue;
        }
        if (m_positionPoints[static_cast<size_t>(i)]) {
            cardObject->transform().localPosition = m_positionPoints[static_cast<size_t>(i)]->transform().localPosition;
        }
        SelectCard* card = cardObject->GetComponent<SelectCard>();
        if (!card) {
            eng::Log::Error("SelectCardManager: the card template has no SelectCard");
            continue;
        }
        const int chef = m_characterIndexTracker[static_cast<size_t>(i)];
        card->m_selectCardManager = this;
        card->m_currentIndex = i;
        card->SetupCardData(m_heroData[static_cast<size_t>(chef)]);
        card->InitializeCardCharacterPortrait(m_characterPortraitObjects[static_cast<size_t>(chef)].Get());
        m_cardItems.emplace_back(cardObject);
        if (placed && i == m_selectPositionIndex) {
            m_selectedCard = cardObject;
        }
    }
    // Zero seconds sets the opacities at once, so the screen opens without a fade.
    FocusSelectedCard(0);
}

// Puts the given chef in the selected slot and counts outwards from it, wrapping at both ends.
// With 6 chefs, 5 slots, selected slot 2 and chef 0 the tracker becomes 4, 5, 0, 1, 2. The chef
// index itself is not checked. Only the tracker changes; the cards are moved separately.
bool SelectCardManager::InitializePrecedentPositionArray(int selectedPositionIndexNumber) {
    const int slots = static_cast<int>(m_characterIndexTracker.size());
    const int s = m_selectPositionIndex;
    if (s >= slots || s < 0) {
        eng::Log::Error(kBadSelectedSlotLine);
        return false;
    }
    const int chefs = m_maxCharactersAvailable;
    if (chefs <= 0) {
        return false;
    }
    auto at = [this](int slot) -> int& { return m_characterIndexTracker[static_cast<size_t>(slot)]; };
    at(s) = selectedPositionIndexNumber;
    for (int i = s + 1; i < slots; ++i) {
        at(i) = (at(i - 1) + 1) % chefs;
    }
    for (int i = s - 1; i >= 0; --i) {
        // Adding chefs before the remainder keeps it from going negative: before chef 0 comes (0 -
        // 1 + 6) % 6 = 5.
        at(i) = (at(i + 1) - 1 + chefs) % chefs;
    }
    return true;
}

// Makes one hidden portrait per chef, in the order of m_heroData, so one chef index serves both
// lists. Cards borrow these objects and give them back.
void SelectCardManager::InitializeCharacterSelectPortraits() {
    eng::Transform* holder = m_portraitHolderObject ? &m_portraitHolderObject->transform() : &transform();
    m_characterPortraitObjects.clear();
    for (const auto& hero : m_heroData) {
        eng::GameObject* portrait = meta_ui::MakePortrait(scene(), hero->sprite, holder, m_portraitSize);
        portrait->transform().localPosition = {0, 0, 0};
        portrait->SetActive(false);
        m_characterPortraitObjects.emplace_back(portrait);
    }
}

// Gives a card the chef the tracker holds for the slot, so the tracker must be up to date. The
// index is not checked.
void SelectCardManager::SetupCardInfo(eng::GameObject* cardObject, int index) {
    SelectCard* card = cardObject ? cardObject->GetComponent<SelectCard>() : nullptr;
    if (!card) {
        return;
    }
    const int chef = m_characterIndexTracker[static_cast<size_t>(index)];
    card->m_currentIndex = index;
    // Has to run before the two calls below: it returns the old portrait and resets the card,
    // which would wipe the new chef if it came after.
    card->DeactivateCardCharacterPortrait(m_portraitHolderObject.Get());
    card->InitializeCardCharacterPortrait(m_characterPortraitObjects[static_cast<size_t>(chef)].Get());
    card->SetupCardData(m_heroData[static_cast<size_t>(chef)]);
}

// The selection is a fixed slot; what changes is the chef the tracker places there.
int SelectCardManager::SelectedCharacter() const {
    const int s = m_selectPositionIndex;
    if (s < 0 || s >= static_cast<int>(m_characterIndexTracker.size()) || m_maxCharactersAvailable == 0) {
        return kNoCharacter;
    }
    return m_characterIndexTracker[static_cast<size_t>(s)];
}

SelectCard* SelectCardManager::SelectedCard() const {
    return CardOf(m_selectedCard);
}

// Lists the names in slot order, whatever the order of m_cardItems. A slot without a chef keeps
// its place as an empty name, as in "A,,C".
std::string SelectCardManager::SlotNames() const {
    std::vector<std::string> names(m_positionPoints.size());
    for (const eng::Ref<eng::GameObject>& object : m_cardItems) {
        SelectCard* card = CardOf(object);
        if (card && card->m_currentHeroData && card->m_currentIndex >= 0 &&
            card->m_currentIndex < static_cast<int>(names.size())) {
            names[static_cast<size_t>(card->m_currentIndex)] = card->m_currentHeroData->name;
        }
    }
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        joined += (i == 0 ? "" : ",") + names[i];
    }
    return joined;
}

void SelectCardManager::SelectLeftButtonPressed() {
    eng::Engine::Get().sound().Play(kMoveSound);
    StartCoroutine(MoveCardsLeft(m_moveSeconds));
}

void SelectCardManager::SelectRightButtonPressed() {
    eng::Engine::Get().sound().Play(kMoveSound);
    StartCoroutine(MoveCardsRight(m_moveSeconds));
}

// Cards going left bring in the next chef from the right. With 6 chefs, chef 5 is followed by chef
// 0.
eng::Task SelectCardManager::MoveCardsLeft(float waitTime) {
    const int current = SelectedCharacter();
    const int next = current + 1 >= m_maxCharactersAvailable ? 0 : current + 1;
    if (current == kNoCharacter || !InitializePrecedentPositionArray(next)) {
        InitializePrecedentPositionArray(0);
        co_return;
    }
    ShiftCards(kStepLeft, waitTime);
    // Nothing follows this wait, and it does not hold off another move: a second press during the
    // slide starts from the slots already assigned.
    co_await eng::WaitSeconds{waitTime};
}

eng::Task SelectCardManager::MoveCardsRight(float waitTime) {
    const int current = SelectedCharacter();
    // The mirror of MoveCardsLeft: with 6 chefs, chef 0 is preceded by chef 5.
    const int previous = current - 1 < 0 ? m_maxCharactersAvailable - 1 : current - 1;
    if (current == kNoCharacter || !InitializePrecedentPositionArray(previous)) {
        InitializePrecedentPositionArray(0);
        co_return;
    }
    ShiftCards(kStepRight, waitTime);
    co_await eng::WaitSeconds{waitTime};
}

// Expects the tracker to be rewritten already. Going left, a tracker of 4, 5, 0, 1, 2 has become
// 5, 0, 1, 2, 3: the card in slot 1 carries chef 5 to slot 0 and needs no new data, while the card
// from slot 0 wraps to slot 4 and is given chef 3.
void SelectCardManager::ShiftCards(int step, float waitTime) {
    const int slots = static_cast<int>(m_positionPoints.size());
    auto pointOf = [this](int slot) {
        const eng::Ref<eng::GameObject>& point = m_positionPoints[static_cast<size_t>(slot)];
        return point ? point->transform().localPosition : eng::Vec3{0, 0, 0};
    };
    for (const eng::Ref<eng::GameObject>& object : m_cardItems) {
        SelectCard* card = CardOf(object);
        if (!card) {
            continue;
        }
        int slot = card->m_currentIndex + step;
        if (slot < 0 || slot > slots - 1) {
            // A card leaving on the left comes back in the last slot, one leaving on the right in
            // the first.
            slot = step < 0 ? slots - 1 : 0;
            SetupCardInfo(object.Get(), slot);
            // Placed at once, so the wrapped card does not slide across the whole row.
            card->MoveTo(pointOf(slot), 0);
        } else {
            card->MoveTo(pointOf(slot), waitTime);
            // The slot is updated when the slide starts, not when it ends, which lets another move
            // begin before this one has finished.
            card->m_currentIndex = slot;
        }
        if (slot == m_selectPositionIndex) {
            m_selectedCard = object;
        }
    }
    FocusSelectedCard(waitTime);
}

void SelectCardManager::FocusSelectedCard(float seconds) {
    for (const eng::Ref<eng::GameObject>& object : m_cardItems) {
        if (SelectCard* card = CardOf(object)) {
            // Only the selected card takes presses; the others are dimmed to m_sideCardAlpha.
            const bool selected = object == m_selectedCard;
            card->SetFocus(selected, selected ? 1.0f : m_sideCardAlpha, seconds);
        }
    }
    // The selected card lies over its neighbours.
    if (m_selectedCard) {
        m_selectedCard->transform().SetAsLastSibling();
    }
}

void SelectCardManager::Select() {
    const int chef = SelectedCharacter();
    if (chef == kNoCharacter) {
        return;
    }
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    const std::string& name = m_heroData[static_cast<size_t>(chef)]->name;
    // A locked chef cannot be taken into the game; the press is ignored without a sound or
    // message.
    if (!profile || profile->GetUpgradesForHero(name) < HeroUpgrades::kOwnedLevel) {
        return;
    }
    std::optional<HeroData> hero = HeroRepository::Instance()->GetHeroWithUpgradesByPrecedence(chef);
    // Falls back to the listed name if the repository returns no record. It is set before Save so
    // that the choice is part of what is saved.
    profile->UserData.currentHero = hero ? hero->name : name;
    profile->Save();
    eng::Engine::Get().screens().ChangeWithFade(kGameScreen, kSelectFadeSeconds, eng::Color::Black());
}

void SelectCardManager::GoToMenu() {
    eng::Engine::Get().screens().ChangeWithFade(kMenuScreen, kBackFadeSeconds, eng::Color::Black());
}

void SelectCardManager::CoinSpentPopup(int amount) {
    if (!m_coinObjectPool || !m_coinField) {
        return;
    }
    eng::GameObject* popup = m_coinObjectPool->Spawn(m_coinField->transform().Position());
    if (!popup) {
        return;
    }
    // Parented to the coin field first, so that the offset below is measured from the field.
    popup->transform().SetParent(&m_coinField->transform(), false);
    popup->transform().localPosition = kCoinPopupOffset;
    if (auto* text = popup->GetComponent<eng::Text>()) {
        // A price of 50 reads "-50".
        text->text = "-" + std::to_string(amount);
    }
    if (auto* floating = popup->GetComponent<FloatingText>()) {
        floating->Rise(kCoinPopupRise);
    }
    eng::Engine::Get().sound().Play(kCoinSound);
}

void SelectCardManager::Update() {
    // Once a screen change is fading, no key or swipe may start a second one or move the cards.
    if (eng::Engine::Get().screens().IsFading()) {
        return;
    }
    eng::Input& input = eng::Engine::Get().input();
    if (m_popups && m_popups->PopupCount() > 0) {
        // Forgets a drag begun before the popup opened, so that letting go afterwards does not
        // move the cards.
        m_swipeTracking = false;
        if (input.GetKeyDown(eng::Key::Escape)) {
            m_popups->CloseCurrentPopup();
        }
        return;
    }
    // At most one key acts per frame, and Left wins if several go down together.
    if (input.GetKeyDown(eng::Key::Left)) {
        SelectLeftButtonPressed();
    } else if (input.GetKeyDown(eng::Key::Right)) {
        SelectRightButtonPressed();
    } else if (input.GetKeyDown(eng::Key::Return)) {
        Select();
    } else if (input.GetKeyDown(eng::Key::Escape)) {
        GoToMenu();
    }
    ReadSwipe();
}

// One finger (or, without one, the mouse) is followed from where it went down to where it lets
// go; a mostly horizontal drag long enough moves the cards the way the finger went.
void SelectCardManager::ReadSwipe() {
    eng::Input& input = eng::Engine::Get().input();
    const eng::CanvasMetrics& metrics = eng::Canvas::CurrentMetrics();
    bool ended = false;
    if (input.TouchCount() > 0) {
        const eng::Touch touch = input.GetTouch(0);
        // Converted to canvas units, the units in which the drag is later compared with
        // m_swipeDistance.
        const eng::Vec2 point = eng::ScreenToCanvas(touch.position, metrics);
        if (touch.phase == eng::TouchPhase::Began) {
            m_swipeTracking = true;
            m_swipeStart = point;
        }
        m_swipeLast = point;
        ended = touch.phase == eng::TouchPhase::Ended;
    } else if (input.GetMouseButtonDown(0)) {
        m_swipeTracking = true;
        m_swipeStart = eng::ScreenToCanvas(input.MousePosition(), metrics);
        m_swipeLast = m_swipeStart;
    } else if (m_swipeTracking) {
        m_swipeLast = eng::ScreenToCanvas(input.MousePosition(), metrics);
        ended = !input.GetMouseButton(0);
    }
    // Nothing moves until the release, so one drag moves the cards by one slot however long it is.
    if (!m_swipeTracking || !ended) {
        return;
    }
    m_swipeTracking = false;
    const eng::Vec2 drag = m_swipeLast - m_swipeStart;
    // With a distance of 100, a drag of (-120, 30) counts; (-80, 10) is too short and (-120, 150)
    // is more vertical than horizontal.
    if (std::fabs(drag.x) < m_swipeDistance || std::fabs(drag.x) < std::fabs(drag.y)) {
        return;
    }
    if (drag.x < 0) {
        SelectLeftButtonPressed();
    } else {
        SelectRightButtonPressed();
    }
}

}  // namespace tob
