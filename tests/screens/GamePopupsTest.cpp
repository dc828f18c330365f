/*
 * Opens popups from their resource paths through the fixture's controller, presses buttons by
 * object name and lets time pass with Wait and Frames before looking at the outcome. What is
 * checked is the controller's popup count, the current screen, the stored settings with the sound
 * state that follows them, and whether scene objects still exist. The last two tests go round the
 * controller and put their objects into the scene directly.
 */
#include <string>
#include <vector>

#include "data/CoinManager.h"
#include "game/board/PausePopup.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Switch.h"
#include "platform/Text.h"
#include "screens/GameOverScreenInitializer.h"
#include "screens/LevelGoalsPopup.h"
#include "screens/PopupFixture.h"
#include "screens/ResultsPopup.h"

namespace tob::testing_popups {
namespace {

using GamePopupsTest = PopupFixture;

TEST_F(GamePopupsTest, ThePauseCloseButtonClosesItAndItsPanel) {
    PausePopup* pause = Open<PausePopup>(PausePopup::kResourcePath);
    ASSERT_NE(pause, nullptr);
    // These references are taken while both objects are alive, because they turn false once the
    // object is destroyed. A raw pointer such as pause could not be tested that way afterwards.
    eng::Ref<eng::GameObject> panel = controller->currentPanels.at(0);
    eng::Ref<eng::GameObject> object = &pause->gameObject();
    Wait(0.5f);
    Press("CloseButton");
    // The popup leaves the count as soon as it is told to close. Its objects get another 0.6 s to
    // play the closing animation and are gone after that.
    EXPECT_EQ(controller->PopupCount(), 0);
    Wait(0.6f);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(object);
}

TEST_F(GamePopupsTest, TheWaysOutOfThePopupsLeadToTheirScreens) {
    struct Case {
        const char* popup;
        const char* button;
        const char* screen;
    };
    for (Case c : {Case{ResultsPopup::kResourcePath, "PlayAgainButton", "Game"},
                   Case{ResultsPopup::kResourcePath, "MenuButton", "Hub"},
                   Case{PausePopup::kResourcePath, "RestartButton", "Game"},
                   Case{PausePopup::kResourcePath, "MenuButton", "Menu"}}) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.button);
        // Each case leaves for another screen, so the popup screen is loaded afresh before the
        // next one.
        engine->screens().LoadNow("Popups");
        Frames(1);
        controller->OpenPopup(c.popup, nullptr, true);
        Wait(0.2f);
        Press(c.button);
        Press(c.button);  // a second press during the fade changes nothing
        EXPECT_TRUE(engine->screens().IsFading());
        Wait(1.1f);
        EXPECT_EQ(engine->screens().Current(), c.screen);
        EXPECT_FALSE(engine->screens().IsFading());
    }
}

TEST_F(GamePopupsTest, PauseSwitchesFollowAndFlipTheStoredSettings) {
    // The two settings start with opposite values, so a switch that ignored its setting or read
    // the other one would show the wrong state.
    engine->settings().SetInt("sound_enabled", 1);
    engine->settings().SetInt("music_enabled", 0);
    PausePopup* pause = Open<PausePopup>(PausePopup::kResourcePath);
    ASSERT_NE(pause, nullptr);
    Frames(1);
    EXPECT_TRUE(pause->m_soundButton->isOn);
    EXPECT_FALSE(pause->m_musicButton->isOn);

    Press("SoundButton");
    EXPECT_EQ(engine->settings().GetInt("sound_enabled"), 0);
    EXPECT_FALSE(pause->m_soundButton->isOn);
    EXPECT_FALSE(engine->sound().SoundEnabled());
    Press("MusicButton");
    EXPECT_EQ(engine->settings().GetInt("music_enabled"), 1);
    EXPECT_TRUE(pause->m_musicButton->isOn);
    EXPECT_TRUE(engine->sound().MusicEnabled());
    // Sound goes 1, 0, 1 here, which shows that a press flips the stored value instead of only
    // switching it off.
    Press("SoundButton");
    EXPECT_EQ(engine->settings().GetInt("sound_enabled"), 1);
    EXPECT_TRUE(pause->m_soundButton->isOn);
    EXPECT_TRUE(engine->sound().SoundEnabled());
}

TEST_F(GamePopupsTest, LevelGoalsCloseThemselvesAfterTheirTime) {
    eng::GameObject* canvas = controller->canvas.Get();
    // Instantiated straight under the canvas instead of through OpenPopup, which is why the
    // controller's count stays at 0 further down.
    eng::GameObject* goals =
        scene().Instantiate(engine->resources().LoadTemplate(LevelGoalsPopup::kResourcePath), &canvas->transform());
    eng::Ref<eng::GameObject> goalsRef = goals;
    const eng::Vec2 centre = eng::Canvas::CurrentMetrics().size * 0.5f;
    EXPECT_EQ(goals->transform().Find("Window")->Position().XY(), centre) << "placed in the layout, it is centred";
    Frames(1);  // its first frame
    // The two waits straddle the show time: 0.1 s before its end the popup is still open, and 0.15
    // s later, just past the end, it is closing.
    Wait(LevelGoalsPopup::kShowSeconds - 0.1f);
    // Has to hold before the next line, which uses the raw goals pointer.
    ASSERT_TRUE(goalsRef);
    EXPECT_FALSE(goals->GetComponent<Popup>()->IsClosing());
    Wait(0.15f);
    EXPECT_TRUE(goals->GetComponent<Popup>()->IsClosing());
    EXPECT_EQ(controller->PopupCount(), 0) << "never on the stack";
    Wait(Popup::kCloseAnimationSeconds + 0.05f);
    EXPECT_FALSE(goalsRef);
}

TEST_F(GamePopupsTest, GameOverPanelShowsTheLastRunsCoins) {
    // 37 differs from the "0" both texts start with, so the checks pass only if the texts were
    // really filled in.
    UserSettingsRepository::Instance()->UserData.coinsLastRound = 37;
    eng::GameObject* panel = scene().CreateObject("GameOver");
    eng::GameObject* first = scene().CreateObject("Coins", &panel->transform());
    eng::GameObject* second = scene().CreateObject("Incentive", &panel->transform());
    first->AddComponent<eng::Text>("0");
    second->AddComponent<eng::Text>("0");
    auto* filler = panel->AddComponent<GameOverScreenInitializer>();
    // Both targets are set before the first frame runs, since the component has written the coins
    // into them by the end of that frame.
    filler->coinsLastRoundText = first;
    filler->incentivizedCoinsText = second;
    Frames(1);
    EXPECT_EQ(first->GetComponent<eng::Text>()->text, "37");
    EXPECT_EQ(second->GetComponent<eng::Text>()->text, "37");
}

}  // namespace
}  // namespace tob::testing_popups
