/*
 * Checks how a random roll becomes a card. The first tests set spawn percentages or tutorial flags
 * on the pacing system, start it, and ask the static KindForRoll about chosen rolls, so they
 * involve no chance. The later ones use a generator component to fill real cards, and then compare
 * what a card holds with the kind reported or the reward asked for. New percentages are followed
 * by StartPacingSystem before a roll is tested, because the windows are worked out from them
 * there.
 */
#include "game/board/MapInitializerEngine.h"
#include "game/cards/Card.h"
#include "game/cards/Food.h"
#include "game/cards/Guest.h"
#include "game/cards/Hazards.h"
#include "game/cards/Item.h"
#include "game/cards/ProgressionFixture.h"

namespace tob {
namespace {

class CardGenerationTest : public testing_progression::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        generator = scene().CreateObject("MapInitializer")->AddComponent<MapInitializerEngine>();
    }

    // Makes a card from the game's own template and gives it a board position by hand, since no
    // board is dealt here.
    Card* MakeCard() {
        Card* card = scene().Instantiate(&Card::BuildTemplate)->GetComponent<Card>();
        card->MapPosition = {0, 1};
        return card;
    }

    MapInitializerEngine* generator = nullptr;
};

TEST_F(CardGenerationTest, RollsMapToKindsAtTheWindowEdges) {
    pacing->m_startingSpawnPercentages = {10, 15, 15, 60};
    pacing->StartPacingSystem();  // cookie [1, 10], hazard [10, 25], guest [25, 40]
    struct Case {
        int roll;
        GeneratedCardKind kind;
    };
    // Neighbouring windows share an edge and the earlier kind wins it: 10 lies in both the cookie
    // and hazard windows and gives a cookie, 25 gives a hazard, 40 a guest. Whatever lies past the
    // guest window is food.
    const std::vector<Case> cases = {
        {1, GeneratedCardKind::FortuneCookie}, {10, GeneratedCardKind::FortuneCookie}, {11, GeneratedCardKind::Hazard},
        {25, GeneratedCardKind::Hazard},       {26, GeneratedCardKind::Guest},         {40, GeneratedCardKind::Guest},
        {41, GeneratedCardKind::Food},         {99, GeneratedCardKind::Food},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapInitializerEngine::KindForRoll(c.roll, *pacing), c.kind) << "roll " << c.roll;
    }
    // An empty cookie window [1, 0] holds no roll; the hazard window starts at 0.
    pacing->m_startingSpawnPercentages = {0, 5, 0, 95};
    pacing->StartPacingSystem();
    EXPECT_EQ(MapInitializerEngine::KindForRoll(1, *pacing), GeneratedCardKind::Hazard);
    EXPECT_EQ(MapInitializerEngine::KindForRoll(6, *pacing), GeneratedCardKind::Food);
    // Percentages above 100 leave no roll for food.
    pacing->m_startingSpawnPercentages = {40, 40, 40, -20};
    pacing->StartPacingSystem();
    // The running sums are 40, 80 and 120, so 99 still falls inside the guest window.
    EXPECT_EQ(MapInitializerEngine::KindForRoll(99, *pacing), GeneratedCardKind::Guest);
}

TEST_F(CardGenerationTest, TutorialHonoursTheForceFlagsBeforeItsWindows) {
    pacing->SetIsTutorial(true);
    pacing->StartPacingSystem();
    pacing->ModifyCurrentTutorialPacingStats(0, 0, 0, 100);
    for (int roll : {1, 50, 99}) {
        EXPECT_EQ(MapInitializerEngine::KindForRoll(roll, *pacing), GeneratedCardKind::Food);
    }
    pacing->SetForceGuestSpawn(true);
    pacing->SetForceFoodSpawn(true);
    // With both flags set the guest flag wins, even though the windows give everything to food.
    EXPECT_EQ(MapInitializerEngine::KindForRoll(1, *pacing), GeneratedCardKind::Guest);
    pacing->SetForceGuestSpawn(false);
    pacing->ModifyCurrentTutorialPacingStats(50, 0, 50, 0);
    // Roll 1 lies in the new cookie window, so only the food flag can explain this result.
    EXPECT_EQ(MapInitializerEngine::KindForRoll(1, *pacing), GeneratedCardKind::Food);
    pacing->SetForceFoodSpawn(false);
    EXPECT_EQ(MapInitializerEngine::KindForRoll(1, *pacing), GeneratedCardKind::FortuneCookie);
    // Cookies take rolls up to 50 and hazards add nothing, so 51 is the first roll for a guest.
    EXPECT_EQ(MapInitializerEngine::KindForRoll(51, *pacing), GeneratedCardKind::Guest);
}

TEST_F(CardGenerationTest, GeneratedCardsHoldWhatTheirKindNames) {
    pacing->m_startingSpawnPercentages = {25, 25, 25, 25};
    pacing->m_startGuestTimerRange = {11, 13};
    pacing->StartPacingSystem();
    std::set<GeneratedCardKind> seen;
    // Kinds have about a quarter of the rolls each, so forty cards are enough to expect all four;
    // the count after the loop fails if one never came up.
    for (int i = 0; i < 40; ++i) {
        Card* card = MakeCard();
        const GeneratedCardKind kind = generator->GenerateCard(card);
        seen.insert(kind);
        switch (kind) {
            case GeneratedCardKind::Food:
                ASSERT_EQ(card->GetEntity(), ActiveEntity::Food);
                EXPECT_GE(card->GetFood()->FoodAmount(), 1);
                EXPECT_TRUE(pacing->FoodTypeKeys().count(card->GetFood()->Name));
                break;
            case GeneratedCardKind::Guest:
                ASSERT_EQ(card->GetEntity(), ActiveEntity::Guest);
                EXPECT_GE(card->GetGuest()->TotalFoodTypes(), 1);
                // 11 is the lower end of the timer range set above; the upper end is not checked.
                EXPECT_GE(card->m_maxHazardTime, 11);
                break;
            case GeneratedCardKind::Hazard:
                ASSERT_EQ(card->GetEntity(), ActiveEntity::Hazard);
                EXPECT_GE(card->m_maxHazardTime, 2);
                break;
            case GeneratedCardKind::FortuneCookie:
                ASSERT_EQ(card->GetEntity(), ActiveEntity::Item);
                EXPECT_EQ(card->GetItem()->Name, "FortuneCookie");
                break;
        }
        card->HazardRemoveReset();
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(CardGenerationTest, AnOpenedCookieBecomesItsReward) {
    pacing->StartPacingSystem();
    Card* card = MakeCard();
    generator->CreateFortuneCookie(card);
    // The cookie object is fetched before ResetCard, because both conversions need it as an
    // argument afterwards.
    eng::GameObject* cookie = card->ItemObject();
    ASSERT_NE(cookie, nullptr);
    card->ResetCard();
    generator->ConvertCookieToHP(card, cookie, 1);
    EXPECT_EQ(card->GetEntity(), ActiveEntity::Item);
    EXPECT_EQ(card->GetItem()->Value, 1);
    // Converts the same card again without a reset between, so the value must be replaced: 7, not
    // 1 + 7.
    generator->ConvertCookieToCoin(card, cookie, 7);
    EXPECT_EQ(card->GetItem()->Value, 7);
}

}  // namespace
}  // namespace tob
