/*
 * Checks how the hero's health, food, points and rewards change, and what the tray, the health
 * label and the hero's card show in answer. Guests and reward items are filled in by hand, so the
 * expected numbers do not depend on a random draw. Many effects arrive after an animation, so the
 * tests step the engine with Wait before they look. Checks on sounds rely on the list being
 * emptied by the read before.
 */
#include "data/CoinManager.h"
#include "data/GuestData.h"
#include "data/HeroData.h"
#include "game/cards/Guest.h"
#include "game/cards/GuestCard.h"
#include "game/cards/Hazards.h"
#include "game/cards/Hero.h"
#include "game/cards/HeroCard.h"
#include "game/cards/Item.h"
#include "game/cards/ProgressionFixture.h"
#include "game/tray/FoodTrayTemplates.h"
#include "platform/WorldText.h"
#include "support/TrayShown.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tob {
namespace {

class HeroTest : public testing_progression::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        chefRecord.name = "Pavok";
        chefRecord.health = 3;
        chefRecord.StartDialogue = SharedList<std::string>{"Aprons on."};
        chefRecord.HappyDialogue = SharedList<std::string>{"Ha!"};
        chefRecord.AngryDialogue = SharedList<std::string>{"Ouch!"};
        hpLabel = scene().CreateObject("HP")->AddComponent<eng::WorldText>();
        hero = scene().CreateObject("Hero")->AddComponent<Hero>();
        // The tray and the label are attached before Init, which already writes the starting
        // health to the label.
        hero->m_foodTrayController = tray;
        hero->m_hpText = hpLabel;
        hero->Init(chefRecord, chefRecord.health, chefRecord.name, "", "Points", "", nullptr);
        // The tray shows what it is told through its pools and the heart icon.
        tray_templates::AddFeedbackPools(*tray);
        tray->m_heartIconUI = scene().CreateObject("HeartIcon", &tray->transform());
        // Empties the sound list so that a test starts with none from the setup.
        Sounds();
    }

    // Returns a count rather than a yes or no, so a test can tell a newly shown element from one
    // that is still there from an earlier step.
    size_t Shown(const std::string& name, const std::string& text) {
        return testing_support::ShownOnTray(*tray, name, text).size();
    }

    // A guest with a fixed order, without drawing one.
    Guest* MakeGuest(std::vector<std::pair<std::string, int>> lines) {
        Guest* guest = scene().CreateObject("Guest")->AddComponent<Guest>();
        // The count is taken before the list is padded to three, or a one-line order would claim
        // three lines. Two lines, HaGow 2 and EggTart 1, give a total of 2 and an empty third line
        // of amount 0. Pass at most three lines, since the resize would cut the rest while the
        // total still counted them.
        guest->m_totalFoodItems = static_cast<int>(lines.size());
        lines.resize(3, {"", 0});
        guest->m_item1FoodType = lines[0].first;
        guest->m_item1FoodAmount = lines[0].second;
        guest->m_item2FoodType = lines[1].first;
        guest->m_item2FoodAmount = lines[1].second;
        guest->m_item3FoodType = lines[2].first;
        guest->m_item3FoodAmount = lines[2].second;
        return guest;
    }

    Item* MakeItem(const std::string& name, int value) {
        Item* item = scene().CreateObject("Reward")->AddComponent<Item>();
        item->Name = name;
        item->Value = value;
        return item;
    }

    HeroData chefRecord;
    eng::WorldText* hpLabel = nullptr;
    Hero* hero = nullptr;
};

TEST_F(HeroTest, SetUpShowsHealthAndSpeaksAStartLineAfterTwoSeconds) {
    EXPECT_EQ(hero->Health, 3);
    EXPECT_EQ(hero->MaxHealth, 3);
    EXPECT_EQ(hpLabel->text, "3");
    ASSERT_TRUE(hero->m_heroCard);
    EXPECT_FALSE(hero->m_heroCard->IsBubbleShown());
    // The line appears two seconds after Init and stays for two more, after which the bubble hides
    // and its text is cleared.
    Wait(2.0f);
    EXPECT_TRUE(hero->m_heroCard->IsBubbleShown());
    EXPECT_EQ(hero->m_heroCard->ShownLine(), "Aprons on.");
    Wait(2.0f);
    EXPECT_FALSE(hero->m_heroCard->IsBubbleShown());
    EXPECT_EQ(hero->m_heroCard->ShownLine(), "");
}

TEST_F(HeroTest, CollectingAddsToTheCountAndTellsTheTray) {
    hero->CollectFood("HaGow", 3, {});
    hero->CollectFood("HaGow", 2, {1, 2, 0});
    EXPECT_EQ(hero->GetFoodAmount("HaGow"), 5);
    EXPECT_EQ(tray->ShownFoodCount("HaGow"), "5");
    EXPECT_EQ(Shown("AmountText", "+3"), 1u);
    EXPECT_EQ(Shown("AmountText", "+2"), 1u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"foodCollect", "foodCollect"}));

    // Food names are matched with their exact case. A wrong case or an unknown name adds nothing
    // and plays no sound, and asking for the amount of such a name gives 0.
    hero->CollectFood("hagow", 4, {});
    hero->CollectFood("Dumpling", 4, {});
    EXPECT_EQ(hero->GetFoodAmount("hagow"), 0);
    EXPECT_EQ(hero->GetFoodAmount("HaGow"), 5);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(HeroTest, ServingHandsOverWhatTheTrayHoldsUpToEachLine) {
    struct Case {
        int have;
        int left;
        int served;
    };
    // The guest asks for 3. With 5 held, 3 are handed over and 2 stay; with 2 held, both go and
    // the count stops at 0. With none held, a "-0" is still shown and the sound still plays.
    for (const Case& c : std::vector<Case>{{2, 0, 2}, {5, 2, 3}, {3, 0, 3}, {0, 0, 0}}) {
        hero->SetFoodAmount("SiewMai", c.have);
        const std::string thrown = "-" + std::to_string(c.served);
        // Texts of earlier cases may still be on the tray, and two of the cases both throw "-3",
        // so the check is for one more than before.
        const size_t before = Shown("AmountText", thrown);
        hero->ServeGuest(MakeGuest({{"SiewMai", 3}}), 1);
        EXPECT_EQ(hero->GetFoodAmount("SiewMai"), c.left) << "have " << c.have;
        EXPECT_EQ(tray->ShownFoodCount("SiewMai"), std::to_string(c.left));
        EXPECT_EQ(Shown("AmountText", thrown), before + 1);
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"coin_pickup"}));
    }
}

TEST_F(HeroTest, ServingHandsOverOnlyTheLinesAskedFor) {
    hero->SetFoodAmount("HaGow", 3);
    hero->SetFoodAmount("EggTart", 3);
    Guest* guest = MakeGuest({{"HaGow", 2}, {"EggTart", 1}});
    hero->ServeGuest(guest, 1);
    EXPECT_EQ(hero->GetFoodAmount("HaGow"), 1);
    EXPECT_EQ(hero->GetFoodAmount("EggTart"), 3);
    // The number says how many lines to serve, counted from the first. Values outside 1 to 3
    // change nothing.
    for (int foodNum : {0, 4, -1}) {
        hero->ServeGuest(guest, foodNum);
    }
    EXPECT_EQ(hero->GetFoodAmount("HaGow"), 1);
    // Serving two lines goes through the first line again: HaGow asks for 2 but 1 is left, so it
    // drops to 0, and EggTart goes from 3 to 2.
    hero->ServeGuest(guest, 2);
    EXPECT_EQ(hero->GetFoodAmount("HaGow"), 0);
    EXPECT_EQ(hero->GetFoodAmount("EggTart"), 2);
}

TEST_F(HeroTest, DamageHasNoFloorAndAnAngryLine) {
    // Starting from 1, three losses of one take the health to 0, -1 and -2. The label shows the
    // negative number as it is.
    hero->Health = 1;
    hero->HeroHazardHit(nullptr, 1);
    EXPECT_EQ(Shown("Fail", ""), 0u) << "a hazard shows no outcome, only the health";
    EXPECT_EQ(hero->Health, 0);
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_EQ(hpLabel->text, "0");
    EXPECT_EQ(hero->m_heroCard->ShownLine(), "Ouch!");
    Guest* guest = MakeGuest({{"HaGow", 1}});
    hero->HeroFailedServe(guest, 1);
    EXPECT_EQ(hpLabel->text, "-1");
    hero->HeroTimerFailedServe(guest, 1);
    EXPECT_EQ(hero->Health, -2);
    EXPECT_EQ(Shown("Fail", ""), 1u);
    EXPECT_EQ(Shown("TimeOver", ""), 1u);
}

TEST_F(HeroTest, HeartsNeverLiftHealthAboveTheMaximum) {
    struct Case {
        int health, heart, after, reported;
    };
    // The text shows either the heart's full value or 0, not the difference in health. From 2, a
    // heart of 1 reaches the maximum of 3 and shows "+1"; a heart of 2 would pass it, so health
    // stops at 3 and the text is "+0".
    for (const Case& c : std::vector<Case>{{2, 2, 3, 0}, {2, 1, 3, 1}, {3, 1, 3, 0}, {1, 1, 2, 1}}) {
        hero->Health = c.health;
        hero->ItemRewardObtained(MakeItem("Heart", c.heart));
        EXPECT_EQ(hero->Health, c.after) << c.health << " + " << c.heart;
        // The gain floats up from the heart icon once the hearts have flown.
        Wait(FoodTrayController::kHeartFlySpacingSeconds + FoodTrayController::kHeartIconDelaySeconds + 0.1f);
        EXPECT_EQ(Shown("Heart", "+" + std::to_string(c.reported)), 1u) << c.health << " + " << c.heart;
        // Lets this text vanish before the next case. Several cases show the same text, and a
        // leftover would make the count 2.
        Wait(1.5f);
    }
    // The health label follows once the hearts have landed.
    hero->Health = 1;
    // Writing Health directly does not refresh the label, so the old text is set by hand.
    hpLabel->text = "1";
    hero->ItemRewardObtained(MakeItem("heart", 1));
    EXPECT_EQ(hpLabel->text, "1");
    Wait(1.5f);
    EXPECT_EQ(hpLabel->text, "2");
}

TEST_F(HeroTest, PointsAndCoinRewardsWhateverTheCaseOfTheirName) {
    hero->AddPlayerPoints(100);
    hero->ItemRewardObtained(MakeItem("points", 50));
    EXPECT_EQ(hero->GetPlayerPoints(), 150);
    // The reward manager holds the item's 50 alone, while the hero's total also has the 100 added
    // before.
    EXPECT_EQ(rewards->AddedScoreValue(), 50);
    hero->ItemRewardObtained(MakeItem("Coin", 25));
    EXPECT_EQ(tray->PendingCoins(), 25);
    Wait(10 * tray->m_foodMoveWaitTime + 1.1f);
    EXPECT_EQ(tray->PaidCoins(), 25);
    EXPECT_EQ(CoinManager::Instance()->GetCurrentCoins(), 25);
    // A reward with an unknown name leaves the points as they were.
    hero->ItemRewardObtained(MakeItem("Mystery", 5));
    EXPECT_EQ(hero->GetPlayerPoints(), 150);
}

TEST_F(HeroTest, ServeRewardShowsPointsAndCountsTheGuestWhenCoinsCome) {
    hero->AddPlayerPoints(18);
    rewards->SetPlayer1ServedGuests(1);
    hero->HeroSuccessfulServeRewardUI(MakeGuest({{"HaGow", 1}}), 1.0f, 3, 7);
    // The label shows the hero's total points at once, whereas the guest count waits for the coins
    // to arrive.
    EXPECT_EQ(tray->ShownPoints(), "18");
    EXPECT_EQ(tray->ShownGuests(), "0");
    Wait(1.4f);
    EXPECT_EQ(tray->ShownGuests(), "1");
    // Adding pending and paid coins keeps the check independent of the exact moment of the payout.
    EXPECT_EQ(tray->PendingCoins() + tray->PaidCoins(), 3) << "the serve's coins are on their way or paid";

    // No coins: the guest is still counted.
    rewards->SetPlayer1ServedGuests(2);
    hero->HeroSuccessfulServeRewardUI(MakeGuest({{"HaGow", 1}}), 1.0f, 0, 0);
    Wait(2.0f);
    EXPECT_EQ(tray->ShownGuests(), "2");
}

TEST_F(HeroTest, ALaterLineReplacesTheTextAndTheEarlierEndHidesTheBubble) {
    HeroCard* card = hero->m_heroCard.Get();
    card->SelectDialogueLines({"first"}, 2.0f);
    Wait(1.0f);
    card->SelectDialogueLines({"second"}, 2.0f);
    EXPECT_EQ(card->ShownLine(), "second");
    // About 2.05 seconds have now passed since the first line and 1.05 since the second. The end
    // set by the first line still hides the bubble, although the second asked for two seconds of
    // its own.
    Wait(1.05f);
    EXPECT_FALSE(card->IsBubbleShown());
    EXPECT_EQ(card->ShownLine(), "");
    card->SelectDialogueLines({}, 2.0f);
    EXPECT_FALSE(card->IsBubbleShown());
}

TEST_F(HeroTest, CoinsArePaidOneSecondAfterTheLastOfTenFlyingCoins) {
    tray->CoinRewardUI({}, 0);
    tray->CoinRewardUI({}, 25);
    // The payout falls between 1.9 and 2.1 seconds: ten coins fly off one after another and a last
    // second follows. The 25 stay pending until then and are paid in one go.
    Wait(1.9f);
    EXPECT_EQ(tray->PaidCoins(), 0);
    EXPECT_EQ(tray->PendingCoins(), 25);
    // Reading empties the list, so the sounds are kept in a variable for the count, which needs
    // both ends of the same list.
    const auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Coin"), 11);
    Wait(0.2f);
    EXPECT_EQ(tray->PaidCoins(), 25);
    EXPECT_EQ(CoinManager::Instance()->GetCurrentCoins(), 25);
}

TEST_F(HeroTest, SnapshotAndFixtures) {
    hero->SetHealth(2, 4);
    hero->SetFoodAmount("SpringRoll", 3);
    // An unknown food is ignored, so the snapshot keeps its seven kinds.
    hero->SetFoodAmount("Nope", 3);
    hero->AddPlayerPoints(18);
    const nlohmann::json snapshot = hero->Snapshot();
    EXPECT_EQ(snapshot["health"], 2);
    EXPECT_EQ(snapshot["maxHealth"], 4);
    EXPECT_EQ(snapshot["points"], 18);
    EXPECT_EQ(snapshot["food"]["SpringRoll"], 3);
    EXPECT_EQ(snapshot["food"].size(), 7u);
    EXPECT_EQ(hpLabel->text, "2");
    // The tray's snapshot holds the label texts, hence strings where the hero's holds numbers.
    EXPECT_EQ(tray->Snapshot()["SpringRoll"], "3");
    EXPECT_EQ(tray->Snapshot()["health"], "2");
}

TEST_F(HeroTest, TutorialFoodAddsAndLogs) {
    // Clears older log lines, since the checks below rely on positions. Two lines come from each
    // call, first the new totals and then the amounts passed in, so entries 2 and 3 belong to the
    // second call: totals 2 + 1 = 3 and 1 + 0 = 1.
    eng::Log::TakeRecent();
    hero->TutorialFoodInitialize(2, 1);
    hero->TutorialFoodInitialize(1, 0);
    EXPECT_EQ(hero->GetFoodAmount("CharSiewBao"), 3);
    EXPECT_EQ(hero->GetFoodAmount("SiewMai"), 1);
    EXPECT_EQ(tray->ShownFoodCount("CharSiewBao"), "3");
    const auto lines = eng::Log::TakeRecent();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "error: m_char is: 3, m_siew is: 1");
    EXPECT_EQ(lines[3], "error: charsiew is: 1, siew is: 0");
}

}  // namespace
}  // namespace tob
