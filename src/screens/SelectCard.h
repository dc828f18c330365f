#pragma once

#include <memory>
#include <string>

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

namespace tob {

struct HeroData;
class CharacterStatDisplay;
class SelectCardManager;

// One chef card of the carousel. It shows the chef's name, level, health and stats, and either the
// locked look with the unlock price or the owned look with the next upgrade's price; its buttons
// pay for the unlock or the upgrade (saved before the card flips) and choose the chef. A card is
// never remade: the carousel hands it another chef when it wraps round.
class SelectCard : public eng::Component {
public:
    // The shake of a card the player cannot pay for.
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 20.0f;
    static constexpr int kShakeVibrato = 200;
    static constexpr float kShakeRandomness = 90.0f;
    // The flip after a payment.
    static inline const eng::Vec3 kFlipPunch{0, 180, 0};
    static constexpr float kFlipSeconds = 0.8f;
    static constexpr int kFlipVibrato = 10;
    static constexpr float kFlipElasticity = 1.0f;
    static constexpr float kFlipBackShowsAfter = 0.1f;
    static constexpr float kFlipBackHidesAfter = 0.4f;
    static constexpr float kFlipSettleSeconds = 0.3f;

    static constexpr const char* kNotEnoughCoinsSound = "NOGO";
    static constexpr const char* kPurchaseSound = "PurchaseItem";

    eng::Ref<eng::GameObject> m_upgradeObject;
    eng::Ref<eng::Text> m_upgradeCost;
    // Shown in the upgrade button's place once the chef is at the top level.
    eng::Ref<eng::GameObject> m_maxObject;
    // What the chef does (the record's description).
    eng::Ref<eng::Text> m_abilityText;
    eng::Ref<eng::GameObject> m_testBack;
    eng::Ref<eng::GameObject> m_lockedObjectContainer;
    eng::Ref<eng::GameObject> m_unlockedObjectContainer;
    eng::Ref<eng::Text> m_unlockAmountText;
    eng::Ref<eng::GameObject> m_PortraitContainer;
    eng::Ref<eng::GameObject> m_portraitObject;
    eng::Ref<eng::Text> m_nameText;
    eng::Ref<eng::Text> m_levelText;
    eng::Ref<eng::Text> m_hpText;
    eng::Ref<CharacterStatDisplay> m_statDisplay;
    int m_currentIndex = 0;
    // The stored record shown (null while the card shows nobody).
    std::shared_ptr<const HeroData> m_currentHeroData;
    eng::Ref<SelectCardManager> m_selectCardManager;

    // Buttons of the card.
    void UnlockCharacter();
    void UpgradeCharacter();
    void SelectButtonClicked();

    // Used by the carousel.
    void SetupCardData(std::shared_ptr<const HeroData> heroData);
    void InitializeCardCharacterPortrait(eng::GameObject* portraitObject);
    void DeactivateCardCharacterPortrait(eng::GameObject* portraitParentObject);
    // Slides the card to a point of the carousel, or puts it there at once (seconds 0). A slide
    // or shake still running is stopped first, so the card always ends on the point.
    void MoveTo(eng::Vec3 localPosition, float seconds);
    // Whether the card takes presses and how opaque it is (the carousel dims the cards beside
    // the selected one).
    void SetFocus(bool focused, float alpha, float seconds);

    // What the card shows, as a player reads it.
    bool IsLocked() const;
    std::string ShownPrice() const;

protected:
    void Awake() override;

private:
    // Hides both looks and forgets the chef; stops a flip that was running.
    void ResetCard();
    void Shake();
    void PaidFor(int price);
    eng::Task FlipCoroutine();

    eng::TweenHandle m_moveTween;
    eng::TweenHandle m_shakeTween;
    eng::TweenHandle m_fadeTween;
    eng::TweenHandle m_flipTween;
};

}  // namespace tob
