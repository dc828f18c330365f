// A board-sized frame drawn headless: nine card pictures in the world and forty texts on the
// canvas, into a 1080×1920 offscreen surface — the drawing cost of one game-screen frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/RenderSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

using namespace eng;

namespace {

// Card-like pictures of our own, so the benchmark does not depend on the shipped art.
std::string MakeAssets() {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "tobberly-render-bench";
    fs::create_directories(root / "art" / "Bench");
    // Radius and curve height depend on i, so no two pictures are alike: card 0 has a circle of
    // radius 70, card 8 one of 102.
    for (int i = 0; i < 9; ++i) {
        std::ofstream svg(root / "art" / "Bench" / ("Card" + std::to_string(i) + ".svg"));
        svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 400' width='300' height='400'>"
            << "<rect x='6' y='6' width='288' height='388' rx='28' fill='#FFF6E6' stroke='#8A4B2A' stroke-width='10'/>"
            << "<circle cx='150' cy='170' r='" << (70 + i * 4) << "' fill='#E8A33D'/>"
            << "<path d='M70 300 Q150 " << (240 + i * 5) << " 230 300 Z' fill='#B5452B'/>"
            << "</svg>";
    }
    // Each stream closed at the end of its loop pass, so the files are complete on disk before the
    // caller opens them.
    return root.string();
}

// Builds the fixed scene that the benchmark draws: one camera, nine cards in the world and forty
// labels under one canvas.
void BuildBoard(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    for (int i = 0; i < 9; ++i) {
        GameObject* card = scene.CreateObject("Card");
        // Column is i % 3 - 1 and row is 1 - i / 3, which centres the grid on the origin: card 5
        // gets column 1 and row 0, so it sits at x 3.2, y 0.
        card->transform().localPosition = {static_cast<float>(i % 3 - 1) * 3.2f, static_cast<float>(1 - i / 3) * 4.2f, 0};
        auto* sprite = card->AddComponent<SpriteRenderer>();
        sprite->picture = "Bench/Card" + std::to_string(i);
        sprite->size = {3, 4};
    }
    GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        GameObject* label = scene.CreateObject("Label", &canvasObject->transform());
        // Five labels to a row, eight rows: label 7 is in column 2 of row 1, at x 540, y 320.
        label->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f},
                                                    {140.0f + static_cast<float>(i % 5) * 200, 100.0f + static_cast<float>(i / 5) * 220},
                                                    {180, 80});
        // The number differs per label (label 4 reads +12), so forty distinct texts have to be
        // rendered.
        auto* text = label->AddComponent<Text>("<color=#B5452B>+" + std::to_string(i * 3) + "</color> pts");
        text->fontSize = 40;
    }
}

// Times RenderFrame alone. Scene building, the starts and one warm-up draw happen before the timed
// loop, and no updates run between draws, so the same picture is drawn again and again.
void BM_RenderBoardFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Resources resources(MakeAssets());
    auto renderer = Renderer::CreateOffscreen(1080, 1920, resources);
    // Without an offscreen renderer the benchmark reports an error and leaves before the loop
    // instead of ending the whole run.
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Scene scene;
    BuildBoard(scene);
    scene.BeginFrame(1.0f / 60.0f);
    scene.RunStarts();
    RenderFrame(scene, *renderer);  // warm the caches: rasterise once per size, render texts once
    for (auto _ : state) {
        RenderFrame(scene, *renderer);
    }
    // These totals include the warm-up draw. If the caches hold, they stay the same however many
    // iterations run.
    state.counters["svgRasterisations"] = static_cast<double>(renderer->Stats().svgRasterisations);
    state.counters["textRenders"] = static_cast<double>(renderer->Stats().textRenders);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderBoardFrame)->Unit(benchmark::kMillisecond);

}  // namespace
