#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Text.h"
#include "platform/WorldText.h"
#include "support/HeadlessEngine.h"

namespace {

// Every text a player reads is drawn at least this tall, in canvas units (about 12 pt on a phone
// 360 pt wide).
constexpr float kSmallestText = 36;
// A draw this opaque that covers the whole screen (a popup's dimming) puts what lies under it out
// of reading; a text fainter than this is on its way in or out.
constexpr float kCoveringAlpha = 0.5f;

struct Shape {
    int width;
    int height;
};

// A walk through every screen a player meets. Each `check` line is a stop where everything on
// screen has settled: every text drawn there is measured.
constexpr const char* kWalk = R"(screen Menu
wait 1.5
check
screen Hub
wait 1.5
check
screen Game
wait 3.5
set hero food HaGow 3
set card 0 0 guest HaGow:1,SiewMai:2 timer 5 max 8
set card 0 2 hazard timer 3
set card 2 0 cookie
set card 2 2 reward Coin 5
set card 0 1 reward Heart 1
set card 1 0 food CharSiewBao 2
set card 1 2 food SpongeCake 1
set card 2 1 food ChickenFeet 1
wait 1
check
key escape
wait 1
check
key escape
wait 1
set hero health 1
set card 1 0 hazard timer 4
tap 1 0
wait 7
check
screen Tutorial
wait 2.5
check
press NextButton
wait 1.2
check
press NextButton
wait 1.2
check
press NextButton
wait 2.7
check
press NextButton
wait 3.5
check
press NextButton
wait 0.7
press NextButton
wait 1.5
check
key left
wait 1.2
key up
wait 1.5
check
screen Tutorial2
wait 1.5
check
press NextButton
wait 0.2
press NextButton
wait 2
check
press NextButton
wait 2
check
press NextButton
wait 2
check
press NextButton
wait 2.5
check
)";

class ReadableTextTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        engine = eng::Engine::Create(
            testing_support::HeadlessOptions("tobberly-readable", GetParam().width, GetParam().height));
        ASSERT_TRUE(engine);
        eng::Random::Seed(5);
        runner = std::make_unique<tob::ScriptRunner>(*engine, dump, errors);
        tob::RegisterGame(*engine, runner.get());
        engine->settings().SetInt("firstTime", 0);
    }

    void TearDown() override {
        runner.reset();
        engine.reset();
        eng::Log::SetEcho(true);
    }

    // Names every text component by its object path and words, by texture key.
    std::map<uint64_t, std::string> TextNames() {
        std::map<uint64_t, std::string> names;
        auto path = [](const eng::Component& c) {
            std::string at = c.gameObject().name;
            for (const eng::Transform* up = c.transform().Parent(); up; up = up->Parent()) {
                at = up->gameObject().name + "/" + at;
            }
            return at;
        };
        for (const eng::Text* text : engine->scene().FindObjectsOfType<eng::Text>()) {
            names[text->TextureKey()] = path(*text) + " \"" + text->text + "\"";
        }
        for (const eng::WorldText* text : engine->scene().FindObjectsOfType<eng::WorldText>()) {
            names[text->TextureKey()] = path(*text) + " \"" + text->text + "\"";
        }
        return names;
    }

    // The texts drawn smaller than kSmallestText canvas units in the frame now on screen, with
    // their size; `measured` counts the texts looked at. The size is the font's pixel size as it landed on screen
    // (after shrinking to fit and the object's own scale), divided by the canvas scale.
    std::vector<std::string> SmallTexts(int& measured) {
        std::vector<eng::DrawRecord> draws;
        eng::Renderer& renderer = engine->backend().GetRenderer();
        renderer.RecordDraws(&draws);
        engine->RenderNow();
        renderer.RecordDraws(nullptr);
        const eng::Vec2 screen = engine->ScreenSize();
        const float scale = eng::ComputeCanvasMetrics(screen).scale;
        size_t firstSeen = 0;
        for (size_t i = 0; i < draws.size(); ++i) {
            const eng::DrawRecord& d = draws[i];
            const bool covers = d.x <= 0 && d.y <= 0 && d.x + d.w >= screen.x && d.y + d.h >= screen.y;
            if (covers && d.kind != eng::DrawRecord::Kind::Text && d.alpha >= kCoveringAlpha) {
                firstSeen = i + 1;
            }
        }
        const std::map<uint64_t, std::string> names = TextNames();
        std::vector<std::string> small;
        for (size_t i = firstSeen; i < draws.size(); ++i) {
            const eng::DrawRecord& d = draws[i];
            const bool onScreen = d.x < screen.x && d.y < screen.y && d.x + d.w > 0 && d.y + d.h > 0;
            if (d.kind != eng::DrawRecord::Kind::Text || !onScreen || d.alpha < kCoveringAlpha) {
                continue;
            }
            ++measured;
            // Font sizes are whole pixels: half a pixel of rounding is allowed.
            const float units = (d.textPixels + 0.5f) / scale;
            if (units < kSmallestText) {
                auto name = names.find(d.textKey);
                std::ostringstream line;
                line << (name != names.end() ? name->second : "(unnamed text)") << " at "
                     << std::round(d.textPixels / scale * 10) / 10 << " canvas units";
                small.push_back(line.str());
            }
        }
        return small;
    }

    std::unique_ptr<eng::Engine> engine;
    std::ostringstream dump;
    std::ostringstream errors;
    std::unique_ptr<tob::ScriptRunner> runner;
};

// Menu, carousel, a run with every kind of card, the pause popup, the results and the tutorial's
// steps on both of its screens: no text on screen is under kSmallestText canvas units.
TEST_P(ReadableTextTest, EveryTextOnEveryScreenIsAtLeast36CanvasUnitsTall) {
    std::istringstream walk(kWalk);
    std::string line;
    std::string pending;
    int stop = 0;
    while (std::getline(walk, line)) {
        if (line != "check") {
            pending += line + "\n";
            continue;
        }
        tob::ScriptResult result = runner->RunText(pending);
        ASSERT_EQ(result.exitStatus, 0) << pending << errors.str();
        pending.clear();
        ++stop;
        const std::string screen = engine->screens().Current();
        int measured = 0;
        for (const std::string& small : SmallTexts(measured)) {
            ADD_FAILURE() << "stop " << stop << " on " << screen << ": " << small;
        }
        EXPECT_GT(measured, 0) << "stop " << stop << " on " << screen << " shows no text";
    }
    EXPECT_EQ(stop, 17);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ReadableTextTest,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2520}, Shape{1536, 2048}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
