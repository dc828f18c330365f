#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace eng {
class ObjectPool;
}

namespace tob {

class BaseEngine;

struct HeroData;
class SelectCard;

// The chef carousel of the "Hub" screen: a row of cards, one per slot, one of which is the
// selected slot. Left brings the next chef into the selected slot (the cards slide left and the
// leftmost one wraps round to the right end with the chef that now belongs there), right the
// previous one. Presses are never blocked while cards slide: each one updates the slots at once
// and starts new slides. It always starts with the first chef in the selected slot. Swipes and
// the arrow keys move it too; Escape goes back to the menu.
class SelectCardManager : public eng::Component {
public:
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kSelectFadeSeconds = 1.0f;
    static constexpr float kBackFadeSeconds = 1.0f;
    // A horizontal drag of at least this many canvas units is a swipe.
    static constexpr float kDefaultSwipeDistance = 120.0f;
    // The cards beside the selected one are dimmed to this opacity and take no presses.
    static constexpr float kDefaultSideCardAlpha = 0.6f;
    // Spent coins rise from just under the coin display.
    static inline const eng::Vec3 kCoinPopupOffset{0, -80, 0};
    // The amount spent sinks from under the coin total: rising would cross the total itself.
    static constexpr float kCoinPopupRise = -60.0f;
    // How long a spent-coin text is lent out: as long as it rises.
    static constexpr float kCoinPopupSeconds = 1.0f;
    static constexpr const char* kMoveSound = "NextCharacter";
    static constexpr const char* kCoinSound = "Coin";
    static constexpr const char* kGameScreen = "Game";
    static constexpr const char* kMenuScreen = "Menu";
    static constexpr const char* kBadSelectedSlotLine =
        "ERROR: your selected position index exceeds the length of the card transform position array";

    // Set in the screen.
    eng::Template m_cardTemplate;
    std::vector<eng::Ref<eng::GameObject>> m_cardItems;
    std::vector<eng::Ref<eng::GameObject>> m_positionPoints;
    std::vector<int> m_characterIndexTracker;
    int m_selectPositionIndex = 0;
    eng::Ref<eng::GameObject> m_selectedCard;
    eng::Ref<eng::GameObject> m_portraitHolderObject;
    int m_maxCharactersAvailable = 0;
    std::vector<eng::Ref<eng::GameObject>> m_characterPortraitObjects;
    std::vector<std::shared_ptr<const HeroData>> m_heroData;
    eng::Ref<eng::ObjectPool> m_coinObjectPool;
    eng::Ref<eng::GameObject> m_coinField;
    // Tuning of the screen.
    float m_moveSeconds = kMoveSeconds;
    float m_swipeDistance = kDefaultSwipeDistance;
    float m_sideCardAlpha = kDefaultSideCardAlpha;
    eng::Vec2 m_portraitSize{420, 420};
    // The popups opened over the carousel (the leaderboards); while one is open the carousel
    // takes no keys or swipes, and Escape closes the top popup.
    eng::Ref<BaseEngine> m_popups;

    // Buttons of the screen.
    void SelectLeftButtonPressed();
    void SelectRightButtonPressed();
    // Stores the chef of the selected slot as the one in use and starts a run; a locked chef
    // cannot be chosen.
    void Select();
    void GoToMenu();
    // The floating "-amount" that rises from the coin display.
    void CoinSpentPopup(int amount);

    // The chef shown in the selected slot (an index into m_heroData), or -1 when there is none.
    int SelectedCharacter() const;
    SelectCard* SelectedCard() const;
    // The chef names of the slots, left to right, joined by ",".
    std::string SlotNames() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void InitializeSelection();
    // Which chef each slot shows, given the chef of the selected slot. False (and the error
    // line) when the selected slot is not one of the slots.
    bool InitializePrecedentPositionArray(int selectedPositionIndexNumber);
    void InitializeCharacterSelectPortraits();
    void SetupCardInfo(eng::GameObject* cardObject, int index);
    eng::Task MoveCardsLeft(float waitTime);
    eng::Task MoveCardsRight(float waitTime);
    // Slides every card by one slot (-1 left, +1 right); the card pushed off an end wraps round.
    void ShiftCards(int step, float waitTime);
    void FocusSelectedCard(float seconds);
    void ReadSwipe();

    bool m_swipeTracking = false;
    eng::Vec2 m_swipeStart;
    eng::Vec2 m_swipeLast;
};

}  // namespace tob
