#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "MetaFixture.h"
#include "app/GameWiring.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/RichText.h"
#include "platform/Text.h"
#include "screens/HouseAdvert.h"
#include "tutorial/TutorialDialogueBox.h"
#include "tutorial/TutorialGetFood.h"
#include "tutorial/TutorialIntroductionEvent.h"
#include "tutorial/TutorialServeGuest.h"

namespace {

// WCAG 2 relative luminance and contrast ratio.
float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(eng::Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
float Contrast(eng::Color a, eng::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

constexpr float kAA = 4.5f;

// Hue in degrees (0..360) of an opaque colour; grey has none (-1).
float Hue(eng::Color c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float d = high - low;
    if (d <= 0) {
        return -1;
    }
    float h =
        high == c.r ? std::fmod((c.g - c.b) / d + 6, 6.0f) : (high == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4);
    return h * 60;
}

using meta_test::MetaFixture;

class ContrastTest : public MetaFixture {
protected:
    // The lowest contrast between a text's colour and what is drawn behind it, sampled in the
    // parts of its box (or of `behind`'s box) that its centred words leave free.
    float WorstContrast(const eng::Text& text, const eng::RectTransform& behind,
                        std::initializer_list<float> across = {0.08f, 0.14f, 0.86f, 0.92f},
                        std::initializer_list<float> upward = {0.35f, 0.5f, 0.65f}) {
        engine->RenderNow();
        const eng::CanvasMetrics metrics = eng::ComputeCanvasMetrics(engine->ScreenSize());
        const eng::Rect box = behind.CanvasRect();
        float worst = 100;
        for (float share : across) {
            for (float up : upward) {
                const eng::Vec2 pixel = eng::CanvasToScreen({box.x + box.w * share, box.y + box.h * up}, metrics);
                const eng::Color drawn =
                    engine->backend().GetRenderer().ReadPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
                worst = std::min(worst, Contrast(text.color, drawn));
            }
        }
        return worst;
    }

    eng::Text* TextNamed(const char* object) {
        eng::GameObject* found = engine->scene().FindObject(object);
        return found ? found->GetComponentInChildren<eng::Text>() : nullptr;
    }
};

TEST_F(ContrastTest, TheMenusAdvertAnswerReadsOnTheCounter) {
    WriteProfile(0, {{"Pavok", 0}}, 20);
    Start();
    engine->settings().SetInt("firstTime", 0);
    Run("screen Menu\nwait 0.2\nads finish\npress AdButton\nwait 0.3\nexpect /texts/adAnswer != \"\"");
    eng::Text* answer = TextNamed("AdAnswer");
    ASSERT_TRUE(answer);
    EXPECT_GE(WorstContrast(*answer, *answer->rectTransform()), kAA);
}

TEST_F(ContrastTest, TheHouseAdvertsCloseButtonReadsAsALiveButtonBeforeAndAfterTheCountdown) {
    Start();
    engine->screens().Register("Blank", [](eng::Scene&, const eng::ScreenTuning&) {});
    engine->screens().LoadNow("Blank");
    tob::HouseAdvert advert;
    advert.Show("rewardedVideo", [](eng::AdResult) {});
    for (float seconds : {0.5f, tob::HouseAdvert::kCountdownSeconds + 0.5f}) {
        runner->Frames(static_cast<int>(seconds * 60));
        eng::GameObject* button = engine->scene().FindObject("AdCloseButton");
        ASSERT_TRUE(button);
        eng::Text* label = button->GetComponentInChildren<eng::Text>();
        SCOPED_TRACE(label->text);
        EXPECT_GE(WorstContrast(*label, *button->GetComponent<eng::RectTransform>()), kAA);
        for (const char* words : {"Countdown"}) {
            eng::Text* text = TextNamed(words);
            ASSERT_TRUE(text);
            EXPECT_GE(WorstContrast(*text, *text->rectTransform()), kAA) << words;
        }
    }
    advert.Close();
}

// The white labels of the pill buttons, sampled above and below the words, where the face's
// gradient is lightest and darkest.
TEST_F(ContrastTest, WhiteLabelsReadOnEveryPillButtonOfTheMenuAndTheCarousel) {
    WriteProfile(500, {{"Pavok", 0}});
    Start();
    engine->settings().SetInt("firstTime", 0);
    struct Case {
        const char* screen;
        const char* button;
        float labelFrom;  // the label's share of the button's width, from the left
    };
    const Case cases[] = {
        {"Menu", "HeroSelectButton", 0.12f}, {"Menu", "TutorialButton", 0.12f}, {"Menu", "AdButton", 0.42f},
        {"Hub", "SelectButton", 0.42f},      {"Hub", "BackButton", 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Run(std::string("screen ") + c.screen + "\nwait 0.5");
        eng::GameObject* button = nullptr;
        for (eng::Button* candidate : engine->scene().FindObjectsOfType<eng::Button>()) {
            if (candidate->gameObject().name == c.button) {
                button = &candidate->gameObject();
            }
        }
        ASSERT_TRUE(button);
        eng::Text* label = button->GetComponentInChildren<eng::Text>();
        ASSERT_TRUE(label);
        EXPECT_GE(WorstContrast(*label, *button->GetComponent<eng::RectTransform>(), {c.labelFrom, 0.9f}, {0.3f, 0.7f}),
                  kAA);
    }
}

// Every lesson text in the tutorial's box: each run (ink or coloured) against the box's panel as
// drawn behind the text, sampled with the text taken away, at 4.5:1 (the text is 36 to 40 canvas
// units bold, about 12 to 13 pt on a phone: not large text by WCAG's measure). A coloured run keeps
// the hue the lesson gives it.
TEST_F(ContrastTest, EveryRunOfEveryLessonTextReadsOnTheTutorialBoxAndKeepsItsHue) {
    Start();
    tob::RegisterGame(*engine, runner.get());
    Run("screen Tutorial\nwait 2.5");
    auto* box = engine->scene().FindObjectOfType<tob::TutorialDialogueBox>();
    ASSERT_TRUE(box && box->m_dialogueText);
    eng::Text& text = *box->m_dialogueText;

    box->SetText("");
    engine->RenderNow();
    const eng::CanvasMetrics metrics = eng::ComputeCanvasMetrics(engine->ScreenSize());
    const eng::Rect area = text.rectTransform()->CanvasRect();
    std::vector<eng::Color> panel;
    for (float across : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f}) {
        for (float up : {0.05f, 0.5f, 0.95f}) {
            const eng::Vec2 pixel = eng::CanvasToScreen({area.x + area.w * across, area.y + area.h * up}, metrics);
            panel.push_back(
                engine->backend().GetRenderer().ReadPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
        }
    }

    using tob::TutorialGetFood;
    using tob::TutorialIntroductionEvent;
    using tob::TutorialServeGuest;
    const std::string counting = std::string(TutorialGetFood::kCountingPrefix) + "4" + TutorialGetFood::kCountingSuffix;
    for (const std::string& lesson : std::vector<std::string>{TutorialIntroductionEvent::kWelcomeText,
                                                              TutorialIntroductionEvent::kGoalText,
                                                              TutorialIntroductionEvent::kChefCardText,
                                                              TutorialIntroductionEvent::kFoodCountersText,
                                                              TutorialIntroductionEvent::kDimSumCardsText,
                                                              TutorialIntroductionEvent::kHowToCollectText,
                                                              TutorialGetFood::kInstructionText,
                                                              TutorialGetFood::kFirstCollectionText,
                                                              counting,
                                                              TutorialGetFood::kPraiseText,
                                                              TutorialServeGuest::kSetUpText,
                                                              TutorialServeGuest::kGuestShownText,
                                                              TutorialServeGuest::kTimerText,
                                                              TutorialServeGuest::kTimerMeaningText,
                                                              TutorialServeGuest::kOrderText,
                                                              TutorialServeGuest::kGoServeText,
                                                              TutorialServeGuest::kServedText,
                                                              TutorialServeGuest::kRewardsText,
                                                              TutorialServeGuest::kHealthText,
                                                              TutorialServeGuest::kHealthLossText,
                                                              TutorialServeGuest::kGameOverText,
                                                              TutorialServeGuest::kClosingText,
                                                              TutorialServeGuest::kExpiredText}) {
        SCOPED_TRACE(lesson);
        box->SetText(lesson);
        const std::vector<eng::RichLine> asWritten = eng::ParseRichText(lesson);
        const std::vector<eng::RichLine> asShown = eng::ParseRichText(text.text);
        ASSERT_EQ(eng::PlainText(asShown), eng::PlainText(asWritten));
        ASSERT_EQ(asShown.size(), asWritten.size());
        for (size_t line = 0; line < asShown.size(); ++line) {
            ASSERT_EQ(asShown[line].runs.size(), asWritten[line].runs.size());
            for (size_t i = 0; i < asShown[line].runs.size(); ++i) {
                const eng::RichRun& run = asShown[line].runs[i];
                SCOPED_TRACE(run.text);
                const eng::Color drawn = run.color.value_or(text.color);
                for (const eng::Color& behind : panel) {
                    EXPECT_GE(Contrast(drawn, behind), kAA);
                }
                if (const auto& written = asWritten[line].runs[i].color) {
                    EXPECT_NEAR(Hue(drawn), Hue(*written), 2.0f);
                }
            }
        }
    }
}

}  // namespace
