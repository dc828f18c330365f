/*
 * Steps small scenes at 60 frames a second and compares tweened values with ones worked out by
 * hand. A tween is made through a free function, waits in the scene's tween list, reads its start
 * at its first update and leaves the list when it completes, is killed or loses its target.
 * Sequences place tweens, gaps and callbacks on one timeline and drive their children themselves.
 * Most expectations rest on the default ease, so a half-way value is 0.75 of the distance, and the
 * last write has to match the end exactly. Tests with several cases build a fresh driver for each,
 * so no tween or frame count carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "support/SceneDriver.h"

using namespace eng;
using testing_support::SceneDriver;

namespace {

// For values in mid-flight, which carry float rounding; end values are compared with ExpectExactly
// instead.
constexpr float kTolerance = 1e-4f;

float OutQuad(float u) {
    return u * (2 - u);
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares without tolerance, so an end value that was computed and came out a rounding step away
// fails.
void ExpectExactly(Vec3 actual, Vec3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

bool IsWhole(float v) {
    return v == std::round(v);
}

// Both parts must be in the same line: the prefix at its very start, the text anywhere. An empty
// log gives false.
bool Logged(const std::vector<std::string>& lines, const std::string& prefix, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(prefix, 0) == 0 && line.find(text) != std::string::npos;
    });
}

// A value holder on a scene object, the way UI widgets hold their colours.
class Tinted : public Component {
public:
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    float amount = 0;
};

// Runs `action` in its every-frame hook on the given frame.
class RunsInUpdate : public Component {
public:
    // The scene's frame count is already 1 during the first frame, so the default runs the action
    // there.
    uint64_t onFrame = 1;
    std::function<void()> action;

protected:
    void Update() override {
        // An unset action is skipped, as calling an empty std::function would throw.
        if (scene().FrameCount() == onFrame && action) {
            action();
        }
    }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests provoke errors on purpose, so echoing is off while they run. The setting is
        // shared by the whole program, which is why TearDown turns it back on.
        Log::SetEcho(false);
        Log::TakeRecent();
    }
    void TearDown() override {
        Log::SetEcho(true);
    }

    // The scene owns the object, so the reference is good only until the object is destroyed or
    // the driver goes away.
    Transform& Make(const std::string& name, Vec3 localPosition = {}) {
        Transform& t = driver.scene.CreateObject(name)->transform();
        t.localPosition = localPosition;
        return t;
    }

    SceneDriver driver;
};

// --- curves and timing -------------------------------------------------------------------------

TEST_F(TweenTest, MoveFollowsItsEaseAtChosenFrames) {
    struct Case {
        float seconds;
        Ease ease;
        int frames;
        float fraction;
    };
    // The fraction is the eased share of the way. Thirty frames of a one-second tween give 0.5 ·
    // 1.5 = 0.75, so x goes from 2 to 2 + 75 = 77 and y from 4 to 4 - 37.5 = -33.5.
    const Case cases[] = {
        {1.0f, Ease::OutQuad, 30, 0.75f},
        {1.0f, Ease::OutQuad, 15, 0.4375f},
        {2.0f, Ease::OutQuad, 60, 0.75f},
        {1.0f, Ease::Linear, 15, 0.25f},
        {0.5f, Ease::OutQuad, 10, OutQuad(1 / 3.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, frame " << c.frames);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("mover")->transform();
        t.localPosition = {2, 4, 0};
        tween::Move(t, {102, -46, 10}, c.seconds).SetEase(c.ease);
        local.Frames(c.frames);
        ExpectNear(t.Position(), Vec3{2, 4, 0} + Vec3{100, -50, 10} * c.fraction, 1e-3f);
    }
}

TEST_F(TweenTest, EveryTransformTweenWritesItsExactEndOnTheLastFrameThenCompletesOnce) {
    const Vec3 startPosition{0.7f, 0.2f, 0};
    const Vec3 startEuler{0, 0, 30};
    const Vec3 startScale{1.1f, 0.9f, 1};
    // Start plus difference can miss such an end by a rounding step, so only a tween that writes
    // the given end as it is passes.
    const Vec3 odd{0.3f, 0.7f, 0.1f};  // no value here is exact after float arithmetic
    using Read = std::function<Vec3(const Transform&)>;
    const Read position = [](const Transform& t) { return t.localPosition; };
    const Read euler = [](const Transform& t) { return t.localEulerAngles; };
    const Read scale = [](const Transform& t) { return t.localScale; };
    struct Kind {
        const char* name;
        std::function<TweenHandle(Transform&)> make;
        Read read;
        Vec3 end;
    };
    // Moves, jumps, scales and turns end on their target, while punches and shakes end on the
    // value they started from. Each row therefore names both the field to read and the end
    // expected there.
    const Kind kinds[] = {
        {"move", [&](Transform& t) { return tween::Move(t, odd, 1); }, position, odd},
        {"local move", [&](Transform& t) { return tween::LocalMove(t, odd, 1); }, position, odd},
        {"jump", [&](Transform& t) { return tween::Jump(t, odd, 1.3f, 3, 1); }, position, odd},
        {"local jump", [&](Transform& t) { return tween::LocalJump(t, odd, 1.3f, 2, 1); }, position, odd},
        {"scale", [&](Transform& t) { return tween::Scale(t, odd, 1); }, scale, odd},
        {"uniform scale", [&](Transform& t) { return tween::Scale(t, 0.3f, 1); }, scale, {0.3f, 0.3f, 0.3f}},
        {"rotate",
         [&](Transform& t) {
             return tween::Rotate(t, {0, 0, -170.3f}, 1);
         },
         euler,
         {0, 0, -170.3f}},
        {"local rotate",
         [&](Transform& t) {
             return tween::LocalRotate(t, {10.1f, 0, 0.3f}, 1);
         },
         euler,
         {10.1f, 0, 0.3f}},
        {"punch scale",
         [&](Transform& t) {
             return tween::PunchScale(t, {0.3f, 0.3f, 0}, 1);
         },
         scale, startScale},
        {"punch rotation",
         [&](Transform& t) {
             return tween::PunchRotation(t, {0, 0, 15}, 1);
         },
         euler, startEuler},
        {"punch position",
         [&](Transform& t) {
             return tween::PunchPosition(t, {1, 2, 0}, 1);
         },
         position, startPosition},
        {"shake", [&](Transform& t) { return tween::ShakePosition(t, 1, 2.5f); }, position, startPosition},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        SceneDriver local;
        Transform& t = local.scene.CreateObject(kind.name)->transform();
        t.localPosition = startPosition;
        t.localEulerAngles = startEuler;
        t.localScale = startScale;
        int completions = 0;
        TweenHandle handle = kind.make(t).OnComplete([&] { ++completions; });

        // Sixty float steps need not add up to exactly one second, yet the tween must still be
        // running after frame 59 and be done on frame 60.
        local.Frames(59);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(handle.IsActive());
        local.Frame();
        ExpectExactly(kind.read(t), kind.end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.IsActive());
        // Two more frames show that a finished tween neither writes nor completes again.
        local.Frames(2);
        ExpectExactly(kind.read(t), kind.end);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(local.scene.Tweens().Count(), 0u);
    }
}

TEST_F(TweenTest, StartIsCapturedAtTheFirstUpdateNotAtCreation) {
    Transform& t = Make("mover");
    tween::MoveX(t, 10, 1);
    t.localPosition.x = 5;  // someone moves it before the tween has run
    driver.Frame();
    // With the start read at the first update, x goes from 5 towards 10 and is about 5.17 after
    // one frame. A start of 0 taken at creation would give about 0.33.
    EXPECT_NEAR(t.localPosition.x, 5 + 5 * OutQuad(1 / 60.0f), kTolerance);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesOnTheNextFrame) {
    Transform& fromUpdate = Make("from update");
    auto* spawner = fromUpdate.gameObject().AddComponent<RunsInUpdate>();
    spawner->onFrame = 1;
    spawner->action = [&] { tween::MoveX(fromUpdate, 60, 1); };
    // Made by an on-complete, that is during the tween pass itself.
    Transform& fromTweenPass = Make("from tween pass");
    // A duration of zero completes on the first frame, so the callback adds the new tween while
    // the list is being worked through.
    tween::MoveY(fromTweenPass, 0, 0).OnComplete([&] { tween::MoveX(fromTweenPass, 60, 1); });

    driver.Frame();
    EXPECT_EQ(fromUpdate.localPosition.x, 0);
    EXPECT_EQ(fromTweenPass.localPosition.x, 0);
    // The two new MoveX tweens are left; the finished MoveY is already gone.
    EXPECT_EQ(driver.scene.Tweens().Count(), 2u);
    driver.Frame();
    // One step in, not two: the frame in which a tween was made does not count towards its time.
    EXPECT_NEAR(fromUpdate.localPosition.x, 60 * OutQuad(1 / 60.0f), kTolerance);
    EXPECT_NEAR(fromTweenPass.localPosition.x, 60 * OutQuad(1 / 60.0f), kTolerance);
}

TEST_F(TweenTest, ANonPositiveDurationJumpsToTheEndOnItsFirstUpdate) {
    // A negative duration is treated like zero. Nothing is written when the tween is made, only at
    // its first update.
    for (float seconds : {0.0f, -1.0f}) {
        SCOPED_TRACE(seconds);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("mover")->transform();
        int completions = 0;
        tween::Move(t, {5, -5, 0}, seconds).OnComplete([&] { ++completions; });
        ExpectExactly(t.localPosition, {0, 0, 0});
        local.Frame();
        ExpectExactly(t.localPosition, {5, -5, 0});
        EXPECT_EQ(completions, 1);
        local.Frame();
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, ALargeStepLandsOnTheEnd) {
    Transform& t = Make("mover");
    int completions = 0;
    tween::Move(t, {3, 4, 0}, 1).OnComplete([&] { ++completions; });
    // The progress has to be capped at 1: the ease would turn five seconds of a one-second tween
    // into 5 · (2 - 5) = -15 times the distance.
    driver.Frame(5.0f);
    ExpectExactly(t.localPosition, {3, 4, 0});
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RotateTurnsTheShortWayOnEachAxis) {
    struct Case {
        Vec3 from;
        Vec3 to;
        Vec3 halfway;  // modulo 360
        Vec3 turn;     // signed short turn per axis
    };
    // From 350 to 10 the short way is +20, and from -170 to 170 it is -20, passing -180, which
    // equals 180. Whole turns in the start drop out too: 720 to 10 is a turn of only +10, half-way
    // at 725 or 5.
    const Case cases[] = {
        {{350, 10, 0}, {10, 350, 270}, {0, 0, -45}, {20, -20, -90}},
        {{0, 0, -170}, {0, 0, 170}, {0, 0, 180}, {0, 0, -20}},
        {{720, 0, 90}, {10, 0, -80}, {5, 0, 5}, {10, 0, -170}},
    };
    for (const Case& c : cases) {
        SceneDriver local;
        Transform& t = local.scene.CreateObject("spinner")->transform();
        t.localEulerAngles = c.from;
        tween::Rotate(t, c.to, 1).SetEase(Ease::Linear);
        for (int frame = 1; frame <= 60; ++frame) {
            local.Frame();
            SCOPED_TRACE(testing::Message() << "from z " << c.from.z << " to z " << c.to.z << ", frame " << frame);
            float u = std::min(1.0f, frame / 60.0f);
            // Never further from the start than the short turn allows, on each axis.
            Vec3 turned = t.localEulerAngles - c.from;
            // The remainder lies between -180 and 180, so angles that differ by whole turns count
            // as equal and 359.9999 is close to 0.
            EXPECT_NEAR(std::remainder(turned.x - c.turn.x * u, 360.0f), 0, 1e-3f);
            EXPECT_NEAR(std::remainder(turned.y - c.turn.y * u, 360.0f), 0, 1e-3f);
            EXPECT_NEAR(std::remainder(turned.z - c.turn.z * u, 360.0f), 0, 1e-3f);
            if (frame == 30) {
                Vec3 e = t.localEulerAngles;
                EXPECT_NEAR(std::remainder(e.x - c.halfway.x, 360.0f), 0, 1e-3f);
                EXPECT_NEAR(std::remainder(e.y - c.halfway.y, 360.0f), 0, 1e-3f);
                EXPECT_NEAR(std::remainder(e.z - c.halfway.z, 360.0f), 0, 1e-3f);
            }
        }
        // The last write is the target as given. Turning from 350 by +20 arrives at 370, but the
        // stored value must be 10.
        ExpectExactly(t.localEulerAngles, c.to);
    }
}

TEST_F(TweenTest, JumpHopsLandAndPeakAtItsPower) {
    struct Case {
        int jumps;
        Vec3 target;
    };
    for (const Case& c : {Case{1, {10, 0, 0}}, Case{2, {10, 0, 0}}, Case{3, {-4.3f, 2.9f, 1.1f}}}) {
        SCOPED_TRACE(c.jumps);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("hopper")->transform();
        tween::Jump(t, c.target, 2, c.jumps, 1);
        std::vector<float> heights;
        for (int frame = 1; frame <= 60; ++frame) {
            local.Frame();
            // Index 0 holds frame 1, which is why the frame number below adds 1 to the distance
            // from the beginning.
            heights.push_back(t.localPosition.y);
            if (frame == 30) {
                EXPECT_NEAR(t.localPosition.x, c.target.x * 0.75f, kTolerance);  // x follows E(u)
            }
        }
        ExpectExactly(t.localPosition, c.target);
        // Only with a level target is the height the hop alone; otherwise the climb to the target
        // is mixed in and the peak says nothing about the power.
        if (c.target.y == 0) {
            float peak = *std::max_element(heights.begin(), heights.end());
            EXPECT_GT(peak, 1.98f);
            EXPECT_LE(peak, 2.0f + kTolerance);
        }
        if (c.jumps == 2) {
            // The first hop ends where E(u) = 1/2, u = 1 - sqrt(1/2): before the second, longer hop.
            auto firstPeak = std::max_element(heights.begin(), heights.begin() + 15);
            auto dip = std::min_element(firstPeak, heights.begin() + 40);
            EXPECT_NEAR(static_cast<double>(dip - heights.begin() + 1), 60 * (1 - std::sqrt(0.5)), 1.0);
            EXPECT_LT(*dip, 0.25f);
        }
    }
}

// --- punch and shake ---------------------------------------------------------------------------

TEST_F(TweenTest, PunchFollowsItsKeyframes) {
    // Over 1 s: vibrato 2 gives keyframes of 1/3 s and 2/3 s; vibrato 3 gives 1/6, 1/3 and 1/2 s
    // with the middle keyframe at -(2/3)·elasticity of the punch.
    struct Case {
        int vibrato;
        float elasticity;
        int frame;
        float fractionOfPunch;
    };
    // Each keyframe is eased by itself. With vibrato 2, frame 30 is a quarter into the second one,
    // so 1 - 0.4375 = 0.5625 is left. With vibrato 3, frame 20 is half-way from 1 to -2/3, which
    // gives 1 - 0.75 · 5/3 = -0.25. At frame 45 the last keyframe has a quarter of -2/3 left,
    // -1/6.
    const Case cases[] = {
        {2, 1, 10, 0.75f}, {2, 1, 30, 0.5625f},   {3, 1, 20, -0.25f},
        {3, 0.5f, 20, 0},  {3, 1, 45, -1 / 6.0f}, {3, 0, 45, 0},
    };
    const Vec3 punch{0.4f, -0.2f, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity << " frame "
                                        << c.frame);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("puncher")->transform();
        tween::PunchScale(t, punch, 1, c.vibrato, c.elasticity);
        local.Frames(c.frame);
        // The punch is added to the starting scale, which is one on every axis for a new object.
        ExpectNear(t.localScale, Vec3::One() + punch * c.fractionOfPunch);
    }
}

TEST_F(TweenTest, PunchStaysWithinItsSwingAndReturnsExactlyToTheStart) {
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("puncher")->transform();
        t.localEulerAngles = {0, 0, 30};
        tween::PunchRotation(t, {0, 0, 20}, 0.8f, 10, elasticity);
        float lowest = 30;
        float highest = 30;
        // 0.8 s at 60 frames a second is 48 frames, so the loop includes the last write.
        for (int frame = 0; frame < 48; ++frame) {
            local.Frame();
            lowest = std::min(lowest, t.localEulerAngles.z);
            highest = std::max(highest, t.localEulerAngles.z);
        }
        EXPECT_LE(highest, 50 + kTolerance);
        EXPECT_GT(highest, 48);
        if (elasticity > 0) {
            EXPECT_GE(lowest, 10 - kTolerance);
            // 30 - 17.5 = 12.5, so a lowest angle under 15 shows that the swing back really
            // happened.
            EXPECT_LT(lowest, 15);  // the first swing back reaches -(7/8)·20
        } else {
            // Without elasticity the swings only come back to the start and do not pass it.
            EXPECT_GE(lowest, 30 - kTolerance);
        }
        ExpectExactly(t.localEulerAngles, {0, 0, 30});
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsExactlyToTheStart) {
    struct Case {
        bool fadeOut;
        bool snapping;
    };
    const Vec3 start{3.25f, -1.5f, 2};
    const float strength = 5;
    for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "fade-out " << c.fadeOut << " snapping " << c.snapping);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("shaker")->transform();
        t.localPosition = start;
        tween::ShakePosition(t, 1, strength, 10, 90, c.snapping, c.fadeOut);
        float furthest = 0;
        // Stops at frame 59: the last write restores the start, whose x of 3.25 is not whole and
        // would fail the snapping check.
        for (int frame = 1; frame < 60; ++frame) {
            local.Frame();
            Vec3 p = t.localPosition;
            furthest = std::max(furthest, (p - start).XY().Length());
            EXPECT_EQ(p.z, start.z);
            if (c.snapping) {
                EXPECT_TRUE(IsWhole(p.x) && IsWhole(p.y)) << "frame " << frame;
            }
        }
        // Rounding may add up to half a unit on each axis.
        EXPECT_LE(furthest, strength + (c.snapping ? 0.75f : kTolerance));
        // A lower bound as well, so a shake that hardly moves does not pass.
        EXPECT_GT(furthest, strength * 0.5f);
        local.Frame();
        ExpectExactly(t.localPosition, start);
    }
}

TEST_F(TweenTest, ShakeIsRepeatableWithTheSameSeed) {
    auto trajectory = [](uint64_t seed) {
        // The generator is shared by the whole program, so it is seeded before the tween is made
        // and draws from it.
        Random::Seed(seed);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("shaker")->transform();
        tween::ShakePosition(t, 0.5f, 3);
        std::vector<float> path;
        for (int frame = 0; frame < 30; ++frame) {
            local.Frame();
            path.push_back(t.localPosition.x);
            path.push_back(t.localPosition.y);
        }
        return path;
    };
    EXPECT_EQ(trajectory(99), trajectory(99));
    EXPECT_NE(trajectory(99), trajectory(100));
}

TEST_F(TweenTest, ShakeKicksOppositeTheLastKickWithoutRandomness) {
    // Vibrato 4 over 1 s without fade-out: four keyframes of 0.25 s, all at full strength.
    Transform& t = Make("shaker");
    tween::ShakePosition(t, 1, 5, 4, 0, false, false);
    // Fifteen frames are exactly one keyframe, so each reading is taken at the far point of a
    // kick. The first direction is left open and only its length is checked; the next two are
    // measured against it.
    driver.Frames(15);
    Vec3 first = t.localPosition;
    EXPECT_NEAR(first.Length(), 5, 1e-3f);
    driver.Frames(15);
    ExpectNear(t.localPosition, first * -1.0f, 1e-3f);
    driver.Frames(15);
    ExpectNear(t.localPosition, first, 1e-3f);
}

// --- variants --------------------------------------------------------------------------------

TEST_F(TweenTest, SingleAxisMovesWriteOnlyTheirAxis) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> make;
        int axis;
    };
    const Case cases[] = {
        {"MoveX", [](Transform& t) { return tween::MoveX(t, 10, 1); }, 0},
        {"MoveY", [](Transform& t) { return tween::MoveY(t, 10, 1); }, 1},
        {"LocalMoveX", [](Transform& t) { return tween::LocalMoveX(t, 10, 1); }, 0},
        {"LocalMoveY", [](Transform& t) { return tween::LocalMoveY(t, 10, 1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("mover")->transform();
        c.make(t);
        local.Frames(30);
        // Someone else writes the other axes half-way; the tween leaves them alone.
        Vec3 moved{42, 42, 7};
        // Refers into `moved`, so setting it changes the expected vector. The driven axis keeps
        // the tween's current value here and becomes 10 at the end, while the others must still
        // hold 42 and 7.
        float& own = c.axis == 0 ? moved.x : moved.y;
        own = c.axis == 0 ? t.localPosition.x : t.localPosition.y;
        t.localPosition = moved;
        local.Frames(30);
        own = 10;
        ExpectExactly(t.localPosition, moved);
    }
}

TEST_F(TweenTest, MoveTargetsWorldSpaceAndLocalMoveTheParentsSpace) {
    Transform& parent = Make("parent", {100, 50, 0});
    parent.localScale = {2, 2, 1};
    Transform& world = Make("world");
    world.SetParent(&parent, false);
    Transform& local = Make("local");
    local.SetParent(&parent, false);
    tween::Move(world, {10, 20, 0}, 0.5f);
    tween::LocalMove(local, {10, 20, 0}, 0.5f);
    driver.Frames(30);
    ExpectNear(world.Position(), {10, 20, 0});
    // The parent sits at (100, 50) with scale 2, so world (10, 20) is local ((10 - 100) / 2, (20 -
    // 50) / 2) = (-45, -15).
    ExpectNear(world.localPosition, {-45, -15, 0});
    ExpectExactly(local.localPosition, {10, 20, 0});
}

TEST_F(TweenTest, SnappingRoundsEveryWriteInBetween) {
    Transform& mover = Make("mover");
    // Starts off the whole numbers on purpose: the positions written are rounded, not just the
    // distance moved.
    Transform& puncher = Make("puncher", {0.5f, 0.25f, 0});
    tween::Move(mover, {10.4f, -7.3f, 0}, 1, true);
    tween::PunchPosition(puncher, {6, 3, 0}, 1, 10, 1, true);
    for (int frame = 1; frame < 60; ++frame) {
        driver.Frame();
        Vec3 m = mover.localPosition;
        Vec3 p = puncher.localPosition;
        EXPECT_TRUE(IsWhole(m.x) && IsWhole(m.y) && IsWhole(p.x) && IsWhole(p.y)) << "frame " << frame;
    }
    driver.Frame();
    // The last write is not rounded, otherwise the mover would stop at (10, -7) and the puncher
    // would not get its start back.
    ExpectExactly(mover.localPosition, {10.4f, -7.3f, 0});
    ExpectExactly(puncher.localPosition, {0.5f, 0.25f, 0});
}

TEST_F(TweenTest, GenericTweensRunOverAGetterAndSetter) {
    auto* tinted = Make("tinted").gameObject().AddComponent<Tinted>();
    tinted->amount = 2;
    tween::To(
        tinted->LifeToken(), [tinted] { return tinted->amount; }, [tinted](float v) { tinted->amount = v; }, 6.0f,
        1.0f);
    const Color target{1, 0, 0.5f, 0.25f};
    Color colour{0, 1, 1, 1};
    // The setter writes a local variable, so the life token does not lead to the target; the tween
    // merely lives as long as that component.
    tween::To(
        driver.scene, tinted->LifeToken(), [&] { return colour; }, [&](Color c) { colour = c; }, target, 1.0f);
    std::vector<float> values;
    tween::Value(driver.scene, 10, -10, 1, [&](float v) { values.push_back(v); });
    tinted->amount = 4;  // the start is read at the first update

    driver.Frames(30);
    // Half-way is 0.75 of each distance: the amount goes from 4 to 5.5, alpha from 1 to 0.4375 and
    // the plain value from 10 to -5.
    EXPECT_NEAR(tinted->amount, 4 + 2 * 0.75f, kTolerance);
    EXPECT_NEAR(colour.g, 1 - 0.75f, kTolerance);
    EXPECT_NEAR(colour.a, 1 - 0.75f * 0.75f, kTolerance);
    EXPECT_NEAR(values.back(), 10 - 20 * 0.75f, kTolerance);
    driver.Frames(30);
    EXPECT_EQ(tinted->amount, 6.0f);
    EXPECT_EQ(colour, target);
    // The setter runs once per frame, the last one included, and is not called when the tween is
    // made.
    EXPECT_EQ(values.size(), 60u);
    EXPECT_EQ(values.back(), -10.0f);
}

TEST_F(TweenTest, FadeChangesOnlyAlphaAndReadsTheColourLive) {
    auto* tinted = Make("tinted").gameObject().AddComponent<Tinted>();
    tween::FadeAlpha(
        tinted->LifeToken(), [tinted] { return tinted->color; }, [tinted](Color c) { tinted->color = c; }, 0.0f, 1.0f);
    driver.Frames(30);
    // Alpha goes from 1 to 0, so 0.25 is left half-way.
    EXPECT_NEAR(tinted->color.a, 0.25f, kTolerance);
    EXPECT_EQ(tinted->color.r, 0.2f);
    tinted->color.r = 0.9f;  // another tween or the game recolours it half-way
    driver.Frames(30);
    // The new red stays because each update reads the colour again and replaces its alpha alone. A
    // colour remembered from the start would bring 0.2 back.
    EXPECT_EQ(tinted->color, (Color{0.9f, 0.4f, 0.6f, 0.0f}));
}

// --- ending early ------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteFinishesNow) {
    struct Case {
        bool complete;
        float x;
        int completions;
    };
    // After 30 frames x is at 7.5. A plain kill leaves it there without a callback; with
    // completion the end is written and the callback runs before Kill returns.
    for (const Case& c : {Case{false, 7.5f, 0}, Case{true, 10.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("mover")->transform();
        int completions = 0;
        TweenHandle handle = tween::MoveX(t, 10, 1).OnComplete([&] { ++completions; });
        local.Frames(30);
        handle.Kill(c.complete);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_NEAR(t.localPosition.x, c.x, kTolerance);
        EXPECT_EQ(completions, c.completions);
        // Longer than the tween had left, so one that was still running would show in x or in the
        // count.
        local.Frames(40);
        EXPECT_NEAR(t.localPosition.x, c.x, kTolerance);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(local.scene.Tweens().Count(), 0u);
    }
}

TEST_F(TweenTest, KillWithCompleteBeforeTheFirstUpdateStillWritesTheEnd) {
    Transform& t = Make("puncher");
    t.localScale = {2, 2, 1};
    int completions = 0;
    TweenHandle handle = tween::PunchScale(t, {1, 1, 0}, 1).OnComplete([&] { ++completions; });
    handle.Kill(true);
    // A punch ends where it began, so Kill has to read the start first even though no update has
    // run; otherwise there would be no correct scale to write.
    ExpectExactly(t.localScale, {2, 2, 1});
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    Transform& mover = Make("mover");
    auto* tinted = Make("tinted").gameObject().AddComponent<Tinted>();
    int completions = 0;
    int writesAfterDeath = 0;
    bool dead = false;
    TweenHandle move = tween::MoveX(mover, 10, 1).OnComplete([&] { ++completions; });
    tween::To(
        tinted->LifeToken(), [tinted] { return tinted->amount; },
        [&, tinted](float v) {
            // Counts only writes made after the frame in which the component went away. The setter
            // holds a bare pointer, so the life token is what keeps it from being called later.
            writesAfterDeath += dead ? 1 : 0;
            tinted->amount = v;
        },
        1.0f, 1.0f)
        .OnComplete([&] { ++completions; });
    driver.Frames(10);
    driver.scene.Destroy(&mover.gameObject());
    driver.scene.Destroy(tinted);
    EXPECT_TRUE(move.IsActive());  // destruction waits for the end of the frame
    // The objects go at the end of this frame, and their tweens may still write during it, so the
    // flag is set afterwards.
    driver.Frame();
    dead = true;
    EXPECT_FALSE(move.IsActive());
    // Together with the 11 frames before, this is past the full second, so a tween that had
    // survived would have completed.
    driver.Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_EQ(driver.scene.Tweens().Count(), 0u);
}

TEST_F(TweenTest, KillTweensOfStopsAnObjectsTweensAndLeavesOthersAlone) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    auto* tinted = a.gameObject().AddComponent<Tinted>();
    tween::MoveX(a, 10, 1);
    tween::FadeAlpha(
        tinted->LifeToken(), [tinted] { return tinted->color; }, [tinted](Color c) { tinted->color = c; }, 0.0f, 1.0f);
    bool sequenceDone = false;
    tween::MakeSequence(driver.scene)
        .Append(tween::MoveY(a, 10, 0.5f))
        .Append(tween::MoveY(b, 10, 0.5f))
        .OnComplete([&] { sequenceDone = true; });
    tween::MoveX(b, 10, 1);
    driver.Frames(5);
    Vec3 aWhenKilled = a.localPosition;

    // The move, the fade tied to a component of the object, and the move inside the sequence. The
    // sequence itself is not counted, because it also drives the other object.
    EXPECT_EQ(driver.scene.Tweens().KillTweensOf(a.gameObject()), 3u);
    driver.Frames(60);
    ExpectExactly(a.localPosition, aWhenKilled);
    EXPECT_LT(tinted->color.a, 1.0f);
    EXPECT_GT(tinted->color.a, 0.0f);
    // y gets its 10 from the sequence's second child, which still runs after the first was killed.
    ExpectExactly(b.localPosition, {10, 10, 0});
    EXPECT_TRUE(sequenceDone);
}

TEST_F(TweenTest, AnExceptionInACallbackIsLoggedAndTheRestGoesOn) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    bool otherDone = false;
    float seenAfterThrow = -1;
    tween::MoveX(a, 10, 0.5f).OnComplete([] { throw std::runtime_error("plate dropped"); });
    tween::MoveX(b, 10, 0.5f).OnComplete([&] { otherDone = true; });
    // Interval, throwing callback and move take 0.3 s, so the last callback runs near frame 18. It
    // sees 5 only if the sequence carries on after the exception.
    tween::MakeSequence(driver.scene)
        .AppendInterval(0.1f)
        .AppendCallback([] { throw std::runtime_error("sequence hiccup"); })
        .Append(tween::MoveY(b, 5, 0.2f))
        .AppendCallback([&] { seenAfterThrow = b.localPosition.y; });
    int writes = 0;
    tween::To(
        a.gameObject().LifeToken(), [] { return 0.0f; },
        [&](float) {
            ++writes;
            throw std::logic_error("bad setter");
        },
        1.0f, 1.0f);
    driver.Frames(40);
    auto lines = Log::TakeRecent();
    EXPECT_TRUE(Logged(lines, "error:", "plate dropped"));
    EXPECT_TRUE(Logged(lines, "error:", "sequence hiccup"));
    EXPECT_TRUE(Logged(lines, "error:", "bad setter"));
    // Dropping it at the first throw keeps the same error from being logged on every frame.
    EXPECT_EQ(writes, 1);  // a tween whose setter throws is dropped
    EXPECT_TRUE(otherDone);
    // The end is written before the callback runs, so the exception does not cost the move its
    // last step.
    EXPECT_EQ(a.localPosition.x, 10);
    EXPECT_EQ(seenAfterThrow, 5);
    EXPECT_EQ(driver.scene.Tweens().Count(), 0u);
}

// --- sequences ---------------------------------------------------------------------------------

class TweenSequenceTest : public TweenTest {};

TEST_F(TweenSequenceTest, AnAppendedTweenStartsFromThePreviousEndAndACallbackSeesTheFinalValue) {
    Transform& t = Make("mover");
    float seen = -1;
    bool done = false;
    tween::MakeSequence(driver.scene)
        .Append(tween::MoveX(t, 10, 0.5f))
        .AppendCallback([&] { seen = t.localPosition.x; })
        .Append(tween::MoveX(t, 20, 0.5f))
        .OnComplete([&] { done = true; });
    driver.Frames(15);
    EXPECT_NEAR(t.localPosition.x, 7.5f, kTolerance);
    driver.Frames(15);
    // The callback shares its moment with the end of the first move and must run after it, so it
    // sees exactly 10 and not a value just short of it.
    EXPECT_EQ(seen, 10.0f);
    driver.Frames(15);
    // The second move reads its start when its turn comes: 10 + 0.75 · 10 = 17.5. A start taken at
    // creation would be 0 and give 15.
    EXPECT_NEAR(t.localPosition.x, 17.5f, kTolerance);
    EXPECT_FALSE(done);
    driver.Frames(15);
    EXPECT_EQ(t.localPosition.x, 20.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenSequenceTest, ItemsArePlacedByAppendJoinInsertAndInterval) {
    // Each build marks one item with `probe`; the case says in which frame it fires (60 a second).
    using Probe = std::function<void()>;
    struct Case {
        const char* name;
        std::function<void(SequenceHandle&, Transform&, Probe)> build;
        uint64_t frame;
    };
    // Frames are the probe's time multiplied by 60. Join takes the start of the item added last,
    // not the end of the timeline: after an insert at 0.25 s, a joined 0.5 s tween ends at 0.75 s,
    // frame 45, although the appended move runs for a full second.
    const Case cases[] = {
        {"callback after a tween",
         [](SequenceHandle& s, Transform& t, Probe p) { s.Append(tween::MoveX(t, 1, 0.5f)).AppendCallback(p); }, 30},
        {"interval lengthens the end",
         [](SequenceHandle& s, Transform& t, Probe p) {
             s.Append(tween::MoveX(t, 1, 0.5f)).AppendInterval(0.25f).AppendCallback(p);
         },
         45},
        {"inserted callback", [](SequenceHandle& s, Transform&, Probe p) { s.InsertCallback(0.4f, p); }, 24},
        {"inserted tween",
         [](SequenceHandle& s, Transform& t, Probe p) { s.Insert(0.2f, tween::MoveX(t, 1, 0.3f).OnComplete(p)); }, 30},
        {"join starts with the item added last",
         [](SequenceHandle& s, Transform& t, Probe p) {
             s.Append(tween::MoveX(t, 1, 0.5f))
                 .Append(tween::MoveY(t, 1, 0.5f))
                 .Join(tween::Scale(t, 2, 0.25f).OnComplete(p));
         },
         45},
        {"join after an interval starts with the interval",
         [](SequenceHandle& s, Transform& t, Probe p) {
             s.Append(tween::MoveX(t, 1, 0.5f)).AppendInterval(0.25f).Join(tween::Scale(t, 2, 0.25f).OnComplete(p));
         },
         45},
        {"join after an insert",
         [](SequenceHandle& s, Transform& t, Probe p) {
             s.Append(tween::MoveX(t, 1, 1))
                 .Insert(0.25f, tween::MoveY(t, 1, 0.25f))
                 .Join(tween::Scale(t, 2, 0.5f).OnComplete(p));
         },
         45},
        {"nested sequence",
         [](SequenceHandle& s, Transform& t, Probe p) {
             Scene& scene = t.gameObject().scene();
             s.Append(tween::MoveX(t, 1, 0.25f))
                 .Append(tween::MakeSequence(scene)
                             .Append(tween::MoveY(t, 1, 0.25f))
                             .Append(tween::Scale(t, 2, 0.25f))
                             .OnComplete(p));
         },
         45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("item")->transform();
        SequenceHandle sequence = tween::MakeSequence(local.scene);
        uint64_t fired = 0;
        int times = 0;
        // The frame alone would not reveal a second call, so the calls are counted as well.
        c.build(sequence, t, [&] {
            fired = local.scene.FrameCount();
            ++times;
        });
        // Half a second longer than the longest timeline here, which leaves room for a late or
        // repeated call to show.
        local.Frames(90);
        EXPECT_EQ(fired, c.frame);
        EXPECT_EQ(times, 1);
    }
}

TEST_F(TweenSequenceTest, TiesRunInInsertionOrderAndTheSequenceCompletesAfterItsChildren) {
    // The second step runs the whole timeline in one frame, and the order must not depend on how
    // finely time is cut.
    for (float step : {SceneDriver::kFrame, 10.0f}) {
        SCOPED_TRACE(step);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("item")->transform();
        std::vector<std::string> events;
        // The list is captured by reference but the text by copy, since the parameter is gone once
        // the lambda is returned.
        auto note = [&](std::string what) { return [&events, what] { events.push_back(what); }; };
        tween::MakeSequence(local.scene)
            .InsertCallback(0.5f, note("first"))
            .InsertCallback(0.5f, note("second"))
            .Insert(0.5f, tween::MoveX(t, 1, 0).OnComplete(note("zero-length tween")))
            .Insert(0, tween::MoveX(t, 1, 0.5f).OnComplete(note("tween")))
            .OnComplete(note("sequence"));
        for (int frame = 0; frame < 40; ++frame) {
            local.Frame(step);
        }
        // The tween was added last but began at 0, so its end comes before the items that start at
        // 0.5 s. Those follow in the order they were added, even the tween without length.
        EXPECT_EQ(events, (std::vector<std::string>{"tween", "first", "second", "zero-length tween", "sequence"}));
    }
}

TEST_F(TweenSequenceTest, ChildrenWaitForTheSequenceAndCaptureTheirStartWhenReached) {
    Transform& t = Make("mover");
    SequenceHandle sequence = tween::MakeSequence(driver.scene).Insert(0.5f, tween::MoveX(t, 10, 0.5f));
    // A tween taken into a sequence no longer counts by itself; the list holds just the sequence.
    EXPECT_EQ(driver.scene.Tweens().Count(), 1u);
    driver.Frames(20);
    EXPECT_EQ(t.localPosition.x, 0);
    // Changed at a third of a second, before the child's turn at half a second, so the child must
    // start from 3.
    t.localPosition.x = 3;
    driver.Frames(25);
    // After 45 frames in all the child is half-way: 3 + 7 · 0.75 = 8.25.
    EXPECT_NEAR(t.localPosition.x, 3 + 7 * 0.75f, kTolerance);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, ASequenceDropsAChildWhoseTargetDiedAndGoesOn) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    bool aDone = false;
    uint64_t bDoneFrame = 0;
    bool sequenceDone = false;
    tween::MakeSequence(driver.scene)
        .Append(tween::MoveX(a, 10, 0.5f).OnComplete([&] { aDone = true; }))
        .Append(tween::MoveX(b, 10, 0.5f).OnComplete([&] { bDoneFrame = driver.scene.FrameCount(); }))
        .OnComplete([&] { sequenceDone = true; });
    driver.Frames(10);
    driver.scene.Destroy(&a.gameObject());
    driver.Frames(60);
    EXPECT_FALSE(aDone);
    // The dead child's half second stays in the timeline, so the next one still runs from frame 30
    // to frame 60 and is not brought forward.
    EXPECT_EQ(bDoneFrame, 60u);
    EXPECT_EQ(b.localPosition.x, 10);
    EXPECT_TRUE(sequenceDone);
}

TEST_F(TweenSequenceTest, KillWithCompleteRunsTheRestInOrderAndPlainKillRunsNothing) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        SceneDriver local;
        Transform& t = local.scene.CreateObject("mover")->transform();
        std::vector<std::string> events;
        SequenceHandle sequence = tween::MakeSequence(local.scene)
                                      .Append(tween::MoveX(t, 10, 0.5f))
                                      .AppendCallback([&] { events.push_back("callback"); })
                                      .Append(tween::MoveY(t, 5, 0.5f).OnComplete([&] { events.push_back("y"); }))
                                      .OnComplete([&] { events.push_back("sequence"); });
        local.Frames(10);
        Vec3 before = t.localPosition;
        sequence.Kill(complete);
        local.Frames(60);
        EXPECT_FALSE(sequence.IsActive());
        if (complete) {
            // The second move had not begun when the sequence was killed, yet its end is written
            // and its callback runs in its place in the order.
            ExpectExactly(t.localPosition, {10, 5, 0});
            EXPECT_EQ(events, (std::vector<std::string>{"callback", "y", "sequence"}));
        } else {
            // The first move was under way, so x stays between its start and 10.
            ExpectExactly(t.localPosition, before);
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(TweenSequenceTest, ACallbackCanKillItsOwnSequence) {
    Transform& t = Make("mover");
    bool later = false;
    bool done = false;
    // Made in a statement of its own because a callback below refers to the handle. The variable
    // must stay alive while the frames run.
    SequenceHandle sequence = tween::MakeSequence(driver.scene);
    sequence.AppendInterval(0.1f)
        .AppendCallback([&] { sequence.Kill(); })
        .Append(tween::MoveX(t, 10, 0.2f))
        .AppendCallback([&] { later = true; })
        .OnComplete([&] { done = true; });
    driver.Frames(30);
    EXPECT_FALSE(later);
    EXPECT_FALSE(done);
    EXPECT_EQ(t.localPosition.x, 0);
    EXPECT_EQ(driver.scene.Tweens().Count(), 0u);
}

TEST_F(TweenSequenceTest, ATweenJoinsOneSequenceOnly) {
    Transform& t = Make("mover");
    TweenHandle move = tween::MoveX(t, 10, 0.5f);
    SequenceHandle first = tween::MakeSequence(driver.scene).Append(move);
    // The refused tween takes up no time in the second sequence, so that one stays at length 0
    // while the first keeps its half second.
    SequenceHandle second = tween::MakeSequence(driver.scene).Append(move);
    // A sequence that contained itself would have no end. The call is turned down with a warning
    // and leaves the length as it was.
    first.Append(first);
    EXPECT_EQ(first.DurationSeconds(), 0.5f);
    EXPECT_EQ(second.DurationSeconds(), 0.0f);
    auto lines = Log::TakeRecent();
    EXPECT_TRUE(Logged(lines, "warning:", "already belongs to a sequence"));
    EXPECT_TRUE(Logged(lines, "warning:", "inside itself"));
}

}  // namespace
