/*
 * Exercises the board one rule at a time: which neighbours a step may enter, how the registry
 * orders its cards, how a card shows its numbers, and how moves, timers and tutorial deals behave.
 * Scenes are set with short scripts, then the live objects are called directly and either their
 * fields or the JSON snapshot are checked. Events are static, so a test that counts them
 * subscribes a local listener and takes it off again before that listener goes out of scope.
 * Tutorial cases load a screen that the fixture registers itself.
 */
#include <string>

#include "game/board/BoardFixture.h"
#include "game/board/GameScreen.h"
#include "game/board/MovementEngine.h"
#include "game/cards/Extensions.h"
#include "game/cards/FortuneCookie.h"
#include "game/cards/Guest.h"
#include "game/cards/Item.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/WorldText.h"

namespace tob::testing_board {
namespace {

// Needs no engine, so it is a plain TEST. The step from {0, 0} to {0, 2} fails because it spans
// two columns, and {1, 1} to itself fails because one coordinate has to change by exactly one.
TEST(Extensions, OnlyTheFourOrthogonalNeighboursCanBeEntered) {
    struct Case {
        MapPoint from, to;
        bool can;
    };
    const Case cases[] = {
        {{1, 1}, {2, 1}, true},  {{1, 1}, {0, 1}, true},  {{1, 1}, {1, 2}, true},  {{1, 1}, {1, 0}, true},
        {{1, 1}, {1, 1}, false}, {{1, 1}, {0, 0}, false}, {{1, 1}, {2, 2}, false}, {{0, 0}, {0, 2}, false},
        {{0, 0}, {-1, 0}, true},  // no bounds test: the lookup there finds nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::CanMoveTo(c.from, c.to), c.can)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST(Extensions, IsBetweenIncludesBothEnds) {
    EXPECT_TRUE(Extensions::IsBetween(5, 5, 5));
    EXPECT_TRUE(Extensions::IsBetween(9, 5, 9));
    EXPECT_FALSE(Extensions::IsBetween(4, 5, 9));
    EXPECT_FALSE(Extensions::IsBetween(10, 5, 9));
}

class BoardRulesTest : public BoardFixture {
protected:
    void SetUp() override {
        // The base must run first: it creates the engine whose screen list is added to below.
        BoardFixture::SetUp();
        // The game screen in tutorial mode, as the tutorial screens build it.
        engine->screens().Register("BoardTutorial", [](eng::Scene& scene, const eng::ScreenTuning& tuning) {
            GameScreen::Build(scene, tuning, true);
        });
    }
};

// One frame is enough here, as the cards have their places before the deal has finished. The index
// gives the slot, row i / 3 and column i % 3, so index 5 is row 1, column 2 and the chef at {1, 1}
// is index 4.
TEST_F(BoardRulesTest, TheRegistryHoldsTheNinePlacedCardsRowByRowWithTheChefInTheMiddle) {
    Script("screen Game\nframes 1\n");
    CardRepository* registry = Registry();
    ASSERT_EQ(registry->GetCards().size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(registry->GetCards()[static_cast<size_t>(i)]->MapPosition,
                  (MapPoint{static_cast<float>(i / 3), static_cast<float>(i % 3)}));
    }
    ASSERT_NE(registry->HeroCard(), nullptr);
    EXPECT_EQ(registry->HeroCard()->MapPosition, (MapPoint{1, 1}));
    EXPECT_EQ(registry->GetCardAtPoint({-1, 0}), nullptr);
    EXPECT_EQ(registry->GetCardAtPoint({3, 3}), nullptr);

    // Drops whatever was logged so far, so the comparison below sees only what the removal logs.
    // Removing at an empty point logs one error and leaves the nine cards alone.
    eng::Log::TakeRecent();
    registry->RemoveCardAtPoint({5, 5});
    EXPECT_EQ(eng::Log::TakeRecent(), std::vector<std::string>{"error: null"});
    EXPECT_EQ(registry->GetCards().size(), 9u);
}

TEST_F(BoardRulesTest, TheCardsNumbersFlashOnlyWhenTheyChange) {
    StartGame();
    Card* card = CardAt(0, 0);
    eng::TweenManager& tweens = engine->scene().Tweens();
    card->SetHealth(3, 5);
    EXPECT_EQ(card->Health, 3);
    EXPECT_EQ(card->MaxHealth, 5);
    EXPECT_EQ(card->_healthText->text, "3");
    EXPECT_TRUE(card->_heartImage->ActiveSelf());
    // Lets the flash of the change to 3 run out, so that the count taken next is a baseline.
    // Without the pause, old tweens ending could hide new ones starting.
    Frames(30);
    const size_t idle = tweens.Count();
    card->SetHealth(3, 9);  // the value shown: nothing at all, the maximum included
    EXPECT_EQ(tweens.Count(), idle);
    EXPECT_EQ(card->MaxHealth, 5);
    // Zero is stored as no health at all: the field becomes empty, the text blank and the heart
    // hidden. It still counts as a change from 3, so new tweens start.
    card->SetHealth(0, std::nullopt);
    EXPECT_FALSE(card->Health.has_value());
    EXPECT_EQ(card->_healthText->text, "");
    EXPECT_FALSE(card->_heartImage->ActiveSelf());
    EXPECT_GT(tweens.Count(), idle);

    // Damage follows the same rule as health: 0 empties the field and blanks the text, while 2 is
    // shown as is.
    card->SetDamage(0);
    EXPECT_FALSE(card->Damage.has_value());
    EXPECT_EQ(card->_damageText->text, "");
    card->SetDamage(2);
    EXPECT_EQ(card->_damageText->text, "2");
    card->SetValue(std::nullopt);
    EXPECT_EQ(card->_valueText->text, "");
}

TEST_F(BoardRulesTest, ACookieRewardOfAnUnknownKindShowsNoIconButIsStillAnItemCard) {
    StartGame();
    Script("set card 0 0 cookie\n");
    Card* card = CardAt(0, 0);
    Item* item = card->GetItem();
    ASSERT_NE(item, nullptr);
    auto* cookie = item->m_spriteObject->GetComponent<FortuneCookie>();
    ASSERT_NE(cookie, nullptr);
    EXPECT_TRUE(cookie->m_fullCookie->ActiveSelf());
    EXPECT_FALSE(cookie->m_brokenCookie->ActiveSelf());
    // Taken before the reset, because the reward is then built on the same item and object. The
    // cookie pointer is read after the reset too, so this relies on ResetCard leaving that object
    // alive.
    eng::GameObject* kept = card->m_itemObject.Get();
    card->ResetCard();
    // Jade matches none of the three icons, so all stay hidden and the text is empty, yet the card
    // still reports itself as an item.
    card->InitFortuneCookieReward("Jade", item, kept);
    EXPECT_EQ(card->GetEntity(), ActiveEntity::Item);
    EXPECT_FALSE(cookie->m_coins->ActiveSelf());
    EXPECT_FALSE(cookie->m_hp->ActiveSelf());
    EXPECT_FALSE(cookie->m_points->ActiveSelf());
    EXPECT_EQ(cookie->ShownText(), "");

    // The known kind for contrast: a Heart of value 1 shows its icon and "+1" on a cookie that is
    // already broken.
    Script("set card 0 2 reward Heart 1\n");
    auto* heart = CardAt(0, 2)->GetItem()->m_spriteObject->GetComponent<FortuneCookie>();
    EXPECT_TRUE(heart->m_hp->ActiveSelf());
    EXPECT_EQ(heart->m_displayText->text, "+1");
    EXPECT_TRUE(heart->IsBroken());
}

TEST_F(BoardRulesTest, AMoveOntoItsOwnSlotEndsTheChainWithoutAnEventOrANewCard) {
    StartGame();
    MovementEngine* movement = engine->scene().FindObjectOfType<MovementEngine>();
    int moves = 0;
    struct Counter {
        int* moves;
        void OnMove() {
            ++*moves;
        }
    } counter{&moves};
    MovementEngine::Movement.Subscribe(&counter, &Counter::OnMove);
    Card* chef = Registry()->HeroCard();
    // The target is the slot the chef already stands on. No move event may fire, and the registry
    // must still hold nine cards, so no slot was filled a second time.
    movement->MoveAndFill(chef, chef->transform().Position(), chef->MapPosition);
    MovementEngine::Movement.Unsubscribe(&counter, &Counter::OnMove);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(Registry()->GetCards().size(), 9u);

    // Off the board the two-argument lookup falls back to the position it was given.
    EXPECT_EQ(movement->GetPosition({3, 0}, eng::Vec3{7, 8, 0}), (eng::Vec3{7, 8, 0}));
    // On the board the card's own position wins and the fallback is ignored.
    EXPECT_EQ(movement->GetPosition({0, 0}, eng::Vec3{7, 8, 0}), CardAt(0, 0)->transform().Position());
}

TEST_F(BoardRulesTest, LeavingTheScreenProperlyStopsEveryTimer) {
    StartGame();
    Script("set card 0 0 guest HaGow:1 timer 4\nset card 2 2 hazard timer 2\n");
    EXPECT_TRUE(CardAt(0, 0)->IsTimerSubscribed());
    EXPECT_TRUE(CardAt(2, 2)->IsTimerSubscribed());
    // Both cards were subscribed just above, so the loop proves that this call takes them off, not
    // that they never counted.
    Manager()->CloseGameProperly();
    for (Card* card : Registry()->LiveCards()) {
        EXPECT_FALSE(card->IsTimerSubscribed());
    }
    // A real move follows the closing. A guest still subscribed would have counted down from 4 to
    // 3; it must read 4.
    Script("set card 1 2 food HaGow 1\ntap 1 2\nwait 1\n");
    EXPECT_EQ(CardJson(0, 0)["timer"]["current"], 4);
}

TEST_F(BoardRulesTest, TheTutorialDealsHoldNoBusyCounterAndTheGuestDealStartsWithAGuest) {
    Script("screen BoardTutorial\nwait 1\n");
    EXPECT_EQ(Snap()["busy"], 0);
    EXPECT_EQ(CardJson(0, 0)["entity"], "None");  // nothing dealt in tutorial mode
    // The tutorial deals in steps: the screen opens with empty cards, then the chef is set up,
    // then the guest deal is started. Busy is read right after that call, while the deal is still
    // under way, and must already be 0.
    Manager()->TutorialInitializeHeroCard();
    EXPECT_EQ(Snap()["hero"]["name"], "Pavok");
    Manager()->TutorialGuestCard();
    EXPECT_EQ(Snap()["busy"], 0);
    ASSERT_TRUE(Manager()->m_tutorialCard);
    EXPECT_EQ(Manager()->m_tutorialCard.Get(), CardAt(0, 0));
    EXPECT_EQ(CardJson(0, 0)["entity"], "Guest");
    Script("wait 3\nexpect /busy == 0\n");
    const nlohmann::json dealt = Snap();
    for (const nlohmann::json& card : dealt["cards"]) {
        EXPECT_NE(card["entity"], "None");
    }
}

TEST_F(BoardRulesTest, InTutorialModeAnExpiredGuestCostsNothingStaysAndTellsTheLesson) {
    Script("screen BoardTutorial\nwait 0.5\n");
    Manager()->TutorialInitializeHeroCard();
    Manager()->TutorialCards();
    Script("wait 3\n");
    int told = 0;
    struct Listener {
        int* told;
        void OnExpired() {
            ++*told;
        }
    } listener{&told};
    MapManager::TutorialGuestTimerExpired.Subscribe(&listener, &Listener::OnExpired);
    // The guest starts at 0, so the chef's single step to 1 2 makes it expire. The wait covers the
    // whole expiry before the listener is removed and the results are read.
    Script("set card 0 1 guest HaGow:3 timer 0\nset card 1 2 food HaGow 1\ntap 1 2\nwait 2.5\n");
    MapManager::TutorialGuestTimerExpired.Unsubscribe(&listener, &Listener::OnExpired);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Snap()["hero"]["health"], Snap()["hero"]["maxHealth"]);
    EXPECT_EQ(CardJson(0, 1)["entity"], "Guest");
    EXPECT_EQ(Snap()["busy"], 0);
    // The lesson restarts the timer; the card keeps counting moves.
    CardAt(0, 1)->TutorialResetGuestTimer();
    // The restart value is read from the card, not written here, so the test holds for whatever
    // length the lesson uses. Current and maximum must agree, and one more move must bring the
    // count to exactly one less.
    const int restarted = CardJson(0, 1)["timer"]["current"];
    EXPECT_GT(restarted, 0);
    EXPECT_EQ(CardJson(0, 1)["timer"]["max"], restarted);
    Script("set card 1 1 food HaGow 1\ntap 1 1\nwait 1\n");
    EXPECT_EQ(CardJson(0, 1)["timer"]["current"], restarted - 1);
}

}  // namespace
}  // namespace tob::testing_board
