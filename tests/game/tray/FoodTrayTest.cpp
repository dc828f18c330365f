/*
 * Checks the tray's feedback as a timeline: a test calls for a collection, a serve, a reward or a
 * hit, lets time pass and looks at the pieces, texts, counters and sounds of that moment. Several
 * displayed numbers change later than the call, when the flying pieces arrive, so the lengths of
 * the waits matter. The tray, its displays and the helpers come from the shared fixture. Places
 * are given in world units and converted to tray positions for comparison.
 */
#include <string>
#include <vector>

#include "game/tray/ScoreIcon.h"
#include "game/tray/TrayFixture.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace tob::testing_tray {
namespace {

using FoodTrayTest = TrayFixture;

// A card on the board's top left, in world units.
const eng::Vec3 kCardPosition{-2.7f, 2.3f, 0};

// The arguments are the new total, the number of pieces gained and the card's place. The waits add
// up: at 0.8 s the counter still shows 0, at 0.95 s it shows 3, at 1.05 s the first piece has
// landed and at 1.55 s the pieces are gone.
TEST_F(FoodTrayTest, CollectedPiecesJumpToTheCounterWhichCountsWhenTheyArrive) {
    eng::Ref<FoodTrayUI> counter = tray->m_haGowUI;
    tray->CollectHaGow(3, 3, kCardPosition);
    EXPECT_EQ(tray->ShownFoodCount("HaGow"), "0") << "the count waits for the pieces";

    std::vector<eng::GameObject*> plus = Shown("AmountText", "+3");
    ASSERT_EQ(plus.size(), 1u);
    EXPECT_EQ(plus[0]->GetComponent<eng::Text>()->outlineColor, FoodTrayController::kCollectOutline);
    ExpectSinkingFrom(*plus[0], tray->UnderTray(counter->gameObject()));

    // One piece at once, the next two 0.1 s apart, each from the card.
    std::vector<eng::GameObject*> pieces = Shown("HaGow");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->transform().localPosition, tray->TrayPositionOfWorld(kCardPosition));
    eng::Ref<eng::GameObject> first = pieces[0];
    Wait(0.1f);
    EXPECT_EQ(Shown("HaGow").size(), 2u);
    Wait(0.1f);
    EXPECT_EQ(Shown("HaGow").size(), 3u);
    Wait(0.3f);
    EXPECT_GT(first->transform().Position().y, counter->transform().Position().y) << "the jump hops over";
    Wait(0.3f);
    EXPECT_EQ(tray->ShownFoodCount("HaGow"), "0");
    Wait(0.15f);
    EXPECT_EQ(tray->ShownFoodCount("HaGow"), "3") << "0.9 s after the call";
    EXPECT_EQ(counter->GetComponent<eng::Animator>()->CurrentState(), FoodTrayUI::kCollectTrigger);
    Wait(0.1f);
    EXPECT_EQ(first->transform().Position(), CounterPosition(counter)) << "landed after 1 s";
    Wait(0.5f);
    EXPECT_TRUE(Shown("HaGow").empty()) << "the pieces went back to their pool";
    EXPECT_FALSE(counter->m_isAnimating);
}

// The first feedback sets the counter 0.9 s after its call. If it used the count it was started
// with, the 5 shown since 0.3 s would fall back to 2, so it has to take the latest.
TEST_F(FoodTrayTest, ASecondCollectionDuringTheFeedbackShowsAtOnceAndTheFeedbackKeepsTheLatest) {
    tray->CollectSiewMai(2, 2, kCardPosition);
    Wait(0.3f);
    tray->CollectSiewMai(5, 3, kCardPosition);
    EXPECT_EQ(tray->ShownFoodCount("SiewMai"), "5");
    Wait(0.65f);
    EXPECT_EQ(tray->ShownFoodCount("SiewMai"), "5") << "the first feedback fired with the latest count";
    // Once the feedback is over, a collection waits for its pieces again.
    Wait(0.6f);
    tray->CollectSiewMai(6, 1, kCardPosition);
    EXPECT_EQ(tray->ShownFoodCount("SiewMai"), "5");
    Wait(0.95f);
    EXPECT_EQ(tray->ShownFoodCount("SiewMai"), "6");
}

// The first argument is what is left in the tray, the second what the guest took. Unlike a
// collection, a serve changes the counter in the same call. Serving nothing still shows -0 but
// throws no piece.
TEST_F(FoodTrayTest, ServingThrowsThePiecesToTheGuestAndShowsTheCountAtOnce) {
    struct Case {
        int left;
        int served;
        const char* text;
    };
    const eng::Vec3 guest{2.7f, -1.2f, 0};
    for (Case c : {Case{1, 2, "-2"}, Case{0, 0, "-0"}}) {
        SCOPED_TRACE(c.text);
        tray->ServeEggTart(c.left, c.served, guest);
        EXPECT_EQ(tray->ShownFoodCount("EggTart"), std::to_string(c.left));
        std::vector<eng::GameObject*> minus = Shown("AmountText", c.text);
        ASSERT_EQ(minus.size(), 1u);
        EXPECT_EQ(minus[0]->GetComponent<eng::Text>()->outlineColor, FoodTrayController::kServeOutline);
        Wait(0.15f);
        std::vector<eng::GameObject*> pieces = Shown("EggTart");
        ASSERT_EQ(pieces.size(), static_cast<size_t>(c.served));
        Wait(1.0f);
        for (eng::GameObject* piece : pieces) {
            // By now a piece may have gone back to its pool, and its place then says nothing about
            // the guest.
            if (piece->ActiveSelf()) {
                EXPECT_NEAR(piece->transform().Position().x,
                            tray->transform().Position().x + tray->TrayPositionOfWorld(guest).x, 0.01f);
            }
        }
        // Lets the last pieces disappear, so that the next case counts its own alone.
        Wait(1.0f);
    }
}

// The reward of 25 is cut to ten flying coins, but the payment keeps the full sum. Until it is due
// the 25 stay pending; then the paid total, the coin manager and the label change together.
TEST_F(FoodTrayTest, ACoinRewardThrowsAtMostTenCoinsAndPaysTheFullAmount) {
    eng::Text* coinText = hud.coins;
    tray->CoinRewardUI(kCardPosition, 25);
    // Ten coins 0.1 s apart, then 1 s: paid 2 s after the call, in full.
    const float payAt = 10 * tray->m_foodMoveWaitTime + FoodTrayController::kCoinPayDelaySeconds;
    // The count takes up the given time and ends 0.05 s before the payment, which the next wait
    // steps over.
    EXPECT_EQ(CountLent("Coin", payAt - 0.05f), FoodTrayController::kMaxFlyingRewards);
    EXPECT_EQ(tray->PaidCoins(), 0);
    EXPECT_EQ(tray->PendingCoins(), 25);
    Wait(0.1f);
    EXPECT_EQ(tray->PaidCoins(), 25);
    EXPECT_EQ(CoinManager::Instance()->GetCurrentCoins(), 25);
    EXPECT_EQ(coinText->text, "25");
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, "Coin"), 11) << "one per coin and one for the amount";

    // A reward below one coin does nothing.
    tray->CoinRewardUI(kCardPosition, 0);
    Wait(2.5f);
    EXPECT_EQ(tray->PaidCoins(), 25);
    EXPECT_EQ(Count(Sounds(), "Coin"), 0);
}

// The amounts about the tray's displays float under the bar: on the canvas, clear of the numbers
// in the tray and of the pause button, for the whole of their flight.
TEST_F(FoodTrayTest, AmountsAboutTheTrayFloatUnderItClearOfItsNumbersAndThePauseButton) {
    tray->CoinRewardUI(kCardPosition, 3);
    tray->HazardHit(kCardPosition);
    const eng::Rect pause = hud.pauseButton->gameObject().GetComponent<eng::RectTransform>()->CanvasRect();
    const float barBottom = tray->m_trayBar->GetComponent<eng::RectTransform>()->CanvasRect().y;
    // Counts the amounts looked at; without it the loop would also pass if no text had appeared.
    int seen = 0;
    // The flight is sampled frame by frame, because a text that is clear at its start and end
    // could still cross something in between.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        for (eng::GameObject* amount : Shown("CoinAmountText", "+3")) {
            const eng::Vec3 at = amount->transform().Position();
            const float half = amount->GetComponent<eng::Text>()->fontSize / 2;
            EXPECT_LT(at.y + half, barBottom) << "under the bar, frame " << frame;
            EXPECT_LT(at.x, pause.x) << "left of the pause button";
            EXPECT_GT(at.y - half, 0.0f) << "on the canvas";
            ++seen;
        }
        for (eng::GameObject* heart : Shown("Heart")) {
            EXPECT_LT(heart->transform().Position().y, barBottom) << "the heart's -1 too";
        }
    }
    EXPECT_GT(seen, 0);
}

// A gain of 0 still sends one heart. A gain of 14 is cut to ten hearts and reads +10, yet the
// label goes to the full 3 + 14 = 17.
TEST_F(FoodTrayTest, AHeartRewardAtFullHealthStillFliesOneHeartAndShowsPlusZero) {
    struct Case {
        int gained;
        size_t hearts;
        const char* text;
    };
    for (Case c : {Case{0, 1, "+0"}, Case{2, 2, "+2"}, Case{14, 10, "+10"}}) {
        SCOPED_TRACE(c.text);
        health->text = "3";
        tray->HPRewardUI(kCardPosition, health, 3 + c.gained, c.gained);
        // Hearts leave 0.2 s apart, so this counts until 0.1 s after the last one: ten hearts take
        // 1.8 s to leave and the count runs for 1.9 s.
        EXPECT_EQ(CountLent("Heart", 0.2f * static_cast<float>(c.hearts) - 0.1f), static_cast<int>(c.hearts));
        EXPECT_EQ(Shown("Heart", c.text).size(), 0u);
        Wait(0.1f + FoodTrayController::kHeartIconDelaySeconds + kFrame);
        EXPECT_EQ(Shown("Heart", c.text).size(), 1u) << "the gain floats at the icon";
        EXPECT_NE(tray->m_heartIconUI->transform().localScale.x, 1.0f) << "the icon is punched";
        EXPECT_EQ(health->text, "3");
        // The icon reacts first and the number follows, so the label is checked before and after
        // this wait.
        Wait(FoodTrayController::kHealthLabelDelaySeconds);
        EXPECT_EQ(health->text, std::to_string(3 + c.gained));
        EXPECT_EQ(tray->ShownHealth(), std::to_string(3 + c.gained));
        Wait(1.0f);
        EXPECT_EQ(tray->m_heartIconUI->transform().localScale.x, 1.0f);
    }
}

// The flying heart belongs to a reward that raises the label to 3. The 2 set in mid-flight has to
// win, or the landing would bring back a heart that is already lost.
TEST_F(FoodTrayTest, AHitWhileHeartsFlyIsNotUndoneWhenTheyLand) {
    tray->SetHealthLabel(health, 2);
    tray->HPRewardUI(kCardPosition, health, 3, 1);
    Wait(0.5f);
    tray->SetHealthLabel(health, 2);  // an expired guest costs the heart back meanwhile
    Wait(1.5f);
    EXPECT_EQ(health->text, "2");
}

// The points display shows the total passed in, while the +18pts text and the guest number come
// from the reward manager, so both are set there before the call. The guest display still shows
// the earlier count 1.3 s after the reward and the new one at 1.4 s, with or without coins.
TEST_F(FoodTrayTest, AServeRewardShowsThePointsAndCountsTheGuestEvenWithoutCoins) {
    struct Case {
        int coins;
        size_t flyingCoins;
    };
    int served = 0;
    for (Case c : {Case{3, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.coins);
        RewardManager::Instance()->SetAddedScoreValue(18);
        RewardManager::Instance()->SetPlayer1ServedGuests(++served);
        // The paid total runs on through both cases, so the test compares the difference.
        const int paidBefore = tray->PaidCoins();
        tray->SuccessfulRewardUI(kCardPosition, 18 * served, 1.0f, c.coins, 0);
        EXPECT_EQ(tray->ShownPoints(), std::to_string(18 * served));
        EXPECT_EQ(Shown("PointsText", "+18pts").size(), 1u);
        ExpectRisingFrom(*Shown("PointsText")[0], tray->TrayPositionOfWorld(kCardPosition));
        Wait(0.25f);
        EXPECT_EQ(Shown("Coin").size(), c.flyingCoins);
        Wait(1.05f);
        EXPECT_EQ(tray->ShownGuests(), std::to_string(served - 1));
        Wait(0.1f);
        EXPECT_EQ(tray->ShownGuests(), std::to_string(served)) << "1.35 s after the reward";
        Wait(1.5f);
        EXPECT_EQ(tray->PaidCoins() - paidBefore, c.coins);
    }
}

// Here 150 is the new total and 50 the gain held by the reward manager. The icon is at the display
// by 0.45 s while the number still reads 0; the total and the floating gain are there by 0.65 s.
TEST_F(FoodTrayTest, APointsRewardFliesTheIconToThePointsDisplay) {
    RewardManager::Instance()->SetAddedScoreValue(50);
    tray->ScoreRewardUI(kCardPosition, 150, 1.0f);
    std::vector<eng::GameObject*> icon = Shown("PointsIcon", "+50");
    ASSERT_EQ(icon.size(), 1u);
    eng::GameObject* display = &tray->m_pointsDisplay->gameObject();
    Wait(0.2f);
    EXPECT_EQ(Count(Sounds(), "Coin"), 1);
    Wait(0.25f);
    EXPECT_EQ(icon[0]->transform().Position(), display->transform().Position());
    EXPECT_EQ(tray->ShownPoints(), "0");
    Wait(0.2f);
    EXPECT_EQ(tray->ShownPoints(), "150");
    EXPECT_EQ(Shown("PointsText", "+50pts").size(), 1u);
}

// A failed serve, an expired timer and a hazard each cost one heart, which makes three -1 texts at
// the heart icon. The hazard adds neither a Fail nor a TimeOver popup.
TEST_F(FoodTrayTest, OutcomePopupsAndTheHeartLoss) {
    const eng::Vec3 guest{0, 2.3f, 0};
    tray->SuccessfulServeUI(guest);
    EXPECT_EQ(Shown("Success").size(), 1u);
    ExpectRisingFrom(*Shown("Success")[0], tray->TrayPositionOfWorld(guest));
    EXPECT_TRUE(Shown("Heart").empty()) << "a success costs nothing";
    tray->FailedServeUI(guest);
    tray->FailedTimerServeUI(guest);
    tray->HazardHit(guest);
    EXPECT_EQ(Shown("Fail").size(), 1u);
    EXPECT_EQ(Shown("TimeOver").size(), 1u);
    EXPECT_EQ(Shown("Heart", "-1").size(), 3u);
    for (eng::GameObject* loss : Shown("Heart", "-1")) {
        EXPECT_EQ(loss->transform().localPosition.x, tray->TrayPositionOfDisplay(*tray->m_heartIconUI).x);
    }
    // Without a heart icon the loss shows nothing and breaks nothing.
    Wait(1.5f);
    // The wait has cleared the three earlier hearts, so the empty result below speaks for this hit
    // alone.
    tray->m_heartIconUI.Reset();
    tray->HazardHit(guest);
    EXPECT_TRUE(Shown("Heart").empty());
}

// The tray's origin is the middle of the canvas and viewport coordinates run from 0 to 1 across
// it, hence v x size - size / 2: 0.5 maps to 0 and 1 to half the size.
TEST_F(FoodTrayTest, TrayPositionsFollowTheViewportOnEveryScreenShape) {
    struct Case {
        int width;
        int height;
    };
    for (Case c : {Case{1080, 1920}, Case{1080, 2520}, Case{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine->backend().Resize(c.width, c.height);
        // A frame passes after the resize, so that the canvas size read next belongs to the new
        // screen.
        Frames(1);
        const eng::Vec2 size = eng::Canvas::CurrentMetrics().size;
        for (eng::Vec3 world : {eng::Vec3{0, 0, 0}, eng::Vec3{-2.7f, 2.3f, 0}, eng::Vec3{3.1f, -4.7f, 0}}) {
            const eng::Vec3 v = camera->WorldToViewport(world);
            const eng::Vec3 local = tray->TrayPositionOfWorld(world);
            EXPECT_NEAR(local.x, v.x * size.x - size.x * 0.5f, 0.01f);
            EXPECT_NEAR(local.y, v.y * size.y - size.y * 0.5f, 0.01f);
        }
        // The guest counter's world place stays under the guests display.
        const eng::Vec3 place = hud.guestCounterPlace->transform().Position();
        EXPECT_NEAR(tray->TrayPositionOfWorld(place).x,
                    tray->TrayPositionOfDisplay(tray->m_guestDisplay->gameObject()).x, 0.5f);
    }
}

}  // namespace
}  // namespace tob::testing_tray

namespace tob::testing_tray {
namespace {

// The delayed count depends on a feedback that needs a visible counter, so the tray must not lose
// a number when the counter is hidden before or during it.
TEST_F(FoodTrayTest, CountersThatCannotAnimateStillKeepTheirCount) {
    // A counter not revealed yet shows a collection at once (it cannot run its feedback).
    tray->m_chickenFeetUI->gameObject().SetActive(false);
    tray->CollectChickenFeet(2, 2, kCardPosition);
    EXPECT_EQ(tray->ShownFoodCount("ChickenFeet"), "2");
    tray->m_chickenFeetUI->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(tray->ShownFoodCount("ChickenFeet"), "2") << "revealing it keeps the count";

    // Hiding a counter in the middle of its feedback does not leave it stuck.
    tray->CollectSpongeCake(1, 1, kCardPosition);
    Wait(0.3f);
    tray->m_spongeCakeUI->gameObject().SetActive(false);
    tray->m_spongeCakeUI->gameObject().SetActive(true);
    EXPECT_EQ(tray->ShownFoodCount("SpongeCake"), "1");
    // A collection during a running feedback would show 2 at once. That the counter stays at 1
    // shows that hiding it really ended the old feedback.
    tray->CollectSpongeCake(2, 1, kCardPosition);
    EXPECT_EQ(tray->ShownFoodCount("SpongeCake"), "1") << "a fresh feedback runs";
    Wait(0.95f);
    EXPECT_EQ(tray->ShownFoodCount("SpongeCake"), "2");

    // Without a label the counter still records what it would show.
    tray->m_springRollUI->m_amountText.Reset();
    // The count is read back from what the counter recorded, so it is 4 with no label to write to,
    // and the reset has to bring that record to 0 as well.
    tray->SetShownFoodCount("SpringRoll", 4);
    EXPECT_EQ(tray->ShownFoodCount("SpringRoll"), "4");
    tray->ResetUIValues();
    EXPECT_EQ(tray->ShownFoodCount("SpringRoll"), "0");
    EXPECT_EQ(tray->ShownFoodCount("ChickenFeet"), "0");
}

}  // namespace
}  // namespace tob::testing_tray
