/*
 * Runs a headless engine frame by frame and judges a scroll view by the pixels it draws, its
 * offset and the clicks that reach its content. The engine tests share one scene built by the
 * fixture, whose helpers take canvas points and turn them into screen pixels. Input is only
 * queued, so a test has to run a frame before it looks at the outcome. The last test needs no
 * engine: it cuts parsed text lines with a measure of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"
#include "platform/ScrollView.h"
#include "support/HeadlessEngine.h"

using namespace eng;

namespace {

constexpr float kFrame = 1 / 60.0f;

// A 1080×1920 screen (one pixel per canvas unit): a 600×400 view whose bottom edge is at canvas
// y 1000, over 1200 units of content. The content's first 100 units are red, the rest green, and
// a button sits in the content just below the view, where it is clipped away.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine = Engine::Create(testing_support::HeadlessOptions("scroll", 1080, 1920));
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a null
        // engine.
        ASSERT_TRUE(m_engine);
        Scene& scene = m_engine->scene();
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* viewObject = scene.CreateObject("View", &canvas->transform());
        viewObject->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {240, 1000}, {600, 400});
        viewObject->AddComponent<Image>()->color = Color{0, 0, 0, 0};
        m_view = viewObject->AddComponent<ScrollView>();

        GameObject* content = scene.CreateObject("Content", &viewObject->transform());
        auto* rect = content->AddComponent<RectTransform>();
        // Pinned by its top edge to the view's top, the content reaches from canvas y 1400 down to
        // 200, and the view shows 400 of those units at a time.
        rect->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
        content->AddComponent<Image>()->color = Color{0, 1, 0, 1};
        m_view->content = rect;
        GameObject* top = scene.CreateObject("Top", &content->transform());
        top->AddComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
        top->AddComponent<Image>()->color = Color{1, 0, 0, 1};
        GameObject* hidden = scene.CreateObject("Hidden", &content->transform());
        // Measured from the content's top at 1400, the button covers y 950 down to 850. An offset
        // of 300 lifts it to 1250 down to 1150, inside the view.
        hidden->AddComponent<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -450}, {200, 100});
        hidden->AddComponent<Image>();
        hidden->AddComponent<Button>()->onClick.AddListener([this] { ++m_hiddenClicks; });
        m_engine->Frame(kFrame);
    }

    // A canvas point (origin bottom-left) as screen pixels.
    static Vec2 Screen(float x, float y) {
        // Screen rows count downwards, so canvas y 1350 becomes row 570.
        return {x, 1920 - y};
    }

    // Press, move and release get a frame each, so they arrive as separate steps, and one more
    // frame runs before the caller reads the offset.
    void Drag(Vec2 from, Vec2 to) {
        Input& input = m_engine->input();
        input.QueueFingerDown(0, Screen(from.x, from.y));
        m_engine->Frame(kFrame);
        input.QueueFingerMove(0, Screen(to.x, to.y));
        m_engine->Frame(kFrame);
        input.QueueFingerUp(0);
        m_engine->Frame(kFrame);
        m_engine->Frame(kFrame);
    }

    Color PixelAtCanvas(float x, float y) {
        m_engine->RenderNow();
        Vec2 p = Screen(x, y);
        return m_engine->backend().GetRenderer().ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::unique_ptr<Engine> m_engine;
    ScrollView* m_view = nullptr;
    int m_hiddenClicks = 0;
};

TEST_F(ScrollViewTest, DrawsAndTakesPressesOnlyInsideItsRect) {
    EXPECT_GT(PixelAtCanvas(540, 1350).r, 0.9f) << "the top of the content shows at the top of the view";
    EXPECT_GT(PixelAtCanvas(540, 1100).g, 0.9f);
    // The content reaches down to 200, so its green would show at 900 if it were not clipped at
    // 1000.
    const Color below = PixelAtCanvas(540, 900);
    EXPECT_LT(below.g, 0.1f) << "content below the view is clipped away";
    EXPECT_LT(below.r, 0.1f);

    // The button under the view's bottom edge is drawn nowhere, so a press there misses it.
    m_engine->input().QueueMouseButton(0, true, Screen(540, 950));
    m_engine->Frame(kFrame);
    m_engine->input().QueueMouseButton(0, false, Screen(540, 950));
    // The extra frames give a late click time to arrive, so the zero is not just read too early.
    for (int i = 0; i < 10; ++i) {
        m_engine->Frame(kFrame);
    }
    EXPECT_EQ(m_hiddenClicks, 0);
}

TEST_F(ScrollViewTest, DragAndWheelMoveTheContentWithinItsEnds) {
    // The content follows the finger, so 300 units up give offset 300. The limit is 1200 units of
    // content less the 400 in view.
    Drag({540, 1100}, {540, 1400});
    EXPECT_FLOAT_EQ(m_view->Offset(), 300);
    EXPECT_FLOAT_EQ(m_view->MaxOffset(), 800);
    // Once scrolled, the button has come into view and takes presses.
    m_engine->input().QueueMouseButton(0, true, Screen(540, 1200));
    m_engine->Frame(kFrame);
    m_engine->input().QueueMouseButton(0, false, Screen(540, 1200));
    for (int i = 0; i < 10; ++i) {
        m_engine->Frame(kFrame);
    }
    EXPECT_EQ(m_hiddenClicks, 1);

    Drag({540, 1050}, {540, 1390});
    EXPECT_FLOAT_EQ(m_view->Offset(), 640);
    // 640 plus another 340 would be 980, past the limit of 800.
    Drag({540, 1050}, {540, 1390});
    EXPECT_FLOAT_EQ(m_view->Offset(), 800) << "held at the end of the content";

    // The wheel acts on the view under the pointer, so the pointer moves there first. A positive
    // turn goes back towards the start.
    m_engine->input().QueueMouseMove(Screen(540, 1200));
    m_engine->input().QueueWheel(2);
    m_engine->Frame(kFrame);
    EXPECT_FLOAT_EQ(m_view->Offset(), 800 - 2 * ScrollView::kDefaultWheelStep);

    // Outside the view the wheel and drags do nothing.
    m_engine->input().QueueMouseMove(Screen(100, 100));
    // x 100 is left of the view, which begins at 240.
    m_engine->input().QueueWheel(1);
    m_engine->Frame(kFrame);
    Drag({100, 100}, {100, 800});
    EXPECT_FLOAT_EQ(m_view->Offset(), 800 - 2 * ScrollView::kDefaultWheelStep);

    m_view->content->SetAnchoredPosition({0, -25000});
    m_engine->Frame(kFrame);
    EXPECT_FLOAT_EQ(m_view->Offset(), 0) << "far out of range lands on the start";
}

TEST_F(ScrollViewTest, SomethingDrawnOverTheViewKeepsTheDragForItself) {
    // Made after the view under the same canvas, the cover is drawn on top. It has no button and
    // is half transparent, yet its image is enough to take the press.
    GameObject* cover = m_engine->scene().CreateObject("Cover", &m_engine->scene().FindObject("Canvas")->transform());
    cover->AddComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    cover->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    m_engine->Frame(kFrame);
    Drag({540, 1100}, {540, 1400});
    EXPECT_FLOAT_EQ(m_view->Offset(), 0);
}

// One unit per character: the cut keeps whole UTF-8 characters and the ellipsis fits the width.
TEST(EllipsisTest, LongLinesAreCutToFitWithAnEllipsis) {
    const MeasureText perCharacter = [](std::string_view text) { return static_cast<float>(Utf8Length(text)); };
    struct Case {
        std::string text;
        float width;
        std::string shown;
    };
    // The ellipsis counts towards the width: nine characters in 8 become seven plus the ellipsis.
    // Each line is cut by itself, so "Bao" stays whole at width 4. At width 0 the ellipsis remains
    // although it measures 1.
    const Case cases[] = {
        {"Dumpling", 8, "Dumpling"},
        {"Dumplings", 8, "Dumplin\u2026"},
        {"\u00c4rger\u00df\u00e9\u00e8", 5, "\u00c4rge\u2026"},
        {"Bao\nDumplings", 4, "Bao\nDum\u2026"},
        {"Xy", 0, "\u2026"},
    };
    for (const Case& c : cases) {
        std::vector<RichLine> lines = ParseRichText(c.text, false);
        EllipsizeLines(lines, c.width, perCharacter);
        EXPECT_EQ(PlainText(lines), c.shown) << c.text << " in " << c.width;
    }
}

}  // namespace
