/*
 * Sets up a guest: its visible object, and an order of one to three lines drawn from the pacing
 * system. Init makes the picture first, then TestGuestInitialize draws the kinds and amounts and
 * passes each line to the GuestCard on that picture. The serve methods later forward their
 * feedback to the same GuestCard, and do nothing when it is absent.
 */
#include "game/cards/Guest.h"

#include <algorithm>
#include <vector>

#include "data/FoodRepository.h"
#include "data/GuestData.h"
#include "game/cards/Card.h"
#include "game/cards/GuestCard.h"
#include "game/rules/PacingSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tob {

void Guest::Init(tob::Card* card, const GuestData& guestDat) {
    Card = card;
    // Only the address is kept, so the guest data must outlive this guest.
    m_guestData = &guestDat;
    const std::string& path = guestDat.GuestPrefabLocation;
    eng::Engine* engine = eng::Engine::TryGet();
    eng::GameObject* visible = nullptr;
    // A template registered at the path is preferred; without an engine or such a template the
    // guest is built in code from the same path.
    if (engine && engine->resources().HasTemplate(path)) {
        visible = scene().Instantiate(engine->resources().LoadTemplate(path));
    }
    if (!visible) {
        visible = GuestCard::BuildTemplate(scene(), path);
    }
    m_spriteObject = visible;
    // Must come last: it reads m_guestData and reaches the GuestCard through m_spriteObject.
    TestGuestInitialize();
}

GuestCard* Guest::GetGuestCard() const {
    return m_spriteObject ? m_spriteObject->GetComponent<GuestCard>() : nullptr;
}

// Draws the order, and runs for each guest through Init. The line count is limited by the enabled
// kinds: a draw of 3 with 2 kinds enabled gives 2 lines. The inner max keeps the upper limit from
// falling below the lower one, which std::clamp requires. Without a pacing system the guest gets
// its data but no order.
void Guest::TestGuestInitialize() {
    GuestCard* card = GetGuestCard();
    if (card) {
        card->SetMyGuestData(m_guestData);
    }
    PacingSystem* pacing = PacingSystem::Instance();
    if (!pacing) {
        return;
    }
    // An order never asks for more different kinds than the board has.
    m_totalFoodItems = std::clamp(pacing->DetermineGuestFoodTypeAmount(), PacingSystem::kMinOrderLines,
                                  std::max(PacingSystem::kMinOrderLines, pacing->EnabledFoodKindCount()));

    m_item1FoodType = pacing->GetAvailableFoodType();
    if (FoodRepository* foods = FoodRepository::Instance()) {
        foods->GetFoodByName(m_item1FoodType);
    }
    m_item1FoodAmount = pacing->GetFoodTypeAmount(m_item1FoodType);
    // The order is stored in the guest whether or not there is a GuestCard to show it.
    if (card) {
        card->ConfigureFoodItem1(m_item1FoodAmount, GetFoodSprite(m_item1FoodType));
    }
    if (m_totalFoodItems > 1) {
        // Only one kind is taken so far, so it is passed for both exclusions.
        m_item2FoodType = DrawDifferentKind(m_item1FoodType, m_item1FoodType);
        m_item2FoodAmount = pacing->GetFoodTypeAmount(m_item2FoodType);
        if (card) {
            card->ConfigureFoodItem2(m_item2FoodAmount, GetFoodSprite(m_item2FoodType));
        }
    }
    if (m_totalFoodItems > 2) {
        m_item3FoodType = DrawDifferentKind(m_item1FoodType, m_item2FoodType);
        m_item3FoodAmount = pacing->GetFoodTypeAmount(m_item3FoodType);
        if (card) {
            card->ConfigureFoodItem3(m_item3FoodAmount, GetFoodSprite(m_item3FoodType));
        }
    }
}

// Returns a food key that differs from both given ones. It redraws through the pacing system a
// limited number of times, which keeps that system's own choice of kinds, then picks directly from
// what is left. The pacing system must exist; the caller has checked it.
std::string Guest::DrawDifferentKind(const std::string& first, const std::string& second) {
    PacingSystem* pacing = PacingSystem::Instance();
    for (int attempt = 0; attempt < kMaxOrderRedraws; ++attempt) {
        std::string key = pacing->GetAvailableFoodType();
        if (key != first && key != second) {
            return key;
        }
    }
    // Very unlikely with two or more kinds; the line count guarantees one is left.
    std::vector<std::string> left;
    // Each remaining key is listed once, so a kind that appears twice among the enabled types is
    // no likelier to be picked.
    for (const FoodType& type : pacing->EnabledFoodTypes()) {
        std::string key = FoodKeyOf(type.m_foodType);
        if (key != first && key != second && std::find(left.begin(), left.end(), key) == left.end()) {
            left.push_back(std::move(key));
        }
    }
    if (left.empty()) {
        eng::Log::Error("Guest: no food kind left for another order line");
        // The order then repeats the first kind rather than holding a line without food.
        return first;
    }
    // The upper bound is excluded: with 3 keys left the index is 0, 1 or 2.
    const int index = eng::Random::RangeExclusive(0, static_cast<int>(left.size()));
    return left[static_cast<size_t>(index)];
}

void Guest::SuccessfulServe() {
    if (GuestCard* card = GetGuestCard()) {
        card->SuccessServeFeedback();
    }
}

void Guest::FailedServe() {
    if (GuestCard* card = GetGuestCard()) {
        card->FailServeFeedback();
    }
}

void Guest::FailedTimeServe() {
    if (GuestCard* card = GetGuestCard()) {
        card->TimeOverServeFeedback();
    }
}

std::string Guest::GetFoodSprite(const std::string& foodname) const {
    switch (FoodTypeOfKey(foodname)) {
        case FoodTypeGoal::CharSiewBao:
            return m_charSiewBaoSprite;
        case FoodTypeGoal::SiuMai:
            return m_siewMaiSprite;
        case FoodTypeGoal::HarGow:
            return m_haGowSprite;
        case FoodTypeGoal::EggTart:
            return m_eggTartSprite;
        case FoodTypeGoal::EggRoll:
            return m_eggRollSprite;
        case FoodTypeGoal::SpongeCake:
            return m_spongeCakeSprite;
        case FoodTypeGoal::ChickenFeet:
            return m_fengZhuaSprite;
        case FoodTypeGoal::None:
            break;
    }
    // Reached for a key that maps to no kind; the caller gets an empty sprite path.
    return {};
}

int Guest::TestFoodItemAmount(const std::string& foodname) const {
    PacingSystem* pacing = PacingSystem::Instance();
    return pacing ? pacing->GetFoodTypeAmount(foodname) : 0;
}

eng::Vec2 Guest::MapPosition() const {
    return Card ? Card->MapPosition : eng::Vec2{};
}

// Where the guest is seen; falls back to this component's own object when the picture object is
// gone.
eng::Vec3 Guest::SpritePosition() const {
    if (m_spriteObject) {
        return m_spriteObject->transform().Position();
    }
    return transform().Position();
}

}  // namespace tob
