#include "screens/DailyPost.h"

#include <ctime>
#include <memory>

#include "data/SettingsKeys.h"
#include "game/rules/DailyKitchen.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Screens.h"
#include "screens/LeaderboardConfig.h"
#include "screens/LeaderboardProtocol.h"

namespace tob::daily {

namespace {

constexpr const char* kPendingFile = "daily-pending.tobreplay";
constexpr long kSecondsPerDay = 24 * 60 * 60;

// The run posted last in this session, until its answer is in. A screen change drops the answer
// of a request still on its way (the post itself is delivered), so a run whose answer never came
// is not posted again before the next session.
std::string g_onItsWay;

// Emptied rather than removed, so that every copy of the data folder (the browser's lasting
// storage) sees the change.
void ForgetPending(const std::string& text) {
    const std::string path = PendingRunPath();
    if (eng::files::ReadText(path) == text) {
        eng::files::WriteTextAtomic(path, "");
    }
}

void Send(const std::string& text) {
    eng::SettingsStore& settings = eng::Engine::Get().settings();
    // The daily board lives beside the other boards: the same base address, from the tuning,
    // the settings or the command line.
    const std::string base =
        LeaderboardConfig::Read(eng::Engine::Get().screens().ReadTuning(LeaderboardConfig::kTuningName), settings)
            .baseAddress;
    // Named as on the other boards ("/" and "|" taken out), "Chef" when nothing is left.
    std::string name = leaderboard::EscapeName(SettingsKeys::PlayerName(settings));
    if (name.empty()) {
        name = leaderboard::EscapeName(kUnnamedPlayer);
    }
    g_onItsWay = text;
    eng::Engine::Get().http().Post(
        base + kBoardWriteCode + "/add-replay/" + name, text,
        [text](const eng::HttpResult& result) {
            if (g_onItsWay == text) {
                g_onItsWay.clear();
            }
            if (!result.networkError && result.status == 200) {
                eng::Log::Info("the daily run is on the board");
                ForgetPending(text);
                return;
            }
            const std::string what =
                result.networkError ? result.error : std::to_string(result.status) + " " + result.body;
            const bool later = result.networkError || result.status == 429 || result.status >= 500;
            if (later) {
                eng::Log::Warning("the daily run was not posted (" + what + "); it is posted again from the menu");
                return;
            }
            eng::Log::Warning("the daily run was refused: " + what);
            ForgetPending(text);
        },
        eng::HttpScope::Delivered);
}

}  // namespace

std::string PendingRunPath() {
    return eng::files::Join(eng::Engine::Get().DataDirectory(), kPendingFile);
}

void PostRun(const Replay& run) {
    const std::string text = FormatReplay(run);
    std::string error;
    if (!eng::files::WriteTextAtomic(PendingRunPath(), text, &error)) {
        eng::Log::Warning("the daily run is posted once only, it cannot be kept: " + error);
    }
    Send(text);
}

void PostPendingRun() {
    const std::string path = PendingRunPath();
    const std::optional<std::string> text = eng::files::ReadText(path);
    if (!text || text->empty() || *text == g_onItsWay) {
        return;
    }
    std::string error;
    const std::optional<Replay> run = ParseReplay(*text, error);
    const std::time_t now = std::time(nullptr);
    if (!run || (run->daily != Day(now) && run->daily != Day(now - kSecondsPerDay))) {
        eng::Log::Info(run ? "the kept daily run of " + run->daily + " is too old for the board and is dropped"
                           : "the kept daily run " + path + " cannot be read (" + error + ") and is dropped");
        eng::files::WriteTextAtomic(path, "");
        return;
    }
    Send(*text);
}

}  // namespace tob::daily
