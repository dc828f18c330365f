#include "platform/Engine.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/Camera.h"
#include "platform/DataDirectory.h"
#include "platform/DeviceId.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/RenderSystem.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiInput.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

namespace eng {

namespace {
Engine* g_engine = nullptr;
// A held first frame shows what there is after this long, whatever is still rasterising.
constexpr double kMaxHoldSeconds = 2.0;
// Each held frame renders the screen's texts for this long (the rest wait for the next one).
constexpr double kHoldTextSeconds = 0.008;
#ifndef __EMSCRIPTEN__
// The window loop's frame: presenting waits for vsync when there is one; otherwise the loop sleeps.
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
#endif
}  // namespace

std::unique_ptr<Engine> Engine::Create(const EngineOptions& options) {
#if defined(__GLIBC__)
    if (!options.headless) {
        // Raster buffers (megabytes each, made and freed on the raster workers) go straight back
        // to the system when freed: left to itself, the allocator raises this threshold after
        // the first such free and keeps later ones in per-thread pools, which costs the window
        // about 30 MB at its peak.
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    }
#endif
    std::unique_ptr<Engine> engine(new Engine());
    engine->m_resources = std::make_unique<Resources>(options.assetsDir);
    engine->m_backend = options.headless
                            ? CreateHeadlessBackend(options.headlessWidth, options.headlessHeight, *engine->m_resources)
                            : CreateWindowBackend(options.window, *engine->m_resources);
    if (!engine->m_backend) {
        return nullptr;
    }
    engine->m_scene = std::make_unique<Scene>();
    engine->m_screens = std::make_unique<Screens>(*engine->m_scene, *engine->m_resources);
    if (options.headless || !options.audio) {
        auto silent = std::make_unique<SilentAudio>();
        engine->m_silentAudio = silent.get();
        engine->m_audio = std::move(silent);
    } else {
        engine->m_audio = CreateMixerAudio(*engine->m_resources);
    }
    engine->m_sound = std::make_unique<SoundManager>(*engine->m_resources, engine->m_audio.get());
    engine->m_dataDir = options.dataDir;
    files::MakeDirectories(engine->m_dataDir);
    if (!options.headless) {
        // Headless runs (tests, scripts) rasterise afresh: what they draw never depends on a cache.
        engine->m_backend->GetRenderer().SetRasterCacheFolder(files::Join(engine->m_dataDir, "rasters"));
    }
    engine->m_backend->GetRenderer().SetBackgroundRasters(options.backgroundRasters.value_or(!options.headless));
    for (const std::string& stale : files::RemoveStaleTemporaries(engine->m_dataDir)) {
        Log::Info("removed " + stale + ", left by a save that did not finish");
    }
    engine->m_settings = std::make_unique<SettingsStore>(files::Join(engine->m_dataDir, "settings.json"));
    engine->m_http = std::make_unique<HttpClient>();
    engine->m_ads = std::make_unique<ScriptedAds>(ScriptedAds::Mode::Unavailable);
    engine->m_resources->SetPictureTemplateFactory(&SpriteRenderer::PictureTemplate);
    Engine* raw = engine.get();
    engine->m_screens->onLoaded = [raw](const std::string&) {
        raw->m_prefetchPictures = true;
        raw->m_http->CancelAll();
        raw->m_input.SetTextInputWanted(false);
    };
    if (const char* probe = std::getenv("TOBBERLY_STARTUP_PROBE")) {
        char* rest = nullptr;
        engine->m_probeLaunch = std::strtoll(probe, &rest, 10);
        engine->m_probeFrames = rest && *rest == ':' ? std::atoi(rest + 1) : 0;
    }
    g_engine = raw;
    return engine;
}

Engine::~Engine() {
    // The scene goes first: its components may still talk to the services while they end.
    m_scene.reset();
    m_screens.reset();
    m_http.reset();
    // The pointer stays set while the scene ends, so components can still call Get. An engine that
    // failed in Create leaves another engine's pointer alone.
    if (g_engine == this) {
        g_engine = nullptr;
    }
}

Engine& Engine::Get() {
    return *g_engine;
}

Engine* Engine::TryGet() {
    return g_engine;
}

const std::string& Engine::DeviceIdentifier() {
    // Empty means not asked for yet; the id is then kept in memory, so it stays the same for this
    // engine even if saving failed.
    if (m_deviceId.empty()) {
        m_deviceId = GetOrCreateDeviceId(m_dataDir);
    }
    return m_deviceId;
}

void Engine::Step(const char* name) {
    if (stepObserver) {
        stepObserver(name);
    }
}

void Engine::RenderNow() {
    Renderer& renderer = m_backend->GetRenderer();
    RenderFrame(*m_scene, renderer, m_prefetchPictures);
    m_prefetchPictures = false;
    m_backend->DrawOverlay(m_screens->OverlayColor());
    m_backend->Present();
}

void Engine::RenderStep() {
    Renderer& renderer = m_backend->GetRenderer();
    if (!m_prefetchPictures || !renderer.BackgroundRasters()) {
        RenderNow();
        return;
    }
    m_prefetchPictures = false;
    m_holding = true;
    m_holdShown = false;
    m_holdStarted = SDL_GetPerformanceCounter();
    HoldFrame();
}

void Engine::HoldFrame() {
    Renderer& renderer = m_backend->GetRenderer();
    if (m_holdReady) {
        // Nothing ran since the frame that found everything ready.
        m_holding = false;
        m_holdReady = false;
        RenderNow();
        return;
    }
    const uint64_t textsBefore = renderer.Stats().textRenders + renderer.Stats().warmedTints;
    const size_t taken = renderer.TakeFinishedRasters();
    const size_t missing = PrefetchFrame(*m_scene, renderer, kHoldTextSeconds);
    const bool worked = taken > 0 || renderer.Stats().textRenders + renderer.Stats().warmedTints != textsBefore;
    const double held = static_cast<double>(SDL_GetPerformanceCounter() - m_holdStarted) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    if (missing == 0 && !worked) {
        m_holding = false;
        RenderNow();
        return;
    }
    // A frame that turned rasters into textures, rendered texts or made tinted copies shows the
    // screen in the next.
    m_holdReady = missing == 0 || held > kMaxHoldSeconds;
    if (m_holdShown) {
        return;  // the fade's colour stays up: presenting it again only costs the frame
    }
    m_holdShown = true;
    renderer.Clear(m_screens->OverlayColor().WithAlpha(1));
    m_backend->Present();
}

void Engine::Frame(float deltaSeconds, bool render) {
    if (m_holding) {
        HoldFrame();
        return;
    }
    m_scene->BeginFrame(deltaSeconds);

    Step("input");
    m_input.Sample(deltaSeconds);
    if (m_input.FocusLost() || m_input.FocusGained()) {
        m_sound->SetSuspended(!m_input.HasFocus());
    }
    // Cameras know the screen's shape before anyone converts a point or sizes a backdrop, drawn or not.
    const Vec2 screenSize = ScreenSize();
    m_scene->VisitObjectsOfType<Camera>([screenSize](Camera* camera) {
        camera->SetScreenSize(screenSize);
        return false;
    });
    ProcessUiInput(*m_scene, m_input, screenSize);
    m_backend->SetTextInput(m_input.TextInputWanted());

    Step("start");
    m_scene->RunStarts();

    Step("update");
    m_scene->RunUpdates();

    Step("sequences");
    m_resources->CompletePendingLoads();
    m_http->Poll();
    m_ads->Poll();
    m_scene->RunSequences();

    Step("tweens");
    m_scene->RunTweens();

    Step("render");
    if (render || !m_backend->IsHeadless()) {
        RenderStep();
    }

    Step("endOfFrame");
    m_scene->RunEndOfFrame();

    Step("destroy");
    m_scene->FlushDestroyed();

    Step("screen");
    m_screens->Advance(deltaSeconds);
    m_screens->ApplyPending();
}

bool Engine::WindowFrame() {
    if (m_quit || !m_backend->PumpEvents(m_input)) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    if (m_lastFrameCounter == 0) {
        m_lastFrameCounter = now;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    float dt = static_cast<float>(std::min(static_cast<double>(now - m_lastFrameCounter) / frequency, 0.1));
    m_lastFrameCounter = now;
    Frame(dt, true);
    if (m_probeLaunch != 0) {
        ProbeStartup();
    }
    return !m_quit;
}

void Engine::ProbeStartup() {
    ++m_probeFrame;
    const bool whole = !m_holding && !m_probeWhole;
    if (m_probeFrame == 1 || whole) {
        const int64_t now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const double ms = static_cast<double>(now - m_probeLaunch) / 1e6;
        if (m_probeFrame == 1) {
            std::printf("first presented frame %.1f ms\n", ms);
        }
        if (whole) {
            std::printf("first whole frame %.1f ms (frame %d)\n", ms, m_probeFrame);
            m_probeWhole = true;
        }
        std::fflush(stdout);
    }
    if (m_probeFrames > 0 ? m_probeFrame >= m_probeFrames : m_probeWhole) {
        m_quit = true;
    }
}

int Engine::RunWindowLoop() {
#ifdef __EMSCRIPTEN__
    RunBrowserLoop(*this);
    return 0;
#else
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (true) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!WindowFrame()) {
            break;
        }
        // Without vsync (a software renderer) the loop would spin: hold it near 60 frames a second.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        if (spent < kFrameBudgetSeconds) {
            SDL_Delay(static_cast<Uint32>((kFrameBudgetSeconds - spent) * 1000.0));
        }
    }
    return 0;
#endif
}

}  // namespace eng
