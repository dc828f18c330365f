/*
 * Checks on several phone shapes that the camera frames the board properly. One test steps through
 * a whole run and looks for cards lying still in view away from their slots; the other projects
 * the board to pixels and compares it with the space between the tray and the margins. Both set
 * the screen size before the game screen loads.
 */
#include <map>
#include <string>

#include "game/board/BoardFixture.h"
#include "game/board/BoardFraming.h"
#include "game/board/MovementEngine.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Physics.h"

namespace tob::testing_board {
namespace {

// A screen size in pixels.
struct Shape {
    int width, height;
};

// Each phone shape the game is checked on: 9:16, 9:21 and 3:4.
class FramingTest : public BoardFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void Resize() {
        Script("size " + std::to_string(GetParam().width) + " " + std::to_string(GetParam().height) + "\n");
    }

    // What the camera sees, in world units, as a corner with the lowest x and y plus a size. A
    // camera at 0 with a half width of 3 gives x = -3 and w = 6.
    eng::Rect View() {
        eng::Camera* camera = eng::Camera::Main(engine->scene());
        const eng::Vec3 at = camera->transform().Position();
        return {at.x - camera->HalfWidth(), at.y - camera->HalfHeight(), 2 * camera->HalfWidth(),
                2 * camera->HalfHeight()};
    }

    // The comparisons are strict, so rectangles that only share an edge do not overlap, and a card
    // may rest exactly against the edge of the view.
    static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // Steps frame by frame; a card that is off its slot and did not move since the last frame
    // must be drawn wholly outside the view.
    void StepAndCheck(float seconds) {
        MovementEngine* movement = MovementEngine::Instance();
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            Frames(1);
            const eng::Rect view = View();
            std::map<const Card*, eng::Vec3> now;
            for (Card* card : engine->scene().FindObjectsOfType<Card>()) {
                // An inactive card is not drawn, so it may lie anywhere. It is left out of the
                // record too, and when it reappears its first frame does not count as resting.
                if (!card->gameObject().ActiveInHierarchy()) {
                    continue;
                }
                const eng::Vec3 at = card->transform().Position();
                now[card] = at;
                bool onSlot = false;
                for (const eng::Ref<eng::GameObject>& slot : movement->m_boardPositions) {
                    const eng::Vec3 p = slot->transform().Position();
                    // The small tolerance absorbs rounding at the end of a move: a card 0.005 off
                    // still counts as on its slot.
                    onSlot = onSlot || (std::abs(at.x - p.x) < 0.01f && std::abs(at.y - p.y) < 0.01f);
                }
                auto before = m_last.find(card);
                // Resting means exactly the same position in two frames running. A card in flight
                // may cross the view freely.
                const bool resting = before != m_last.end() && before->second == at;
                if (onSlot || !resting) {
                    continue;
                }
                const eng::Rect drawn = card->GetComponent<eng::BoxCollider2D>()->WorldBounds();
                EXPECT_FALSE(Overlap(drawn, view))
                    << card->gameObject().name << " of (" << card->MapPosition.x << ", " << card->MapPosition.y
                    << ") rests at (" << at.x << ", " << at.y << ") in a view of " << view.w << " x " << view.h
                    << " at frame " << frame;
                // One bad card is enough; going on would repeat the failure for each remaining
                // frame.
                if (HasFailure()) {
                    return;
                }
            }
            // Replaces the whole record, so pointers to cards that no longer exist are dropped and
            // cannot match a later card at the same address.
            m_last = std::move(now);
        }
    }

    // Where each active card was on the last checked frame. It outlives a StepAndCheck call, so
    // the next call compares its first frame with it.
    std::map<const Card*, eng::Vec3> m_last;
};

TEST_P(FramingTest, CardsOffTheBoardRestOutsideTheViewAndScatteredCardsAreHidden) {
    Resize();
    Script("screen Game\n");
    StepAndCheck(3.2f);  // the deal
    Script("expect /busy == 0\n");
    // Moves bring new cards in from the spawn places; a failed serve sends its guest back there.
    Script("set card 1 2 food HaGow 1\ntap 1 2\n");
    StepAndCheck(1.0f);
    Script("set card 1 1 guest EggTart:3 timer 5\ntap 1 1\n");
    StepAndCheck(5.0f);
    Script("set hero health 1\nset card 0 1 hazard timer 4\ntap 0 1\n");
    StepAndCheck(6.0f);  // death, the scatter, the results popup
    Script("expect /popups == [\"PopUps/ResultsPopup\"]\n");
    int shown = 0;
    // The argument includes inactive cards. Without it, hidden cards would be missed and the count
    // of nine could not hold.
    const std::vector<Card*> cards = engine->scene().FindObjectsOfType<Card>(true);
    for (Card* card : cards) {
        shown += card->gameObject().ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(cards.size(), 9u);
    EXPECT_EQ(shown, 0) << "every scattered card is hidden where it landed";
}

TEST_P(FramingTest, TheBoardAndItsSpeechStripFillTheScreenBelowTheTray) {
    Resize();
    StartGame();
    const eng::Camera* camera = eng::Camera::Main(engine->scene());
    const BoardFraming* framing = engine->scene().FindObjectOfType<BoardFraming>();
    ASSERT_TRUE(framing);
    const eng::Vec2 pixels{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    // The margins and the tray height are in canvas units; this factor turns them into pixels.
    const float scale = eng::ComputeCanvasMetrics(pixels).scale;
    // The board with the speech strip under it.
    const eng::Vec2 half = framing->boardSize * 0.5f;
    const eng::Vec3 centre{framing->boardCenter.x, framing->boardCenter.y, 0};
    const eng::Vec2 topLeft = camera->WorldToScreen(centre + eng::Vec3{-half.x, half.y, 0});
    // World y grows upwards and screen y downwards, so subtracting the strip from the lower edge
    // moves this corner further down the screen.
    const eng::Vec2 bottomRight = camera->WorldToScreen(centre + eng::Vec3{half.x, -half.y - framing->speechStrip, 0});
    const float freeWidth = pixels.x - 2 * framing->marginSide * scale;
    const float freeHeight = pixels.y - (framing->hudTop + framing->marginBottom) * scale;
    // One pixel of slack on each side allows for rounding in the projection.
    EXPECT_GE(topLeft.y, framing->hudTop * scale - 1);
    EXPECT_LE(bottomRight.y, pixels.y - framing->marginBottom * scale + 1);
    EXPECT_GE(topLeft.x, framing->marginSide * scale - 1);
    EXPECT_LE(bottomRight.x, pixels.x - framing->marginSide * scale + 1);
    // As large as it can be: one of its sides spans the free part.
    const float width = bottomRight.x - topLeft.x;
    const float height = bottomRight.y - topLeft.y;
    // The board keeps its proportions, so on most shapes only one side can touch its limit. Two
    // pixels of slack match the one allowed at each edge.
    EXPECT_TRUE(std::abs(width - freeWidth) < 2 || std::abs(height - freeHeight) < 2) << width << " x " << height;
    // The cards are still picked where they are drawn.
    Script("tap 1 2\nwait 1\nexpect /hero/col == 2\n");
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, FramingTest,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2520}, Shape{1536, 2048}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Names each case by its size, such as 1080x1920. GoogleTest accepts
                             // only letters, digits and underscores here, hence the x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tob::testing_board
