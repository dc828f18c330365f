#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Log.h"
#include "support/SceneDriver.h"

using namespace eng;
using testing_support::SceneDriver;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    uint64_t lastFrameSeen = 0;

    Task WaitThenMark(float seconds) {
        log.push_back("first");
        co_await WaitSeconds{seconds};
        log.push_back("after:" + std::to_string(scene().FrameCount()));
    }

    Task Child() {
        log.push_back("child-start");
        co_await NextFrame{};
        log.push_back("child-end");
    }

    Task Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }

    Task Forever() {
        while (true) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }

    Task EndOfFrameTwice() {
        co_await EndOfFrame{};
        log.push_back("eof:" + std::to_string(scene().FrameCount()));
        co_await EndOfFrame{};
        log.push_back("eof:" + std::to_string(scene().FrameCount()));
    }

    Task StopsItself() {
        log.push_back("before-stop");
        // Stops the sequence that is running this very line; control still goes on to the next
        // wait, which then never resumes.
        StopAllCoroutines();
        co_await NextFrame{};
        log.push_back("never");
    }

    Task Throws() {
        // Waits first, so the exception is raised while a frame runs and not inside the start
        // call.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }

    bool ready = false;
    int checks = 0;
    Task WaitsUntilReady() {
        std::string seen = "ready";  // a local of the frame the predicate reads
        co_await WaitUntil{[this, &seen] {
            ++checks;
            return ready && !seen.empty();
        }};
        log.push_back(seen + ":" + std::to_string(scene().FrameCount()));
    }
    Task AwaitsAWaitUntil() {
        co_await WaitsUntilReady();
        log.push_back("parent-end");
    }
    // The predicate stops the sequence that waits on it on its second call (the first is the
    // check before the wait), and still uses what it captured afterwards.
    Task PredicateStopsItsOwner() {
        co_await WaitUntil{[this] {
            if (++checks > 1) {
                StopAllCoroutines();
                ++checks;
            }
            return false;
        }};
        log.push_back("never");
    }
};

template <typename P>
concept WaitablePredicate = requires {
    typename WaitUntil<P>;
};
inline auto g_ownsAString = [text = std::string("x")] { return !text.empty(); };
inline auto g_sharesAValue = [value = std::make_shared<int>(1)] { return *value > 0; };
inline auto g_byReference = [](const bool& flag) { return [&flag] { return flag; }; }(true);
// GCC 12 destroys a lambda written in a co_await expression twice, so a predicate with anything
// to destroy would free it twice: such a WaitUntil does not compile.
static_assert(!WaitablePredicate<decltype(g_ownsAString)>);
static_assert(!WaitablePredicate<decltype(g_sharesAValue)>);
static_assert(WaitablePredicate<decltype(g_byReference)>);

class CoroutineTest : public ::testing::Test {
protected:
    SceneDriver driver;
    // Must stay below the driver, because members are initialised in declared order and this one
    // uses its scene.
    Runner* runner = driver.scene.CreateObject("runner")->AddComponent<Runner>();
};

TEST_F(CoroutineTest, FirstStepRunsInsideStartCoroutine) {
    runner->StartCoroutine(runner->WaitThenMark(1));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first"}));
}

// A wait ends on the first frame at or past its length, counted from the frame it began in.
TEST_F(CoroutineTest, WaitSecondsEndsOnTheFirstFrameAtOrPastItsLength) {
    struct Case {
        float seconds;
        int frame;
    };
    // At 60 frames a second 0.3 s is 18 frames. 0.01 s rounds up to one, and a wait of 0 still
    // costs one frame.
    for (Case c : {Case{0.3f, 18}, Case{0.5f, 30}, Case{0.01f, 1}, Case{0.0f, 1}, Case{1.0f, 60}}) {
        SceneDriver d;
        auto* r = d.scene.CreateObject("r")->AddComponent<Runner>();
        r->StartCoroutine(r->WaitThenMark(c.seconds));
        d.Frames(c.frame + 2);
        ASSERT_EQ(r->log.size(), 2u) << c.seconds;
        EXPECT_EQ(r->log[1], "after:" + std::to_string(c.frame)) << "wait of " << c.seconds << " s";
    }
}

TEST_F(CoroutineTest, AwaitingAnotherSequenceRunsItAndContinuesWhenItEnds) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-start", "child-start"}));
    driver.Frame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
    EXPECT_EQ(driver.scene.Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, EndOfFrameResumesInTheSameFrameThenTheNext) {
    // This frame makes the count 1 before the start, so the first end of frame falls in frame 2
    // and the second in 3.
    driver.Frame();
    runner->StartCoroutine(runner->EndOfFrameTwice());
    driver.Frame();
    driver.Frame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"eof:2", "eof:3"}));
}

TEST_F(CoroutineTest, SequencesStopWithTheirObjectDestroyedOrDeactivated) {
    runner->StartCoroutine(runner->Forever());
    driver.Frames(2);
    size_t ticks = runner->log.size();
    // Deactivating removes the sequence and does not pause it, which is why it is started again
    // below.
    runner->gameObject().SetActive(false);
    driver.Frames(3);
    EXPECT_EQ(runner->log.size(), ticks);
    EXPECT_EQ(driver.scene.Coroutines().Count(), 0u);

    runner->gameObject().SetActive(true);
    runner->StartCoroutine(runner->Forever());
    driver.scene.Destroy(&runner->gameObject());
    driver.Frame();
    EXPECT_EQ(driver.scene.Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, StopAllCoroutinesFromInsideASequenceIsSafe) {
    runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->StopsItself());
    driver.Frames(2);
    EXPECT_EQ(driver.scene.Coroutines().Count(), 0u);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "never"), 0);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectDoesNothing) {
    runner->gameObject().SetActive(false);
    // A return of 0 means nothing was started. Calling Forever() only builds the task, so the
    // empty log shows that its body never ran.
    EXPECT_EQ(runner->StartCoroutine(runner->Forever()), 0u);
    EXPECT_TRUE(runner->log.empty());
}

TEST_F(CoroutineTest, AnExceptionEndsTheSequenceAndIsLogged) {
    Log::TakeRecent();
    runner->StartCoroutine(runner->Throws());
    driver.Frames(2);
    EXPECT_EQ(driver.scene.Coroutines().Count(), 0u);
    auto lines = Log::TakeRecent();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("boom"), std::string::npos);
}

// Checked once before the wait, then once per frame; never resumes in the frame it began in, and
// inside a child sequence the parent goes on when the child does.
TEST_F(CoroutineTest, WaitUntilResumesInTheFirstFrameItsPredicateHolds) {
    for (bool asChild : {false, true}) {
        SCOPED_TRACE(asChild ? "in a child sequence" : "on its own");
        runner->log.clear();
        runner->ready = false;
        runner->checks = 0;
        driver.Frame();
        const uint64_t start = driver.scene.FrameCount();
        runner->StartCoroutine(asChild ? runner->AwaitsAWaitUntil() : runner->WaitsUntilReady());
        EXPECT_EQ(runner->checks, 1);
        driver.Frames(3);
        EXPECT_TRUE(runner->log.empty());
        EXPECT_EQ(runner->checks, 4);
        runner->ready = true;
        driver.Frame();
        std::vector<std::string> expected = {"ready:" + std::to_string(start + 4)};
        if (asChild) {
            expected.push_back("parent-end");
        }
        EXPECT_EQ(runner->log, expected);
        EXPECT_EQ(driver.scene.Coroutines().Count(), 0u);
    }

    // A predicate that already holds does not wait at all.
    runner->log.clear();
    runner->StartCoroutine(runner->WaitsUntilReady());
    EXPECT_EQ(runner->log.size(), 1u);
}

TEST_F(CoroutineTest, APredicateThatStopsItsOwnSequenceIsSafe) {
    runner->StartCoroutine(runner->PredicateStopsItsOwner());
    runner->StartCoroutine(runner->Forever());
    driver.Frames(3);
    EXPECT_EQ(driver.scene.Coroutines().Count(), 0u);
    EXPECT_EQ(runner->checks, 3);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "never"), 0);
}

}  // namespace

namespace {

// One owner's sequence stops another owner's that is due later in the same step, and starts a
// new one; many sequences end in the same frame. The stopped one never runs again, the new one
// waits for the next frame, and ids of ended sequences read as not running.
class Stopper : public Component {
public:
    Runner* victim = nullptr;
    uint64_t started = 0;
    Task StopVictimNextFrame() {
        co_await NextFrame{};
        victim->StopAllCoroutines();
        started = StartCoroutine(victim->WaitThenMark(0));
    }
};

TEST(CoroutineStepTest, StoppingAndStartingDuringAStepAndManyEndingTogether) {
    SceneDriver driver;
    auto* stopper = driver.scene.CreateObject("stopper")->AddComponent<Stopper>();
    auto* victim = driver.scene.CreateObject("victim")->AddComponent<Runner>();
    stopper->victim = victim;
    stopper->StartCoroutine(stopper->StopVictimNextFrame());
    uint64_t forever = victim->StartCoroutine(victim->Forever());
    std::vector<uint64_t> shortOnes;
    for (int i = 0; i < 50; ++i) {
        shortOnes.push_back(victim->StartCoroutine(victim->WaitThenMark(0.05f)));
    }
    driver.Frame();
    EXPECT_EQ(std::count(victim->log.begin(), victim->log.end(), "tick"), 1) << "stopped before its turn";
    EXPECT_FALSE(driver.scene.Coroutines().IsRunning(forever));
    EXPECT_TRUE(driver.scene.Coroutines().IsRunning(stopper->started)) << "started in the step: waits";
    driver.Frames(5);
    EXPECT_EQ(driver.scene.Coroutines().Count(), 0u);
    for (uint64_t id : shortOnes) {
        EXPECT_FALSE(driver.scene.Coroutines().IsRunning(id));
    }
    EXPECT_EQ(std::count_if(victim->log.begin(), victim->log.end(),
                            [](const std::string& line) { return line.rfind("after:", 0) == 0; }),
              1)
        << "only the sequence started after the stop ends normally";
}

}  // namespace
