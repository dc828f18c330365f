#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Backend.h"
#include "platform/HttpClient.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/RewardedAds.h"
#include "platform/Scene.h"
#include "platform/Screens.h"
#include "platform/SettingsStore.h"
#include "platform/SoundManager.h"

namespace eng {

struct EngineOptions {
    bool headless = true;
    WindowOptions window;
    int headlessWidth = 1080;
    int headlessHeight = 1920;
    std::string assetsDir;
    std::string dataDir;
    // Headless runs use silent audio; a window plays through our mixer (AudioMixer).
    bool audio = true;
    // Pictures rasterised on worker threads while the frames go on (see Engine::Frame). Unset:
    // in a window only. Headless runs rasterise in the frame that needs them, so what a run
    // draws never depends on timing.
    std::optional<bool> backgroundRasters;
};

// The running engine: the scene, the services and the backend, and the frame loop. Game code
// reaches the services through Engine::Get(); there is one engine per process at a time.
class Engine {
public:
    // Null when the backend could not start (no display for a window, for example).
    static std::unique_ptr<Engine> Create(const EngineOptions& options);
    ~Engine();

    static Engine& Get();
    static Engine* TryGet();

    Scene& scene() {
        return *m_scene;
    }
    Input& input() {
        return m_input;
    }
    Resources& resources() {
        return *m_resources;
    }
    Screens& screens() {
        return *m_screens;
    }
    SoundManager& sound() {
        return *m_sound;
    }
    SettingsStore& settings() {
        return *m_settings;
    }
    HttpClient& http() {
        return *m_http;
    }
    IRewardedAds& ads() {
        return *m_ads;
    }
    void SetAds(std::unique_ptr<IRewardedAds> ads) {
        m_ads = std::move(ads);
    }
    Backend& backend() {
        return *m_backend;
    }
    // The recorded audio of a headless engine (null in a window).
    SilentAudio* silentAudio() {
        return m_silentAudio;
    }

    const std::string& DataDirectory() const {
        return m_dataDir;
    }
    // Made once and kept in the data directory.
    const std::string& DeviceIdentifier();
    Vec2 ScreenSize() const {
        return m_backend->ScreenSize();
    }
    bool IsHeadless() const {
        return m_backend->IsHeadless();
    }
    // A new screen's pictures are still being rasterised (its first frame is held back).
    bool HoldingForPictures() const {
        return m_holding;
    }

    // One frame, in this order:
    //  1 input sampled (and handed to the widgets)  2 first-frame hooks  3 every-frame hooks
    //  4 sequences whose wait is over (after finished loads, HTTP answers and advert results are
    //    delivered)  5 tweens  6 render  7 end-of-frame waits  8 deferred destruction
    //  9 a requested screen change (the fade advances just before).
    // Headless engines draw only when `render` is true; a window always draws.
    // With background rasters, the first frame of a screen hands its pictures to the workers and
    // shows the fade's colour (black at start-up) instead of the screen until they are ready; the
    // frames meanwhile only show that colour and take finished rasters: nothing else runs and no
    // time passes for the game, so the first frame the player sees is the screen whole.
    void Frame(float deltaSeconds, bool render = false);
    // Runs the window until the player closes it. Returns the exit status. In the browser the
    // page drives the frames instead and this never returns.
    int RunWindowLoop();
    // One frame of the window: its events, then Frame() with the time since the previous one
    // (at most 0.1 s, so a stall does not jump the game ahead). False once the player closed the
    // window or the game asked to quit.
    bool WindowFrame();
    void RequestQuit() {
        m_quit = true;
    }
    bool QuitRequested() const {
        return m_quit;
    }
    // Draws the current state now, without advancing time (the script runner's screenshots).
    void RenderNow();

    // Called with the name of each frame step as it begins (tests pin the order with it).
    std::function<void(const char* step)> stepObserver;

private:
    Engine() = default;
    void Step(const char* name);
    void RenderStep();
    void HoldFrame();

    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<Scene> m_scene;
    Input m_input;
    std::unique_ptr<Screens> m_screens;
    std::unique_ptr<AudioDevice> m_audio;
    SilentAudio* m_silentAudio = nullptr;
    std::unique_ptr<SoundManager> m_sound;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<IRewardedAds> m_ads;
    std::string m_dataDir;
    bool m_prefetchPictures = true;  // the next frame shows a new screen (or is the first)
    std::string m_deviceId;
    bool m_quit = false;
    uint64_t m_lastFrameCounter = 0;
    bool m_holding = false;
    bool m_holdReady = false;  // the next held frame shows the screen
    bool m_holdShown = false;  // the fade's colour was presented once
    // Start-up measurement (TOBBERLY_STARTUP_PROBE=<launch, ns since the epoch>[:FRAMES]): the
    // window prints when its first frame and its first whole frame (nothing held back) were
    // presented, and quits after FRAMES frames (at the first whole frame without a count).
    int64_t m_probeLaunch = 0;
    int m_probeFrames = 0;
    int m_probeFrame = 0;
    bool m_probeWhole = false;
    void ProbeStartup();
    uint64_t m_holdStarted = 0;
};

}  // namespace eng
