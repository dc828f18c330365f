/*
 * Checks how a guest draws its order, shows it on its card and reacts when a serve goes well, is
 * refused or comes too late. The tests that need an order first limit the pacing system to chosen
 * food kinds and make the guest afterwards, because the order is drawn from those kinds while the
 * guest is set up. Results are read from the guest's getters, the card's shown state and the list
 * of played sounds, which empties when it is read.
 */
#include <set>

#include "data/GuestData.h"
#include "game/cards/Guest.h"
#include "game/cards/GuestCard.h"
#include "game/cards/ProgressionFixture.h"

namespace tob {
namespace {

class GuestTest : public testing_progression::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        record.name = "Auntie";
        record.GuestPrefabLocation = "Guests/Auntie";
        // One line per mood makes the spoken line predictable, whichever entry is picked.
        record.IdleDialogue = SharedList<std::string>{"Hungry!"};
        record.SuccessDialogue = SharedList<std::string>{"Lovely."};
        record.AngryDialogue = SharedList<std::string>{"Hmph."};
    }

    // Replaces the kinds left by an earlier call, so a test may call this again to narrow the
    // choice. The start comes last so that it works from the new list.
    void StartWithKinds(std::vector<FoodTypeGoal> kinds) {
        pacing->m_foodTypes.clear();
        for (FoodTypeGoal kind : kinds) {
            pacing->m_foodTypes.push_back({kind, true});
        }
        pacing->StartPacingSystem();
    }

    Guest* MakeGuest() {
        Guest* guest = scene().CreateObject("Guest")->AddComponent<Guest>();
        guest->Init(nullptr, record);
        return guest;
    }

    GuestData record;
};

TEST_F(GuestTest, OrdersHoldDifferentKindsWithinTheirRanges) {
    StartWithKinds({FoodTypeGoal::CharSiewBao, FoodTypeGoal::SiuMai, FoodTypeGoal::HarGow});
    // Collects the distinct order lengths. The closing check needs 1, 2 and 3 to turn up at least
    // once in sixty guests, and nothing else.
    std::set<int> lineCounts;
    for (int i = 0; i < 60; ++i) {
        Guest* guest = MakeGuest();
        lineCounts.insert(guest->TotalFoodTypes());
        // A set drops duplicates, so an order that repeats a food gives a set smaller than its
        // line count: three lines with one repeat leave 2 names and fail the size check.
        std::set<std::string> kinds{guest->FirstFoodItem()};
        EXPECT_EQ(guest->FirstFoodItemAmount(), 1);
        if (guest->TotalFoodTypes() > 1) {
            kinds.insert(guest->SecondFoodItem());
            EXPECT_EQ(guest->SecondFoodItemAmount(), 1);
        }
        if (guest->TotalFoodTypes() > 2) {
            kinds.insert(guest->ThirdFoodItem());
            EXPECT_EQ(guest->ThirdFoodItemAmount(), 1);
        }
        EXPECT_EQ(static_cast<int>(kinds.size()), guest->TotalFoodTypes());
        // Every ordered kind is registered, so its range can grow.
        for (const std::string& kind : kinds) {
            EXPECT_TRUE(pacing->FoodTypeKeys().count(kind)) << kind;
        }
    }
    EXPECT_EQ(lineCounts, (std::set<int>{1, 2, 3}));
}

TEST_F(GuestTest, FewerKindsThanLinesShortensTheOrder) {
    StartWithKinds({FoodTypeGoal::EggTart, FoodTypeGoal::ChickenFeet});
    for (int i = 0; i < 40; ++i) {
        Guest* guest = MakeGuest();
        ASSERT_LE(guest->TotalFoodTypes(), 2);
        if (guest->TotalFoodTypes() == 2) {
            // Comparing sets ignores which of the two kinds was drawn first.
            EXPECT_EQ((std::set<std::string>{guest->FirstFoodItem(), guest->SecondFoodItem()}),
                      (std::set<std::string>{"EggTart", "ChickenFeet"}));
        }
    }
    StartWithKinds({FoodTypeGoal::SpongeCake});
    for (int i = 0; i < 20; ++i) {
        Guest* guest = MakeGuest();
        EXPECT_EQ(guest->TotalFoodTypes(), 1);
        EXPECT_EQ(guest->FirstFoodItem(), "SpongeCake");
    }
}

TEST_F(GuestTest, TheCardShowsTheOrderLinesAndHidesTheRest) {
    StartWithKinds({FoodTypeGoal::HarGow});
    Guest* guest = MakeGuest();
    GuestCard* card = guest->GetGuestCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsLineShown(0));
    EXPECT_EQ(card->LineAmountText(0), "1");
    // The picture follows the food's key, which is spelled HaGow, while the enum value is HarGow.
    EXPECT_EQ(card->LinePicture(0), "Foods/HaGow");
    EXPECT_FALSE(card->IsLineShown(1));
    EXPECT_FALSE(card->IsLineShown(2));
    // Hidden lines still have their amount written, as zero.
    EXPECT_EQ(card->LineAmountText(1), "0");
    EXPECT_EQ(card->LineAmountText(2), "0");
    // The idle line is spoken for 2 seconds.
    EXPECT_TRUE(card->IsBubbleShown());
    EXPECT_EQ(card->ShownLine(), "Hungry!");
    Wait(2.0f);
    EXPECT_FALSE(card->IsBubbleShown());
}

TEST_F(GuestTest, OutcomeMarksSoundAndSpeech) {
    StartWithKinds({FoodTypeGoal::HarGow});
    struct Case {
        // A pointer to a member function lets one loop body drive all three outcomes. The two
        // failures share the angry line and differ in sound and mark.
        void (Guest::*outcome)();
        const char* sound;
        const char* line;
        bool pass, fail, timeOver;
    };
    const std::vector<Case> cases = {
        {&Guest::SuccessfulServe, "successServe", "Lovely.", true, false, false},
        {&Guest::FailedServe, "NOGO", "Hmph.", false, true, false},
        {&Guest::FailedTimeServe, "Warning_time", "Hmph.", false, false, true},
    };
    for (const Case& c : cases) {
        Guest* guest = MakeGuest();
        // Throws away the sounds made so far, so the next read holds just those of the outcome.
        Sounds();
        (guest->*c.outcome)();
        GuestCard* card = guest->GetGuestCard();
        EXPECT_EQ(Sounds(), (std::vector<std::string>{c.sound}));
        EXPECT_EQ(card->ShownLine(), c.line);
        EXPECT_EQ(card->IsPassShown(), c.pass);
        EXPECT_EQ(card->IsFailShown(), c.fail);
        EXPECT_EQ(card->IsTimeOverShown(), c.timeOver);
    }
}

TEST_F(GuestTest, AMissingMarkStillSoundsAndSpeaks) {
    StartWithKinds({FoodTypeGoal::HarGow});
    Guest* guest = MakeGuest();
    GuestCard* card = guest->GetGuestCard();
    scene().Destroy(card->m_timeOverImage.Get());
    // Runs a frame so that the image is gone before the outcome tries to show it.
    Frames(1);
    Sounds();
    guest->FailedTimeServe();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Warning_time"}));
    EXPECT_EQ(card->ShownLine(), "Hmph.");
}

TEST_F(GuestTest, TutorialResetHidesRefusalAndTimeOverButNotSuccess) {
    StartWithKinds({FoodTypeGoal::HarGow});
    GuestCard* card = MakeGuest()->GetGuestCard();
    // All three marks are switched on first, so whatever is still shown after the reset is what
    // the reset leaves alone.
    card->SuccessServeFeedback();
    card->FailServeFeedback();
    card->TimeOverServeFeedback();
    card->TutorialResetGuestCardFeedback();
    EXPECT_TRUE(card->IsPassShown());
    EXPECT_TRUE(card->m_passImage->ActiveSelf());
    EXPECT_FALSE(card->IsFailShown());
    EXPECT_FALSE(card->m_failImage->ActiveSelf());
    EXPECT_FALSE(card->IsTimeOverShown());
}

TEST_F(GuestTest, FoodPicturesFollowTheKeyTable) {
    // Init is not called here: the picture lookup needs neither an order nor a record. Keys must
    // match exactly, so the spelling with a space gives an empty path.
    Guest* guest = scene().CreateObject("Guest")->AddComponent<Guest>();
    EXPECT_EQ(guest->GetFoodSprite("SpringRoll"), "Foods/SpringRoll");
    EXPECT_EQ(guest->GetFoodSprite("ChickenFeet"), "Foods/ChickenFeet");
    EXPECT_EQ(guest->GetFoodSprite("Spring Roll"), "");
}

}  // namespace
}  // namespace tob
