// A scrolling list of rows (a background and three texts each) in a clipped view of ten rows,
// drawn headless at 1080×1920: what a frame costs as the list grows to a full board of 1000 rows.
// Rows outside the view should cost next to nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

namespace {

// Row and view sizes both derive from these two constants, so the view is 96 * 10 = 960 units high
// and a whole number of rows fits in it.
constexpr float kRowHeight = 96;
constexpr int kRowsInView = 10;

// The anchors alone give the label its share of the row, since position and size are passed as
// zero. Callers split the width at 0.15 and 0.75 so the three columns meet without overlapping.
void AddLabel(eng::Scene& scene, eng::GameObject* row, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
              const std::string& text) {
    eng::GameObject* object = scene.CreateObject("Label", &row->transform());
    object->AddComponent<eng::RectTransform>()->Place(anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* label = object->AddComponent<eng::Text>(text);
    label->fontSize = 42;
    label->wordWrap = false;
    label->ellipsis = true;
}

// The whole list is built and drawn twice before timing starts, so the loop measures repeated
// drawing and not construction.
void BM_ScrollList(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::EngineOptions options;
    options.headless = true;
    options.headlessWidth = 1080;
    options.headlessHeight = 1920;
    options.assetsDir = TOBBERLY_BENCH_ASSETS;
    options.dataDir = "/tmp/tobberly-bench-scroll-list";
    auto engine = eng::Engine::Create(options);
    eng::Scene& scene = engine->scene();
    eng::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* view = scene.CreateObject("List", &canvas->transform());
    view->AddComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                    {840, kRowHeight * kRowsInView});
    auto* scroll = view->AddComponent<eng::ScrollView>();
    eng::GameObject* content = scene.CreateObject("Rows", &view->transform());
    auto* rows = content->AddComponent<eng::RectTransform>();
    const int count = static_cast<int>(state.range(0));
    // The content grows with the row count while the view stays fixed: 1000 rows make it 96000
    // units high behind a 960 unit view.
    rows->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRowHeight * static_cast<float>(count)});
    scroll->content = rows;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* row = scene.CreateObject(std::to_string(i + 1), &content->transform());
        // Rows hang from the top edge of the content and go down in negative y: row 0 sits at 0,
        // row 10 at -960, just past the view's height.
        row->AddComponent<eng::RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -kRowHeight * i},
                                                       {0, kRowHeight});
        row->AddComponent<eng::Image>()->color = eng::Color::Rgba8(255, 244, 222, 235);
        // Each of the three strings contains the row's index, so no two rows share a text.
        AddLabel(scene, row, {0, 0}, {0.15f, 1}, std::to_string(i + 1) + ".");
        AddLabel(scene, row, {0.15f, 0}, {0.75f, 1}, "Player number " + std::to_string(i));
        AddLabel(scene, row, {0.75f, 0}, {1, 1}, std::to_string(100000 - i));
    }
    engine->Frame(1 / 60.0f, true);
    engine->Frame(1 / 60.0f, true);
    for (auto _ : state) {
        // Nothing scrolls between iterations, so each one draws the list at the same position.
        engine->RenderNow();
    }
    state.counters["rows"] = count;
}

// With 10 rows the content exactly fills the view, which gives the baseline for the longer lists.
BENCHMARK(BM_ScrollList)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
