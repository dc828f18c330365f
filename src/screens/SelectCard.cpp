/*
 * Fills one card from a chef's record and the level held in the profile, and takes the payments
 * for unlocking and upgrading. Levels count from 0 in the profile and from 1 on the card, and a
 * negative level means locked. A purchase checks the level and the coins, pays, changes the
 * profile and starts the flip, which calls SetupCardData again to show the new level. The manager
 * drives the rest: it lends the card a portrait, slides it between slots and fades it. Each kind
 * of motion has its own tween handle, so it can be stopped without touching the others.
 */
#include "screens/SelectCard.h"

#include "data/CoinManager.h"
#include "data/HeroData.h"
#include "data/UserSettingsRepository.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "screens/CharacterStatDisplay.h"
#include "screens/SelectCardManager.h"

namespace tob {

namespace {

constexpr int kFirstLevel = 0;
constexpr int kShownLevelOffset = 1;

// Both helpers accept an unset reference, so a card may lack some of its parts.
void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

// Without a profile the chef counts as locked.
int ProfileLevel(const std::string& name) {
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    return profile ? profile->GetUpgradesForHero(name) : HeroUpgrades::kLockedLevel;
}

int ProfileCoins() {
    CoinManager* coins = CoinManager::Instance();
    return coins ? coins->GetUserDataCoins() : 0;
}

}  // namespace

void SelectCard::Awake() {
    ResetCard();
}

// Stopping the coroutine also stops it from hiding m_testBack later, so that has to be done here.
void SelectCard::ResetCard() {
    StopAllCoroutines();
    SetActive(m_testBack, false);
    SetActive(m_lockedObjectContainer, false);
    SetActive(m_unlockedObjectContainer, false);
    m_currentHeroData.reset();
}

// A null record clears the chef and leaves the texts and looks as they were; ResetCard is what
// hides them.
void SelectCard::SetupCardData(std::shared_ptr<const HeroData> heroData) {
    m_currentHeroData = std::move(heroData);
    if (!m_currentHeroData) {
        return;
    }
    const HeroData& hero = *m_currentHeroData;
    SetText(m_nameText, hero.name);
    SetText(m_abilityText, hero.description);
    int level = ProfileLevel(hero.name);
    if (level < kFirstLevel) {
        SetText(m_levelText, std::to_string(kFirstLevel + kShownLevelOffset));
        SetActive(m_unlockedObjectContainer, false);
        SetActive(m_lockedObjectContainer, true);
        // A locked chef shows only the silhouette of the locked look.
        SetActive(m_PortraitContainer, false);
        SetText(m_unlockAmountText, std::to_string(hero.upgradeCosts[kFirstLevel]));
        // A locked chef's level is negative, so it is raised to 0 before it indexes the stat
        // arrays below. The card then shows the stats the chef would start with.
        level = kFirstLevel;
    } else {
        SetActive(m_lockedObjectContainer, false);
        SetActive(m_unlockedObjectContainer, true);
        SetActive(m_PortraitContainer, true);
        SetText(m_levelText, std::to_string(level + kShownLevelOffset));
        // The last entry of upgradeCosts marks the top level: with five entries, level 3 can still
        // be upgraded and level 4 shows m_maxObject.
        const bool canUpgrade = level + 1 < static_cast<int>(hero.upgradeCosts.size());
        SetActive(m_upgradeObject, canUpgrade);
        SetActive(m_maxObject, !canUpgrade);
        if (canUpgrade) {
            // Uses the same index as UpgradeCharacter, so the price shown is the price charged.
            SetText(m_upgradeCost, std::to_string(hero.upgradeCosts[level]));
        }
    }
    if (m_statDisplay) {
        m_statDisplay->SetCharisma(hero.Charisma[level]);
        m_statDisplay->SetFortune(hero.Fortune[level]);
        m_statDisplay->SetLuck(hero.Luck[level]);
    }
    // Each level adds one health point: a base of 3 at level 2 shows 5.
    SetText(m_hpText, std::to_string(hero.health + level));
}

// The portrait is moved here, not copied, so taking it removes it from whichever card or holder
// had it. Null leaves the card without a portrait.
void SelectCard::InitializeCardCharacterPortrait(eng::GameObject* portraitObject) {
    m_portraitObject = portraitObject;
    if (!portraitObject) {
        return;
    }
    eng::Transform* container = m_PortraitContainer ? &m_PortraitContainer->transform() : &transform();
    portraitObject->transform().SetParent(container, false);
    portraitObject->transform().localPosition = {0, 0, 0};
    portraitObject->SetActive(true);
}

void SelectCard::DeactivateCardCharacterPortrait(eng::GameObject* portraitParentObject) {
    if (eng::GameObject* portrait = m_portraitObject.Get()) {
        // Only a portrait still on this card goes back; one another card has taken stays there.
        if (portrait->transform().Parent() ==
            (m_PortraitContainer ? &m_PortraitContainer->transform() : &transform())) {
            portrait->transform().SetParent(portraitParentObject ? &portraitParentObject->transform() : nullptr, false);
            portrait->transform().localPosition = {0, 0, 0};
            portrait->SetActive(false);
        }
    }
    m_portraitObject.Reset();
    // Comes last because it also forgets the chef; the caller has to set the card up again before
    // it shows anybody.
    ResetCard();
}

void SelectCard::UnlockCharacter() {
    if (!m_currentHeroData || ProfileLevel(m_currentHeroData->name) >= kFirstLevel) {
        return;
    }
    const int price = m_currentHeroData->upgradeCosts[kFirstLevel];
    // Having exactly the price is enough. A missing coin manager counts as 0 coins, so any price
    // above 0 is refused here before PaidFor needs the manager.
    if (ProfileCoins() < price) {
        Shake();
        return;
    }
    PaidFor(price);
    UserSettingsRepository::Instance()->Unlock(m_currentHeroData->name);
    if (m_selectCardManager) {
        m_selectCardManager->CoinSpentPopup(price);
    }
    StartCoroutine(FlipCoroutine());
}

void SelectCard::UpgradeCharacter() {
    if (!m_currentHeroData) {
        return;
    }
    const int level = ProfileLevel(m_currentHeroData->name);
    // A locked chef is unlocked, not upgraded; a chef at its last level has nothing to buy.
    if (level < kFirstLevel || level + 1 >= static_cast<int>(m_currentHeroData->upgradeCosts.size())) {
        return;
    }
    const int price = m_currentHeroData->upgradeCosts[level];
    if (ProfileCoins() < price) {
        Shake();
        return;
    }
    PaidFor(price);
    UserSettingsRepository::Instance()->Upgrade(m_currentHeroData->name);
    if (m_selectCardManager) {
        m_selectCardManager->CoinSpentPopup(price);
    }
    StartCoroutine(FlipCoroutine());
}

void SelectCard::SelectButtonClicked() {
    if (m_selectCardManager) {
        m_selectCardManager->Select();
    }
}

// Does not check the balance: callers must have compared it with the price first. The price is
// negated because ModifyUserCoins is given the change, not the new total.
void SelectCard::PaidFor(int price) {
    eng::Engine::Get().sound().Play(kPurchaseSound);
    CoinManager::Instance()->ModifyUserCoins(-price);
}

void SelectCard::Shake() {
    // The shake comes back to where it began, so the card must be standing on its slot.
    m_moveTween.Kill(true);
    // Finishing an earlier shake first keeps quick repeated presses from starting a new shake at a
    // displaced position.
    m_shakeTween.Kill(true);
    m_shakeTween = eng::tween::ShakePosition(transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                             kShakeRandomness, false, true);
    eng::Engine::Get().sound().Play(kNotEnoughCoinsSound);
}

// The payment is saved before the flip starts; halfway round the card shows the chef's new
// level. A flip that is still turning is finished first, so the card always ends face on.
eng::Task SelectCard::FlipCoroutine() {
    m_flipTween.Kill(true);
    m_flipTween = eng::tween::PunchRotation(transform(), kFlipPunch, kFlipSeconds, kFlipVibrato, kFlipElasticity);
    // The three waits add up to the length of the turn: 0.1 + 0.4 + 0.3 = 0.8 seconds. The texts
    // change while m_testBack is active.
    co_await eng::WaitSeconds{kFlipBackShowsAfter};
    SetActive(m_testBack, true);
    // The same chef is passed again so that the level is read afresh from the profile.
    SetupCardData(m_currentHeroData);
    co_await eng::WaitSeconds{kFlipBackHidesAfter};
    SetActive(m_testBack, false);
    co_await eng::WaitSeconds{kFlipSettleSeconds};
}

// Running tweens are dropped where they stand, not finished as in Shake, because the card is about
// to get a new position anyway; a new slide starts from wherever the card is now.
void SelectCard::MoveTo(eng::Vec3 localPosition, float seconds) {
    m_shakeTween.Kill(false);
    m_moveTween.Kill(false);
    if (seconds <= 0) {
        transform().localPosition = localPosition;
        return;
    }
    m_moveTween = eng::tween::LocalMove(transform(), localPosition, seconds);
}

void SelectCard::SetFocus(bool focused, float alpha, float seconds) {
    auto* group = GetComponent<eng::CanvasGroup>();
    if (!group) {
        return;
    }
    // Takes effect at once, even when the fade takes time, so a card losing focus stops taking
    // presses before it has dimmed.
    group->interactable = focused;
    m_fadeTween.Kill(false);
    if (seconds <= 0) {
        group->alpha = alpha;
        return;
    }
    // The fade can outlast the card, so the lambdas hold a Ref and test it at each use instead of
    // keeping the raw pointer.
    eng::Ref<eng::CanvasGroup> target(group);
    m_fadeTween = eng::tween::To(
        group->LifeToken(), [target] { return target ? target->alpha : 0.0f; },
        [target](float value) {
            if (target) {
                target->alpha = value;
            }
        },
        alpha, seconds);
}

// Reads the look on the card, not the profile: after an unlock is paid for it stays true until the
// flip sets the card up again.
bool SelectCard::IsLocked() const {
    return m_lockedObjectContainer && m_lockedObjectContainer->ActiveSelf();
}

// Empty when no price is on view, as for a chef at the top level or a card that has been reset.
std::string SelectCard::ShownPrice() const {
    if (IsLocked()) {
        return m_unlockAmountText ? m_unlockAmountText->text : std::string();
    }
    if (m_unlockedObjectContainer && m_unlockedObjectContainer->ActiveSelf() && m_upgradeObject &&
        m_upgradeObject->ActiveSelf() && m_upgradeCost) {
        return m_upgradeCost->text;
    }
    return "";
}

}  // namespace tob
