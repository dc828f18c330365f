/*
 * The tests measure whether text can be read by rendering real screens and comparing text colours
 * with pixels read back from the frame. Channel, Luminance and Contrast turn two colours into a
 * ratio, and each test keeps the worst ratio it finds and holds it to kAA. Button labels and
 * single texts are sampled beside their words, while the tutorial box and the general sweep take
 * the text away first and sample the bare background. Order matters throughout: ReadPixel sees the
 * last rendered frame, so a render must follow each change and come before the reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "app/GameWiring.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/RichText.h"
#include "platform/Text.h"
#include "platform/WorldText.h"
#include "screens/HouseAdvert.h"
#include "tutorial/TutorialDialogueBox.h"
#include "tutorial/TutorialGetFood.h"
#include "tutorial/TutorialIntroductionEvent.h"
#include "tutorial/TutorialServeGuest.h"

namespace {

// WCAG 2 relative luminance and contrast ratio.
float Channel(float c) {
    // Undoes the sRGB curve for one channel in 0..1: a straight line near black, a power curve
    // above it. A channel of 0.5 comes out at about 0.21, which is why the stored values can't be
    // averaged directly.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(eng::Color c) {
    // The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part, so callers
    // must pass colours as they are seen.
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
float Contrast(eng::Color a, eng::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. The 0.05 keeps
    // the divisor above zero and limits the result to 1..21: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The WCAG AA minimum for text of normal size.
constexpr float kAA = 4.5f;
// Text drawn with a lower alpha than this is skipped by the sweep over the other screens.
constexpr float kOpaque = 0.95f;

// Hue in degrees (0..360) of an opaque colour; grey has none (-1).
float Hue(eng::Color c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float d = high - low;
    // Equal channels have no hue, and going on would divide by zero.
    if (d <= 0) {
        return -1;
    }
    // Each branch gives a position on a wheel of six sectors, starting from the strongest channel.
    // Adding 6 before fmod keeps the red branch from going negative: (1, 0, 0.5) gives -0.5 + 6 =
    // 5.5, or 330 degrees, and pure green gives 2, or 120 degrees.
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
        // Renders first, so the pixels show the scene as it is now, including changes made since
        // the last frame.
        engine->RenderNow();
        const eng::CanvasMetrics metrics = eng::ComputeCanvasMetrics(engine->ScreenSize());
        const eng::Rect box = behind.CanvasRect();
        // Higher than any possible ratio, which ends at 21, so the first sample replaces it. With
        // an empty sample list 100 would be returned and the check would pass.
        float worst = 100;
        for (float share : across) {
            for (float up : upward) {
                // The box is in canvas units while the renderer is read in pixels, so each point
                // is converted with the metrics of the current screen size.
                const eng::Vec2 pixel = eng::CanvasToScreen({box.x + box.w * share, box.y + box.h * up}, metrics);
                const eng::Color drawn =
                    engine->backend().GetRenderer().ReadPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
                // Uses the component's base colour only; colours set on single runs inside the
                // text are not considered here.
                worst = std::min(worst, Contrast(text.color, drawn));
            }
        }
        return worst;
    }

    // Gives null both when no object has the name and when the object has no text, so callers
    // assert before they use the result.
    eng::Text* TextNamed(const char* object) {
        eng::GameObject* found = engine->scene().FindObject(object);
        return found ? found->GetComponentInChildren<eng::Text>() : nullptr;
    }
};

TEST_F(ContrastTest, TheMenusAdvertAnswerReadsOnTheCounter) {
    WriteProfile(0, {{"Pavok", 0}}, 20);
    Start();
    engine->settings().SetInt("firstTime", 0);
    // The script waits until the answer has words, since an empty text would leave nothing to
    // judge.
    Run("screen Menu\nwait 0.2\nads finish\npress AdButton\nwait 0.3\nexpect /texts/adAnswer != \"\"");
    eng::Text* answer = TextNamed("AdAnswer");
    ASSERT_TRUE(answer);
    EXPECT_GE(WorstContrast(*answer, *answer->rectTransform()), kAA);
}

TEST_F(ContrastTest, TheHouseAdvertsCloseButtonReadsAsALiveButtonBeforeAndAfterTheCountdown) {
    Start();
    // An empty screen, so what is drawn behind the advert's texts comes from the advert and not
    // from a menu.
    engine->screens().Register("Blank", [](eng::Scene&, const eng::ScreenTuning&) {});
    engine->screens().LoadNow("Blank");
    tob::HouseAdvert advert;
    advert.Show("rewardedVideo", [](eng::AdResult) {});
    // The waits add up: the first pass looks half a second in, during the countdown, and the
    // second runs a further countdown plus half a second, which is past its end.
    for (float seconds : {0.5f, tob::HouseAdvert::kCountdownSeconds + 0.5f}) {
        runner->Frames(static_cast<int>(seconds * 60));
        // Looked up again in each pass instead of being kept across the frames.
        eng::GameObject* button = engine->scene().FindObject("AdCloseButton");
        ASSERT_TRUE(button);
        eng::Text* label = button->GetComponentInChildren<eng::Text>();
        SCOPED_TRACE(label->text);
        // Sampled over the button's box, not the label's, so the points lie on the button's face
        // beside the words.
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
        // Goes through the Button components instead of searching by name alone, so an object that
        // shares the name but is no button is passed over.
        for (eng::Button* candidate : engine->scene().FindObjectsOfType<eng::Button>()) {
            if (candidate->gameObject().name == c.button) {
                button = &candidate->gameObject();
            }
        }
        ASSERT_TRUE(button);
        eng::Text* label = button->GetComponentInChildren<eng::Text>();
        ASSERT_TRUE(label);
        // Four points: at the label's left edge and at 90% of the button's width, each at 30% and
        // 70% of its height. For AdButton the first column lies at 42% of the width.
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
    // Must come before the script below, which asks for the Tutorial screen.
    tob::RegisterGame(*engine, runner.get());
    Run("screen Tutorial\nwait 2.5");
    auto* box = engine->scene().FindObjectOfType<tob::TutorialDialogueBox>();
    ASSERT_TRUE(box && box->m_dialogueText);
    eng::Text& text = *box->m_dialogueText;

    // Empties the box and renders, so the pixels read next are bare panel and not letters.
    box->SetText("");
    engine->RenderNow();
    const eng::CanvasMetrics metrics = eng::ComputeCanvasMetrics(engine->ScreenSize());
    const eng::Rect area = text.rectTransform()->CanvasRect();
    // Fifteen samples, five across and three up, are taken once and used for all the lessons. That
    // holds because the loop changes only the text and renders nothing new.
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
    // This lesson is put together around a number, so the test builds one example with 4 in the
    // middle.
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
        // Parsed from the text component after SetText, not from the lesson: the box may change
        // run colours on the way, and the shown colours are the ones to be judged.
        const std::vector<eng::RichLine> asShown = eng::ParseRichText(text.text);
        // Words, lines and runs must match in number and order before colours are compared,
        // because the loops pair shown and written runs by index.
        ASSERT_EQ(eng::PlainText(asShown), eng::PlainText(asWritten));
        ASSERT_EQ(asShown.size(), asWritten.size());
        for (size_t line = 0; line < asShown.size(); ++line) {
            ASSERT_EQ(asShown[line].runs.size(), asWritten[line].runs.size());
            for (size_t i = 0; i < asShown[line].runs.size(); ++i) {
                const eng::RichRun& run = asShown[line].runs[i];
                SCOPED_TRACE(run.text);
                // A run without a colour of its own is drawn in the component's colour.
                const eng::Color drawn = run.color.value_or(text.color);
                for (const eng::Color& behind : panel) {
                    EXPECT_GE(Contrast(drawn, behind), kAA);
                }
                // Only runs that the lesson colours are held to a hue. Lightness may differ, as it
                // must when a pale colour is darkened to reach the ratio, but the hue may move by
                // no more than two degrees.
                if (const auto& written = asWritten[line].runs[i].color) {
                    EXPECT_NEAR(Hue(drawn), Hue(*written), 2.0f);
                }
            }
        }
    }
}

// The texts of the menu, the carousel, a run, the pause popup and the results against what is
// drawn behind them. An outlined text (outline of 1.5 pixels or more) is read against its outline;
// any other against the frame drawn without any text, sampled over the text's drawn rectangle.
// Texts under a popup's full-screen dimming are left out, and so are faded ones (the carousel's
// neighbouring chefs, drawn at 0.6 as a preview).
TEST_F(ContrastTest, EveryTextOfTheOtherScreensReadsOnWhatIsBehindIt) {
    Start();
    tob::RegisterGame(*engine, runner.get());
    engine->settings().SetInt("firstTime", 0);
    struct Stop {
        const char* name;
        const char* script;
    };
    // The stops form one session and depend on their order: pause presses escape in the run set up
    // before it, and results presses escape again to go on with that run, then taps a hazard with
    // the hero at 1 health and waits for the end.
    const Stop stops[] = {
        {"menu", "screen Menu\nwait 1.5"},
        {"carousel", "screen Hub\nwait 1.5"},
        {"run",
         "screen Game\nwait 3.5\nset card 0 0 guest HaGow:1,SiewMai:2 timer 5 max 8\nset card 0 2 hazard timer 3\n"
         "set card 2 0 cookie\nset card 2 2 reward Coin 5\nset card 1 0 food CharSiewBao 2\nwait 1"},
        {"pause", "key escape\nwait 1"},
        {"results", "key escape\nwait 1\nset hero health 1\nset card 1 0 hazard timer 4\ntap 1 0\nwait 7"},
    };
    eng::Renderer& renderer = engine->backend().GetRenderer();
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        Run(stop.script);
        std::vector<eng::DrawRecord> draws;
        // Recording covers just the one frame. It is switched off again because draws lives only
        // for this stop and the second render must not add to it.
        renderer.RecordDraws(&draws);
        engine->RenderNow();
        renderer.RecordDraws(nullptr);
        const eng::Vec2 screen = engine->ScreenSize();
        const float scale = eng::ComputeCanvasMetrics(screen).scale;
        // Draws are listed from back to front, so everything before the last large, mostly opaque
        // cover lies under it. If such covers stand at indexes 0 and 40, checking starts at 41;
        // with none it starts at 0.
        size_t firstSeen = 0;
        for (size_t i = 0; i < draws.size(); ++i) {
            const eng::DrawRecord& d = draws[i];
            if (d.kind != eng::DrawRecord::Kind::Text && d.alpha >= 0.5f && d.x <= 0 && d.y <= 0 &&
                d.x + d.w >= screen.x && d.y + d.h >= screen.y) {
                firstSeen = i + 1;
            }
        }
        // Each text component by key: its words, colours and outline (in canvas units).
        struct Words {
            std::string name;
            std::string text;
            eng::Color color;
            eng::Color outline;
            float outlinePixels;
            // Points into the live component, so its alpha can be changed in place. The color
            // field above is a copy and keeps the original value while the text is hidden. The
            // pointer holds only while the component lives, and no scene frame is run before its
            // last use.
            eng::Color* hide;
        };
        // The key is the link between a component and its draw: the record carries the same value
        // in textKey, but neither words nor colours.
        std::map<uint64_t, Words> words;
        for (eng::Text* t : engine->scene().FindObjectsOfType<eng::Text>()) {
            // Canvas texts give their outline in canvas units; the canvas scale turns it into
            // pixels.
            words[t->TextureKey()] = {t->gameObject().name,    t->text,  t->color, t->outlineColor,
                                      t->outlineWidth * scale, &t->color};
        }
        const eng::Camera* camera = eng::Camera::Main(engine->scene());
        // World texts measure in world units, so the main camera's pixels per unit take the place
        // of the canvas scale; without a camera the width is used as it stands.
        const float perUnit = camera ? camera->PixelsPerUnit() : 1;
        for (eng::WorldText* t : engine->scene().FindObjectsOfType<eng::WorldText>()) {
            words[t->TextureKey()] = {t->gameObject().name,      t->text,  t->color, t->outlineColor,
                                      t->outlineWidth * perUnit, &t->color};
        }
        // The frame again with every text taken away.
        std::map<uint64_t, float> alphas;
        // The alphas are saved before they are cleared, because faded texts must return to their
        // own value and not to 1.
        for (auto& [key, w] : words) {
            alphas[key] = w.hide->a;
            w.hide->a = 0;
        }
        engine->RenderNow();
        // Restored straight after the render, as later stops go on with the same scene. The pixels
        // read below still come from the frame without text.
        for (auto& [key, w] : words) {
            w.hide->a = alphas[key];
        }
        int checked = 0;
        for (size_t i = firstSeen; i < draws.size(); ++i) {
            const eng::DrawRecord& d = draws[i];
            auto found = words.find(d.textKey);
            // Left out are shapes, faded texts, draws with no known component, and texts that
            // reach past the screen, where some sample points would have no pixel.
            if (d.kind != eng::DrawRecord::Kind::Text || d.alpha < kOpaque || found == words.end() || d.x < 0 ||
                d.y < 0 || d.x + d.w > screen.x || d.y + d.h > screen.y) {
                continue;
            }
            const Words& w = found->second;
            ++checked;
            // A rich text can hold several colours, so each run is judged and the weakest decides.
            std::vector<eng::Color> fills;
            for (const eng::RichLine& line : eng::ParseRichText(w.text)) {
                for (const eng::RichRun& run : line.runs) {
                    fills.push_back(run.color.value_or(w.color));
                }
            }
            float worst = 100;
            for (const eng::Color& fill : fills) {
                // A wide enough outline surrounds the letters, so it is the colour the eye
                // compares with; the background is then not sampled at all.
                if (w.outlinePixels >= 1.5f) {
                    worst = std::min(worst, Contrast(fill, w.outline));
                    continue;
                }
                for (float across : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
                    // Measured downwards from the top of the drawn rectangle, in pixels, as the
                    // draw record gives it; no canvas conversion is needed here.
                    for (float down : {0.3f, 0.5f, 0.7f}) {
                        const eng::Color behind = renderer.ReadPixel(static_cast<int>(d.x + d.w * across),
                                                                     static_cast<int>(d.y + d.h * down));
                        worst = std::min(worst, Contrast(fill, behind));
                    }
                }
            }
            EXPECT_GE(worst, kAA) << w.name << " \"" << w.text << "\""
                                  << (w.outlinePixels >= 1.5f ? " (outlined)" : "");
        }
        // Guards against an empty pass: if the screen failed to appear or the keys stopped
        // matching, no text would be checked and nothing above would fail.
        EXPECT_GE(checked, 5) << "texts checked";
    }
}

}  // namespace
