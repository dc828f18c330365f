/*
 * Drives the engine's UI layer through its public calls and compares the results with numbers
 * worked out by hand. The first tests are pure: text goes through ParseRichText and then
 * LayoutRichText, and screen sizes go through ComputeCanvasMetrics. The layout tests build
 * RectTransform trees in a Scene, run LayoutCanvases at several screen sizes and compare canvas
 * rectangles. The widget tests queue finger, mouse and key events into an Input, and their Frame()
 * helper samples them, hands them to ProcessUiInput and then runs the scene's phases, so a queued
 * event has no effect until the next Frame(). The screen size set on Canvas is static state, which
 * is why both fixtures set it before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"
#include "platform/Scene.h"
#include "platform/Switch.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/UiInput.h"

using namespace eng;

namespace {

// The time step of one Frame(). The press tests count in these steps: 6 frames × 1/60 s = 0.1 s,
// the delay between a press and its click, so changing this value changes what their frame counts
// mean.
constexpr float kFrame = 1.0f / 60.0f;

// Takes ints so that the tests can pass plain literals. The casts keep the low 8 bits, so
// components must stay within 0 to 255 or they wrap around.
Color Rgba(int r, int g, int b, int a = 255) {
    return Color::Rgba8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                        static_cast<uint8_t>(a));
}

// --- rich text ---------------------------------------------------------------------------------

TEST(UiRichText, NestedColoursOpenAndCloseInOrder) {
    auto lines = ParseRichText("a<color=#ff0000>b<color=#00FF0080>c</color>d</color>e");
    ASSERT_EQ(lines.size(), 1u);
    // Closing the inner colour must bring back the outer one, so "d" is red again and not
    // uncoloured. The eight-digit form carries alpha in its last two digits, while the six-digit
    // form leaves it at 255.
    std::vector<RichRun> expected{{"a", std::nullopt},
                                  {"b", Rgba(255, 0, 0)},
                                  {"c", Rgba(0, 255, 0, 0x80)},
                                  {"d", Rgba(255, 0, 0)},
                                  {"e", std::nullopt}};
    EXPECT_EQ(lines[0].runs, expected);
}

TEST(UiRichText, QuotedColourValuesAndUnclosedColoursReachTheEnd) {
    auto lines = ParseRichText("x<color=\"#0000ff\">y");
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[1], (RichRun{"y", Rgba(0, 0, 255)}));
}

TEST(UiRichText, MalformedOrUnknownTagsStayAsText) {
    const char* cases[] = {
        "<color=#12>short",      // too few digits
        "<color=#12345G>bad",    // not hex
        "<color=red>named",      // names are not colours here
        "<color=#ff0000 never",  // no '>'
        "stray</color>close",    // nothing open
        "<b>bold</b>",           // unknown tag
        "a < b > c",             // maths, not a tag
    };
    // Each source must come back whole, as a single run without colour. The size checks are
    // ASSERTs because the lines after them index element 0.
    for (const char* source : cases) {
        auto lines = ParseRichText(source);
        ASSERT_EQ(lines.size(), 1u) << source;
        ASSERT_EQ(lines[0].runs.size(), 1u) << source;
        EXPECT_EQ(lines[0].runs[0].text, source);
        EXPECT_FALSE(lines[0].runs[0].color.has_value()) << source;
    }
    // A bad tag between good ones does not disturb them.
    auto mixed = ParseRichText("<color=#ff0000>r<i>i</color>");
    // One run, not three: an unknown tag is ordinary text, so it must not split the run around it
    // or end the open colour.
    ASSERT_EQ(mixed[0].runs.size(), 1u);
    EXPECT_EQ(mixed[0].runs[0], (RichRun{"r<i>i", Rgba(255, 0, 0)}));
}

TEST(UiRichText, LineBreaksSplitLinesAndKeepTheOpenColour) {
    auto lines = ParseRichText("one\n<color=#ffffff>two\n\nthree</color>\r\n");
    // Five lines from four breaks: "one", "two", an empty one, "three", and another empty one
    // after the final break. The colour opened on the second line lasts across the empty line to
    // the fourth. The closing \r\n counts as one break and comes back from PlainText as a bare \n.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].runs, (std::vector<RichRun>{{"one", std::nullopt}}));
    EXPECT_EQ(lines[1].runs, (std::vector<RichRun>{{"two", Color::White()}}));
    EXPECT_TRUE(lines[2].runs.empty());
    EXPECT_EQ(lines[3].runs, (std::vector<RichRun>{{"three", Color::White()}}));
    EXPECT_TRUE(lines[4].runs.empty());
    EXPECT_EQ(PlainText(lines), "one\ntwo\n\nthree\n");
}

TEST(UiRichText, WithoutRichTextTagsAreShownAsTyped) {
    auto lines = ParseRichText("<color=#ff0000>x</color>", false);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0].text, "<color=#ff0000>x</color>");
}

// Every character 10 units wide, so widths read as character counts.
float Mono(std::string_view text) {
    return 10.0f * static_cast<float>(Utf8Length(text));
}

// Joins the segments of each laid line, dropping colours and positions, so that wrapping can be
// compared as plain strings. A line without segments gives an empty string, which keeps the line
// count right.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const LaidLine& line : layout.lines) {
        std::string text;
        for (const LaidSegment& s : line.segments) {
            text += s.text;
        }
        out.push_back(text);
    }
    return out;
}

TEST(UiRichText, WrapsAtSpacesKeepsColoursAndBreaksOverlongWords) {
    struct Case {
        const char* source;
        float width;
        std::vector<std::string> lines;
    };
    // With Mono, a width of 75 has room for 7 characters: "aaa bbb" takes 70, and adding " ccc"
    // would take 110, so the line breaks there. A line that fills the width exactly still fits, as
    // "  indent" does with 80 of 80. An overlong word is cut at the last character that fits, 4
    // characters (40) within 45.
    const Case cases[] = {
        {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},            // no wrapping
        {"  indent wraps", 80, {"  indent", "wraps"}},  // leading spaces of a source line stay
        {"abcdefghij", 45, {"abcd", "efgh", "ij"}},     // a word wider than the line
        {"one\ntwo three", 55, {"one", "two", "three"}},
        {"héllo wörld", 50, {"héllo", "wörld"}},  // widths count characters, not bytes
    };
    for (const Case& c : cases) {
        TextLayout layout = LayoutRichText(ParseRichText(c.source), c.width, Mono);
        EXPECT_EQ(LineTexts(layout), c.lines) << c.source;
        EXPECT_FALSE(layout.overflows) << c.source;
    }

    // The break falls inside the red run, so red must carry on at the start of the second line.
    // "cd" starts at x = 30 because "ab " is three characters of 10, and the layout's width is
    // that of its widest line, "ab cd" at 50.
    TextLayout coloured = LayoutRichText(ParseRichText("ab <color=#ff0000>cd ef</color> gh"), 55, Mono);
    ASSERT_EQ(LineTexts(coloured), (std::vector<std::string>{"ab cd", "ef gh"}));
    const LaidLine& first = coloured.lines[0];
    ASSERT_EQ(first.segments.size(), 2u);
    EXPECT_FALSE(first.segments[0].color.has_value());
    EXPECT_EQ(first.segments[1].text, "cd");
    EXPECT_EQ(first.segments[1].x, 30);
    EXPECT_EQ(first.segments[1].color, Rgba(255, 0, 0));
    EXPECT_EQ(coloured.lines[1].segments[0].color, Rgba(255, 0, 0));
    EXPECT_EQ(coloured.width, 50);
}

// --- canvas metrics ------------------------------------------------------------------------------

TEST(UiCanvasMetrics, TheReferenceAreaIsNeverCroppedAndPointsRoundTrip) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 size;
    };
    // The expected scale is the smaller of the two ratios of screen to reference size. For
    // 1536×2048 these are 1536/1080 = 1.422 and 2048/1920 = 1.0667, so the scale is 1.0667 and the
    // canvas measures 1440×1920. Taking the larger ratio would crop the reference area.
    const Case cases[] = {
        {{1080, 1920}, 1, {1080, 1920}},           // 9:16
        {{540, 960}, 0.5f, {1080, 1920}},          // 9:16, smaller
        {{1080, 2520}, 1, {1080, 2520}},           // 9:21: taller canvas
        {{1536, 2048}, 1.0666667f, {1440, 1920}},  // 3:4: wider canvas
    };
    for (const Case& c : cases) {
        CanvasMetrics m = ComputeCanvasMetrics(c.screen);
        EXPECT_NEAR(m.scale, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(m.size.x, c.size.x, 0.01f);
        EXPECT_NEAR(m.size.y, c.size.y, 0.01f);
        // The small allowance absorbs float rounding, since dividing the screen size by the scale
        // may land a hair under the reference size.
        EXPECT_GE(m.size.x + 1e-3f, kCanvasReferenceSize.x);
        EXPECT_GE(m.size.y + 1e-3f, kCanvasReferenceSize.y);
        // Canvas origin bottom-left is the screen's bottom-left pixel corner.
        Vec2 corner = CanvasToScreen({0, 0}, m);
        EXPECT_NEAR(corner.x, 0, 1e-3f);
        // Canvas y grows upwards and screen y downwards, so canvas y = 0 maps to the full screen
        // height.
        EXPECT_NEAR(corner.y, c.screen.y, 1e-2f);
        Vec2 back = ScreenToCanvas(CanvasToScreen({123, 456}, m), m);
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-2f);
        // Script points count from the top.
        EXPECT_NEAR(TopLeftToCanvas({10, 0}, m).y, m.size.y, 1e-3f);
    }
}

// --- RectTransform --------------------------------------------------------------------------------

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.w, expected.w, 0.01f);
    EXPECT_NEAR(actual.h, expected.h, 0.01f);
}

class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At this size the canvas scale is 1, so canvas units and pixels are the same and the
        // rectangles below can be worked out directly in either.
        Canvas::SetScreenSize({1080, 1920});
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    RectTransform* Make(const std::string& name, Transform* parent) {
        GameObject* object = scene.CreateObject(name, parent);
        return object->AddComponent<RectTransform>();
    }

    Scene scene;
    GameObject* canvas = nullptr;
};

TEST_F(UiLayoutTest, AnchoredPositionsAndStretchedSizesFollowTheParentRect) {
    RectTransform* panel = Make("Panel", &canvas->transform());
    panel->pivot = {0.5f, 0.5f};
    panel->StretchToParent(40);
    EXPECT_EQ(panel->Size(), (Vec2{1000, 1840}));
    EXPECT_EQ(panel->CanvasRect(), (Rect{40, 40, 1000, 1840}));

    RectTransform* corner = Make("Corner", &panel->transform());
    // The arguments are the two anchors, the pivot, the offset and the size. The panel's top right
    // corner is at (1040, 1880), and the offset puts the pivot at (1020, 1850). The pivot is the
    // widget's own top right corner, so taking off 200×100 gives the rectangle's origin, (820,
    // 1750).
    corner->Place({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    EXPECT_EQ(corner->CanvasRect(), (Rect{820, 1750, 200, 100}));
    EXPECT_EQ(corner->AnchoredPosition(), (Vec2{-20, -30}));

    // Half-stretched horizontally, fixed height, pinned to the bottom.
    RectTransform* bar = Make("Bar", &panel->transform());
    // Where the anchors are apart, the size is added to the span between them. Across, they span
    // half of the panel's 1000 units, so the width is 500 + 0, starting at 40 + 250 = 290.
    // Vertically they coincide, so 80 is the whole height, and the bottom edge is at 40 + 10 = 50.
    bar->Place({0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 10}, {0, 80});
    EXPECT_EQ(bar->CanvasRect(), (Rect{290, 50, 500, 80}));

    // World positions of UI objects are canvas units, so position tweens fly between widgets.
    EXPECT_EQ(corner->transform().Position().XY(), (Vec2{1020, 1850}));
    // Scale is in the rect; rotation is not.
    corner->transform().localScale = {2, 2, 1};
    // Scaling works about the pivot at (1020, 1850), which stays put while the rectangle doubles
    // to 400×200 and extends down and to the left.
    EXPECT_EQ(corner->CanvasRect(), (Rect{620, 1650, 400, 200}));
}

TEST_F(UiLayoutTest, AResizeKeepsEdgeAnchoredWidgetsAtTheirEdges) {
    RectTransform* panel = Make("Panel", &canvas->transform());
    panel->StretchToParent();
    RectTransform* top = Make("TopRight", &panel->transform());
    top->Place({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    RectTransform* bottom = Make("Bottom", &panel->transform());
    bottom->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 100});
    RectTransform* middle = Make("Middle", &canvas->transform());
    middle->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // A tween moved this one; the layout must keep its offset, not snap it back.
    bottom->transform().localPosition.x += 15;

    LayoutCanvases(scene, {1080, 1920});  // nothing changed: nothing moves
    ExpectRect(top->CanvasRect(), (Rect{860, 1790, 200, 100}));

    // The canvas grows by 600 units in height. The top widget moves by all of it, from 1790 to
    // 2390, the middle one by half, from 910 to 1210, and the bottom one not at all. The bottom
    // widget's x is 540 + 15 - 150 = 405, which shows that the tweened 15 units survived the pass.
    LayoutCanvases(scene, {1080, 2520});  // a 9:21 phone
    EXPECT_EQ(panel->Size(), (Vec2{1080, 2520}));
    ExpectRect(top->CanvasRect(), (Rect{860, 2390, 200, 100}));
    ExpectRect(bottom->CanvasRect(), (Rect{405, 50, 300, 100}));
    ExpectRect(middle->CanvasRect(), (Rect{490, 1210, 100, 100}));

    LayoutCanvases(scene, {1536, 2048});  // a 3:4 tablet: wider
    ExpectRect(top->CanvasRect(), (Rect{1220, 1790, 200, 100}));
    ExpectRect(middle->CanvasRect(), (Rect{670, 910, 100, 100}));

    // Widgets made while the canvas already had its size are laid out against it.
    RectTransform* late = Make("Late", &canvas->transform());
    late->Place({0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
    // The canvas size is the same as in the pass before, so the new widget must not be shifted as
    // if it had lived through the earlier resizes: its y stays 1920 - 10 - 50 = 1860.
    LayoutCanvases(scene, {1536, 2048});
    ExpectRect(late->CanvasRect(), (Rect{10, 1860, 50, 50}));
}

// A pass that changed nothing lets the next ones at the same screen size skip their work, so every
// change the layout reads must reach them: each change here comes after two quiet passes.
TEST_F(UiLayoutTest, PassesAtOneScreenSizeFollowEveryChangeSinceTheLast) {
    // One change made between passes, and where the corner widget must end up after the next pass.
    // That widget sits in its parent's top right corner, so its rectangle shows whether the
    // parent's new edge reached it. Unchanged, the 400-wide panel ends at 540 + 200 = 740, which
    // puts the 100-wide corner at 640.
    struct Case {
        const char* change;
        std::function<void(Scene&, RectTransform& panel, RectTransform& corner, RectTransform& wide)> make;
        Rect corner;
    };
    const Vec2 screen{1080, 1920};
    const std::vector<Case> cases{
        {"nothing", [](Scene&, RectTransform&, RectTransform&, RectTransform&) {}, Rect{640, 1060, 100, 100}},
        {"the parent's size",
         [](Scene&, RectTransform& panel, RectTransform&, RectTransform&) {
             panel.SetSizeDelta({600, 400});
         },
         Rect{740, 1060, 100, 100}},
        {"the parent's anchors",
         [](Scene&, RectTransform& panel, RectTransform&, RectTransform&) {
             panel.SetAnchors({0, 0.5f}, {1, 0.5f});
         },
         Rect{1180, 1060, 100, 100}},
        // Laid out under the new parent at once, so that parent's later change of size moves it.
        {"a new parent, then its size",
         [screen](Scene& s, RectTransform&, RectTransform& corner, RectTransform& wide) {
             // With false the local position (200, 200) is kept, so the corner does not jump to
             // the new parent's own edge at 400. The pass that follows records the new parent's
             // size. When that width then goes from 800 to 1000, its right edge moves by 100, and
             // the corner's x goes from 640 to 740.
             corner.transform().SetParent(&wide.transform(), false);
             LayoutCanvases(s, screen);
             wide.SetSizeDelta({1000, 400});
         },
         Rect{740, 1060, 100, 100}},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that neither an earlier change nor an earlier layout pass
        // can affect the next result.
        Scene s;
        GameObject* root = s.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        auto make = [&s](const char* name, Transform* parent, Vec2 size) {
            auto* rect = s.CreateObject(name, parent)->AddComponent<RectTransform>();
            rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
            return rect;
        };
        RectTransform* panel = make("Panel", &root->transform(), {400, 400});
        RectTransform* wide = make("Wide", &root->transform(), {800, 400});
        RectTransform* corner = make("Corner", &panel->transform(), {100, 100});
        corner->Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
        LayoutCanvases(s, screen);
        LayoutCanvases(s, screen);
        c.make(s, *panel, *corner, *wide);
        LayoutCanvases(s, screen);
        // Adds the name of the change to failures reported from inside ExpectRect, whose own lines
        // are the same for each case.
        SCOPED_TRACE(c.change);
        ExpectRect(corner->CanvasRect(), c.corner);
    }
}

TEST_F(UiLayoutTest, ATemplateThatAddsItsCanvasLastIsLaidOutAgainstTheCanvas) {
    RectTransform* badge = nullptr;
    // The badge gets its anchors, size and position while its root has no Canvas yet, so there is
    // no canvas rectangle to measure against at that point. Its pivot at y = 1900 is 20 below the
    // top of the 1920-high canvas. Layout must keep those 20 units at 2520, which puts the pivot
    // at 2500 and the bottom edge at 2400.
    scene.Instantiate([&badge](Scene& s) {
        GameObject* root = s.CreateObject("Popup");
        GameObject* child = s.CreateObject("Badge", &root->transform());
        badge = child->AddComponent<RectTransform>();
        badge->SetAnchors({0.5f, 1}, {0.5f, 1});
        badge->pivot = {0.5f, 1};
        badge->SetSizeDelta({100, 100});
        child->transform().localPosition = {540, 1900, 0};  // placed directly, as builders may
        root->AddComponent<Canvas>();
        return root;
    });
    LayoutCanvases(scene, {1080, 2520});
    ExpectRect(badge->CanvasRect(), (Rect{490, 2400, 100, 100}));
}

// --- widgets and presses --------------------------------------------------------------------------

class UiWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::TakeRecent();
        Canvas::SetScreenSize(screen);
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        // The echo setting belongs to Log and not to the fixture, so it has to be switched back on
        // or the tests that run afterwards would stay silent.
        Log::SetEcho(true);
    }

    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* object = scene.CreateObject(name);
        object->AddComponent<Canvas>()->sortingOrder = order;
        return object;
    }

    // A widget with an image, centred at a canvas point.
    GameObject* MakeWidget(const std::string& name, Transform* parent, Vec2 center, Vec2 size = {200, 100}) {
        GameObject* object = scene.CreateObject(name, parent);
        // With both anchors at the parent's bottom left corner, the offset is a canvas point as
        // long as the parent is a canvas. The centred pivot makes the default size reach 100 units
        // to each side and 50 up and down, which the hit and miss points in the tests rely on.
        object->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f}, center, size);
        object->AddComponent<Image>();
        return object;
    }

    // The listener holds a reference to the caller's counter, so the counter must outlive any
    // frame in which this button can still click.
    Button* MakeButton(const std::string& name, Transform* parent, Vec2 center, int& clicks) {
        Button* button = MakeWidget(name, parent, center)->AddComponent<Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    // One turn of the main loop. Input has to be sampled before ProcessUiInput reads it, and
    // presses are handled ahead of starts, updates, sequences and tweens, so their effects can
    // show in the same frame. Destroyed objects are flushed last, after the phases that may still
    // use them.
    void Frame() {
        scene.BeginFrame(kFrame);
        input.Sample();
        ProcessUiInput(scene, input, screen);
        scene.RunStarts();
        scene.RunUpdates();
        scene.RunSequences();
        scene.RunTweens();
        scene.RunEndOfFrame();
        scene.FlushDestroyed();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // A finger down at a canvas point for one frame, lifted for the next. Each tap is a new
    // finger, as a phone reports quick taps.
    void Tap(Vec2 canvasPoint) {
        int finger = nextFinger++;
        input.QueueFingerDown(finger, CanvasToScreen(canvasPoint, Canvas::CurrentMetrics()));
        Frame();
        // The lift is only queued here, so the input does not see it until the test runs another
        // frame.
        input.QueueFingerUp(finger);
    }

    void Click(Vec2 canvasPoint) {
        // The screen is half the reference size, so the scale is 0.5 and the canvas point {540,
        // 960} becomes the pixel {270, 480}.
        Vec2 px = CanvasToScreen(canvasPoint, Canvas::CurrentMetrics());
        input.QueueMouseButton(0, true, px);
        Frame();
        input.QueueMouseButton(0, false, px);
    }

    Vec2 screen{540, 960};  // half the reference size: conversions must hold
    int nextFinger = 1;
    Scene scene;
    Input input;
    GameObject* canvas = nullptr;
};

TEST_F(UiWidgetTest, APressPlaysPressedAndClicksExactlyATenthOfASecondLater) {
    int clicks = 0;
    Button* button = MakeButton("PlayButton", &canvas->transform(), {540, 960}, clicks);
    auto* animator = button->gameObject().AddComponent<Animator>();
    animator->AddState("Pressed", [](GameObject& target) {
        return tween::PunchScale(target.transform(), {0.1f, 0.1f, 0}, 0.2f);
    });
    Frame();

    // Off centre by 60 and 30, within the button's reach of 100 and 50. Tap runs the frame that
    // handles the press, so the state can be checked right away. That frame does not count towards
    // the delay, and the click arrives in the sixth frame after it.
    Tap({600, 990});
    EXPECT_EQ(animator->CurrentState(), "Pressed");
    for (int i = 1; i <= 5; ++i) {
        Frame();
        EXPECT_EQ(clicks, 0) << "frame " << i << " after the press";
    }
    Frame();  // 6 frames = 0.1 s
    EXPECT_EQ(clicks, 1);
    Frames(30);
    EXPECT_EQ(clicks, 1);

    // The mouse goes the same way; and code may press too.
    Click({540, 960});
    Frames(6);
    EXPECT_EQ(clicks, 2);
    button->Press();
    Frames(6);
    EXPECT_EQ(clicks, 3);
    // A finger and the mouse on the button in the same frame are one press.
    input.QueueMouseButton(0, true, CanvasToScreen({540, 960}, Canvas::CurrentMetrics()));
    Tap({540, 960});
    input.QueueMouseButton(0, false, {});
    // Two frames more than the delay needs, so that a second click from the other pointer would
    // have time to show up in the count.
    Frames(8);
    EXPECT_EQ(clicks, 4);
}

TEST_F(UiWidgetTest, NoClickWhenNotInteractableInactiveOrMissed) {
    int clicks = 0;
    Button* button = MakeButton("Button", &canvas->transform(), {540, 960}, clicks);
    auto* group = canvas->AddComponent<CanvasGroup>();
    Frame();

    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"just outside",
         [&] {
             Tap({540 + 101, 960});
         }},
        {"not interactable",
         [&] {
             button->interactable = false;
             Tap({540, 960});
             // Press() bypasses the hit test, so this checks that the button itself refuses when
             // it is not interactable, whichever way the press comes.
             button->Press();
             button->interactable = true;
         }},
        {"group not interactable",
         [&] {
             group->interactable = false;
             Tap({540, 960});
             button->Press();
             group->interactable = true;
         }},
        {"inactive",
         [&] {
             button->gameObject().SetActive(false);
             Tap({540, 960});
             button->Press();
             button->gameObject().SetActive(true);
         }},
        {"disabled",
         [&] {
             button->SetEnabled(false);
             Tap({540, 960});
             button->SetEnabled(true);
         }},
        {"deactivated before the click",
         [&] {
             // Here the press is accepted and its click is still pending after two frames.
             // Deactivating the object must cancel that click for good, even though the object is
             // active again before the delay has run out.
             Tap({540, 960});
             Frames(2);
             button->gameObject().SetActive(false);
             button->gameObject().SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        c.press();
        // Longer than the 6-frame delay, so a wrongly accepted press would have clicked by the
        // time of the check. The cases share one button and one counter, so each must put back
        // what it changed.
        Frames(8);
        EXPECT_EQ(clicks, 0) << c.name;
    }
    Tap({540, 960});
    Frames(6);
    EXPECT_EQ(clicks, 1) << "the same button still works";
}

TEST_F(UiWidgetTest, TheTopmostWidgetUnderThePressDecides) {
    int below = 0;
    int above = 0;
    int popup = 0;
    MakeButton("Below", &canvas->transform(), {540, 960}, below);
    Button* top = MakeButton("Above", &canvas->transform(), {560, 960}, above);  // later sibling
    Frame();

    // The buttons cover x from 440 to 640 and from 460 to 660, so 550 lies on both and the order
    // of siblings decides.
    Tap({550, 960});
    Frames(6);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A non-interactable button on top still hides the one below; an inactive one does not.
    top->interactable = false;
    Tap({550, 960});
    Frames(6);
    EXPECT_EQ(below, 0);
    top->gameObject().SetActive(false);
    Tap({550, 960});
    Frames(6);
    EXPECT_EQ(below, 1);

    // A later canvas with a higher order is on top; a group without blocksRaycasts lets presses
    // through.
    GameObject* popupCanvas = MakeCanvas("Popup", 5);
    MakeButton("PopupButton", &popupCanvas->transform(), {540, 960}, popup);
    Frame();
    Tap({540, 960});
    Frames(6);
    EXPECT_EQ(popup, 1);
    popupCanvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({540, 960});
    Frames(6);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(below, 2);

    // A plain panel (an image without a widget) swallows presses.
    popupCanvas->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    GameObject* shade = MakeWidget("Shade", &popupCanvas->transform(), {540, 960}, {1080, 1920});
    Tap({540, 960});
    Frames(6);
    // The counts stay at 1 for the popup and 2 for the button below, because the shade is the last
    // child of the upper canvas and covers it all. The two queries then differ: the point is over
    // UI, yet there is no widget there to press.
    EXPECT_EQ(popup + below, 3);
    EXPECT_FALSE(FindPressTarget(scene, {540, 960}));
    EXPECT_TRUE(IsPointOverUi(scene, {540, 960}));
    // Labels do not catch presses by themselves.
    shade->GetComponent<Image>()->SetEnabled(false);
    shade->AddComponent<Text>("shade");
    // The point {10, 10} is inside the full-size shade but away from the buttons, so with the
    // image disabled the label is the one thing that could catch it.
    EXPECT_FALSE(IsPointOverUi(scene, {10, 10}));
}

TEST_F(UiWidgetTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
    int clicks = 0;
    Button* button = MakeButton("Tall", &canvas->transform(), {540, 960}, clicks);  // 200×100
    button->transform().localEulerAngles.z = 90;                                    // now 100 wide, 200 tall
    Frame();
    // Turned by 90 degrees, the button reaches 50 units sideways and 100 up and down. The first
    // tap, 90 above the centre, is therefore inside. The second, 90 to the right, would be inside
    // only the unturned shape, so the two taps give one click.
    Tap({540, 960 + 90});
    Tap({540 + 90, 960});
    Frames(6);
    EXPECT_EQ(clicks, 1);
    button->transform().localScale = {0, 1, 1};  // squashed flat: nothing to hit
    Tap({540, 960});
    Frames(6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWidgetTest, TheScriptRunnerFindsTheTopmostButtonByNameAndPressesItsCentre) {
    int screenClose = 0;
    int popupClose = 0;
    MakeButton("CloseButton", &canvas->transform(), {200, 300}, screenClose);
    GameObject* popupCanvas = MakeCanvas("Popup", 1);
    Button* popup = MakeButton("CloseButton", &popupCanvas->transform(), {800, 1500}, popupClose);
    Frame();

    Button* found = FindTopmostButton(scene, "CloseButton");
    ASSERT_EQ(found, popup);
    // The centre comes back in canvas units, the same units Tap takes, so the result of a search
    // by name can be pressed without conversion.
    Vec2 center = WidgetCanvasCenter(*found);
    EXPECT_NEAR(center.x, 800, 1e-3f);
    EXPECT_NEAR(center.y, 1500, 1e-3f);
    Tap(center);
    Frames(6);
    EXPECT_EQ(popupClose, 1);

    // The search by name has to pass over a button that cannot be pressed. With the popup canvas
    // inactive as well, the button of the same name on the lower canvas must still be found.
    popup->interactable = false;
    EXPECT_NE(FindTopmostButton(scene, "CloseButton"), popup);
    popupCanvas->SetActive(false);
    ASSERT_TRUE(FindTopmostButton(scene, "CloseButton"));
    EXPECT_EQ(FindTopmostButton(scene, "NoSuchButton"), nullptr);
}

TEST_F(UiWidgetTest, ASwitchTogglesItsStateAndShowsIt) {
    GameObject* object = MakeWidget("SoundButton", &canvas->transform(), {540, 960});
    GameObject* on = scene.CreateObject("On", &object->transform());
    GameObject* off = scene.CreateObject("Off", &object->transform());
    auto* toggle = object->AddComponent<Switch>();
    toggle->onObject = on;
    toggle->offObject = off;
    toggle->onPicture = "UI/SoundOn";
    toggle->offPicture = "UI/SoundOff";
    std::vector<bool> changes;
    int clicks = 0;
    toggle->onValueChanged.AddListener([&changes](bool value) { changes.push_back(value); });
    toggle->onClick.AddListener([&clicks] { ++clicks; });
    // The child objects and pictures were assigned after the component was added, so the state is
    // applied by hand to make them match isOn, which starts out true.
    toggle->ApplyState();
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    Frame();

    // The switch flips in the frame of the press, while onClick keeps the button's delay of 6
    // frames. A listener that needs the new value can therefore read it by the time of the click.
    Tap({540, 960});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_EQ(object->GetComponent<Image>()->picture, "UI/SoundOff");
    Frames(6);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(FindTopmostButton(scene, "SoundButton"), toggle);

    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(object->GetComponent<Image>()->picture, "UI/SoundOn");
    toggle->SetIsOn(true);          // no change, no event
    toggle->SetIsOn(false, false);  // set quietly (loading the saved setting)
    // Two entries, one from each tap. Setting the value it already has reports nothing, and the
    // quiet call reports nothing either but still updates the child objects, as the next check
    // shows.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(off->ActiveSelf());
}

TEST_F(UiWidgetTest, AnInputFieldTakesTypingWhileFocused) {
    GameObject* object = MakeWidget("NameField", &canvas->transform(), {540, 960}, {600, 100});
    GameObject* label = scene.CreateObject("Text", &object->transform());
    label->AddComponent<RectTransform>();
    auto* shown = label->AddComponent<Text>();
    GameObject* hint = scene.CreateObject("Placeholder", &object->transform());
    hint->AddComponent<RectTransform>();
    hint->AddComponent<Text>();
    auto* field = object->AddComponent<InputField>();  // finds its "Text" and "Placeholder" children
    field->placeholder = "Your name";
    field->characterLimit = 5;
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&submitted](const std::string& text) { submitted.push_back(text); });
    Frame();

    input.QueueText("ignored");  // nothing is focused
    Frame();
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_FALSE(input.TextInputWanted());

    Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(input.TextInputWanted());
    input.QueueText("Zoë");
    Frame();
    EXPECT_EQ(field->text, "Zoë");
    EXPECT_FALSE(hint->ActiveSelf());
    // Tests only that the label starts with the typed text, so it may show something more after it
    // while the field is focused. After submitting, the label must equal the text exactly.
    EXPECT_EQ(shown->text.rfind("Zoë", 0), 0u);
    input.QueueKey(Key::Backspace, true);
    input.QueueKey(Key::Backspace, false);
    Frame();
    EXPECT_EQ(field->text, "Zo");  // the whole two-byte 'ë' went
    // "Zo" leaves room for three more characters, so "éab" is taken and "cd" is dropped. The
    // result is 6 bytes long, which shows that the limit counts characters and not bytes.
    input.QueueText("éabcd");      // limit 5 characters
    Frame();
    EXPECT_EQ(field->text, "Zoéab");
    input.QueueKey(Key::Return, true);
    input.QueueKey(Key::Return, false);
    Frame();
    EXPECT_EQ(submitted, (std::vector<std::string>{"Zoéab"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input.TextInputWanted());
    EXPECT_EQ(shown->text, "Zoéab");

    // A press elsewhere ends the editing; so does deactivating the field.
    Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    // The field covers x from 240 to 840 and y from 910 to 1010, so this point is well outside it.
    Tap({100, 100});
    EXPECT_FALSE(field->IsFocused());
    Tap({540, 960});
    object->SetActive(false);
    // Focus and the request for text input are checked after a full frame, since nothing here
    // requires them to be dropped within the SetActive call itself.
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input.TextInputWanted());
}

}  // namespace
