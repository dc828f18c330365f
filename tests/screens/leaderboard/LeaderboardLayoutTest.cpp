#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "support/GameScenario.h"

namespace {

class LeaderboardLayout : public testing_support::GameScenario {
protected:
    LeaderboardLayout() : GameScenario("leaderboard-layout", 7) {
    }
};

// The popup's frame picture (UI/PopupFrame, tools/art/ui.py) has a gold scroll in each top corner,
// reaching 176 of its 1200 units down and 130 of its 900 units in from the side. A tab over one
// shows it through its dimmed face, as a scribble across the tab.
TEST_F(LeaderboardLayout, TheTabsStandClearOfTheScrollsInTheFramesTopCorners) {
    // No board server answers: the popup opens on its error panel, with the tabs as ever.
    Run("set setting firstTime 0\nset setting leaderboard_url http://127.0.0.1:9/lb/\nscreen Hub\nwait 1\n"
        "press LeaderboardButton\nwait 1.5");
    eng::GameObject* first = engine->scene().FindObject("HighestScoreTab");
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->transform().Parent());
    eng::GameObject& window = first->transform().Parent()->gameObject();
    const eng::Rect frame = window.GetComponent<eng::RectTransform>()->CanvasRect();
    const float scrollsReach = frame.h * 176 / 1200;
    const float scrollsInset = frame.w * 130 / 900;
    for (const char* name : {"HighestScoreTab", "TotalScoreTab", "GuestsTab", "DailyTab"}) {
        eng::GameObject* tab = engine->scene().FindObject(name);
        ASSERT_TRUE(tab) << name;
        const eng::Rect r = tab->GetComponent<eng::RectTransform>()->CanvasRect();
        const float belowTop = (frame.y + frame.h) - (r.y + r.h);  // canvas y grows upward
        const bool besideScroll = r.x < frame.x + scrollsInset || r.x + r.w > frame.x + frame.w - scrollsInset;
        if (besideScroll) {
            EXPECT_GE(belowTop, scrollsReach) << name << " reaches up into a corner scroll";
        }
    }
}

}  // namespace
