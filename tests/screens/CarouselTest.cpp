/*
 * The tests play the Hub screen through scripts of presses, keys and touches, then compare the
 * chefs in its five slots with a window that slides over a ring of six. Some call the carousel
 * directly instead, to see its state before a frame has run or to press again in the middle of a
 * slide. The rest follow a choice into the stored profile and the next screen, the ways back to
 * the menu, and a wrongly tuned selected slot. Start() comes first in each test, after any profile
 * has been written.
 */
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "data/HeroData.h"
#include "platform/Canvas.h"
#include "platform/Screens.h"
#include "screens/HubScreen.h"
#include "screens/SelectCard.h"
#include "screens/SelectCardManager.h"

namespace {

using meta_test::MetaFixture;

// The six chefs of the content in precedence order: 0 Pavok, 1 Dravi, 2 Fenwa, 3 Rusko, 4 Ilvo,
// 5 Enzi. The Hub has five slots with slot 2 selected.
constexpr const char* kStart = "Ilvo,Enzi,Pavok,Dravi,Fenwa";     // 4 5 0 1 2
// Moving left adds one to the chef index in each slot, modulo six: 4 5 0 1 2 becomes 5 0 1 2 3,
// and slot 2 goes from Pavok to Dravi.
constexpr const char* kOneLeft = "Enzi,Pavok,Dravi,Fenwa,Rusko";  // 5 0 1 2 3
// Moving right subtracts one, so slot 2 goes from 0 round to 5, Enzi.
constexpr const char* kOneRight = "Rusko,Ilvo,Enzi,Pavok,Dravi";  // 3 4 5 0 1

class CarouselTest : public MetaFixture {
protected:
    // Searched for at each call, so the result belongs to the scene that is current then. A
    // pointer kept by a test should not be used after another screen is loaded.
    tob::SelectCardManager* Carousel() {
        return engine->scene().FindObjectOfType<tob::SelectCardManager>();
    }
};

TEST_F(CarouselTest, EveryWayOfMovingShowsTheRightChefsInTheSlots) {
    Start();
    struct Case {
        const char* what;
        const char* script;
        const char* slots;
        const char* selected;
        // How many NextCharacter sounds the script must cause: one for each completed move, none
        // for a drag that is too short.
        int moves;
    };
    const Case cases[] = {
        {"at the start the first chef is selected", "", kStart, "Pavok", 0},
        {"left brings the next chef", "press LeftButton", kOneLeft, "Dravi", 1},
        {"right brings the previous chef", "press RightButton", kOneRight, "Enzi", 1},
        {"the left arrow key", "key left", kOneLeft, "Dravi", 1},
        {"the right arrow key", "key right", kOneRight, "Enzi", 1},
        {"a swipe to the left", "touch 900 900\ntouch 200 900\nrelease", kOneLeft, "Dravi", 1},
        {"a swipe to the right", "touch 200 900\ntouch 900 900\nrelease", kOneRight, "Enzi", 1},
        {"a short drag is no swipe", "touch 500 900\ntouch 560 900\nrelease", kStart, "Pavok", 0},
        {"six lefts go all the way round",
         "press LeftButton\npress LeftButton\npress LeftButton\npress LeftButton\npress LeftButton\npress LeftButton",
         kStart, "Pavok", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The Hub is loaded afresh for each case, so every script starts from kStart whatever the
        // case before it did.
        Run("screen Hub\nwait 0.1");
        // The result is dropped on purpose: the count below must hold only the sounds of this
        // case's script, not those heard earlier.
        Sounds();
        // The half second lets the slide finish before the slots are read.
        Run(std::string(c.script) + "\nwait 0.5");
        EXPECT_EQ(Text("slots"), c.slots);
        EXPECT_EQ(Text("selectedName"), c.selected);
        const std::vector<std::string> sounds = Sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "NextCharacter"), c.moves);
    }
}

// The leftmost card wraps to the right end at once with the chef that belongs there, and each
// chef's one portrait is on the card that shows the chef, or hidden in the holder.
TEST_F(CarouselTest, TheWrappingCardJumpsAndPortraitsFollowTheirChefs) {
    Start();
    Run("screen Hub\nwait 0.1");
    tob::SelectCardManager* carousel = Carousel();
    ASSERT_NE(carousel, nullptr);
    ASSERT_EQ(carousel->m_cardItems.size(), 5u);
    tob::SelectCard* leftmost = carousel->m_cardItems[0]->GetComponent<tob::SelectCard>();
    ASSERT_EQ(leftmost->m_currentIndex, 0);

    // No frame runs between this call and the checks, so they see what the press does at once,
    // before any sliding.
    carousel->SelectLeftButtonPressed();
    // The window moves from chefs 4 5 0 1 2 to 5 0 1 2 3, so the card leaving slot 0 must reappear
    // in slot 4 with chef 3, Rusko.
    EXPECT_EQ(leftmost->m_currentIndex, 4);
    ASSERT_TRUE(leftmost->m_currentHeroData);
    EXPECT_EQ(leftmost->m_currentHeroData->name, "Rusko");
    EXPECT_EQ(leftmost->transform().localPosition, carousel->m_positionPoints[4]->transform().localPosition);

    for (int chef = 0; chef < carousel->m_maxCharactersAvailable; ++chef) {
        eng::GameObject* portrait = carousel->m_characterPortraitObjects[static_cast<size_t>(chef)].Get();
        int cardsShowing = 0;
        for (const auto& object : carousel->m_cardItems) {
            tob::SelectCard* card = object->GetComponent<tob::SelectCard>();
            if (card->m_currentHeroData == carousel->m_heroData[static_cast<size_t>(chef)]) {
                ++cardsShowing;
                EXPECT_EQ(card->m_portraitObject.Get(), portrait);
                EXPECT_TRUE(portrait->ActiveSelf());
            }
        }
        // With six chefs and five cards one chef is always left over; after this one move it is
        // chef 4, Ilvo.
        if (cardsShowing == 0) {
            SCOPED_TRACE(carousel->m_heroData[static_cast<size_t>(chef)]->name);
            EXPECT_FALSE(portrait->ActiveSelf());
            EXPECT_EQ(portrait->transform().Parent(), &carousel->m_portraitHolderObject->transform());
        }
    }
}

// Presses are taken while the cards still slide; every card must still end exactly on its slot,
// and only the card in the selected slot takes presses.
TEST_F(CarouselTest, PressesDuringASlideLeaveEveryCardOnItsSlot) {
    Start();
    Run("screen Hub\nwait 0.1");
    tob::SelectCardManager* carousel = Carousel();
    ASSERT_NE(carousel, nullptr);
    // Three lefts and one right make two lefts in all, so the window ends at 0 1 2 3 4. The gaps
    // of one to three frames put each later press inside a slide that is still running.
    carousel->SelectLeftButtonPressed();
    Run("frames 2");
    carousel->SelectLeftButtonPressed();
    Run("frames 1");
    carousel->SelectRightButtonPressed();
    Run("frames 3");
    carousel->SelectLeftButtonPressed();
    Run("wait 0.5");

    EXPECT_EQ(Text("slots"), "Pavok,Dravi,Fenwa,Rusko,Ilvo");
    for (const auto& object : carousel->m_cardItems) {
        tob::SelectCard* card = object->GetComponent<tob::SelectCard>();
        SCOPED_TRACE(card->m_currentHeroData->name);
        // Compared for equality, not nearness: a slide that was interrupted must not leave a small
        // offset behind that later moves could add to.
        EXPECT_EQ(card->transform().localPosition,
                  carousel->m_positionPoints[static_cast<size_t>(card->m_currentIndex)]->transform().localPosition);
        EXPECT_EQ(object->GetComponent<eng::CanvasGroup>()->interactable, card == carousel->SelectedCard());
    }
}

TEST_F(CarouselTest, ChoosingAnOwnedChefStoresItAndStartsARunALockedOneCannotBeChosen) {
    // Only Dravi is owned, so Pavok, who is selected at the start, is locked.
    WriteProfile(0, {{"Dravi", 0}});
    Start();
    Run("screen Hub\nwait 0.1\nexpect /texts/selectedLocked == \"yes\"");
    // The whole profile text is kept, so a refused choice that wrote anything at all would show.
    const std::string before = ProfileText();
    Carousel()->Select();
    // The wait is as long as the one after the successful choice below, which is enough there to
    // reach the Game screen; still being on the Hub therefore means that no change was under way.
    Run("wait 1.2\nexpect /screen == \"Hub\"");
    EXPECT_EQ(ProfileText(), before);

    Run("press LeftButton\nwait 0.3\nexpect /texts/selectedName == \"Dravi\"\npress SelectButton\nwait 1.2\n"
        "expect /screen == \"Game\"");
    EXPECT_EQ(Profile()["currentHero"], "Dravi");
}

TEST_F(CarouselTest, EscapeAndTheBackButtonReturnToTheMenu) {
    Start();
    engine->settings().SetInt("firstTime", 0);
    Run("screen Hub\nkey escape\nwait 1.2\nexpect /screen == \"Menu\"");
    Run("screen Hub\npress BackButton\nwait 1.2\nexpect /screen == \"Menu\"");
}

// A selected slot beyond the slots is a screen error: it is logged, every card shows the first
// chef, none is selected, and presses change nothing.
TEST_F(CarouselTest, ASelectedSlotOutsideTheSlotsIsLoggedAndHarmless) {
    Start();
    // Builds the real Hub under another name with one tuning value replaced. The slots run from 0
    // to 4, so 5 is the first value past the end.
    engine->screens().Register("BadHub", [](eng::Scene& scene, const eng::ScreenTuning&) {
        tob::BuildHubScreen(scene, eng::ScreenTuning("Hub.json", {{"selectedSlot", 5}}));
    });
    Run("screen BadHub\nwait 0.1\npress LeftButton\nwait 0.3");
    // One snapshot serves all the checks, so texts and log come from the same moment.
    nlohmann::json snapshot = runner->Snapshot("");
    EXPECT_EQ(snapshot["texts"]["slots"], "Pavok,Pavok,Pavok,Pavok,Pavok");
    EXPECT_EQ(snapshot["texts"]["selectedName"], "");
    const auto& log = snapshot["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("error: ") + tob::SelectCardManager::kBadSelectedSlotLine),
              log.end());
}

}  // namespace
