#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AdResult { Finished, Skipped, Failed };

const char* AdResultName(AdResult result);

// A rewarded advert provider. `placement` names where in the game the advert is offered. The
// result always arrives later, from Poll() (called once per frame), never from inside Show:
// real advert kits call back after the advert has played.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement, std::function<void(AdResult)> onResult) = 0;
    virtual void Poll() {
    }
};

// Adverts that behave as told, for the headless runner and tests. One advert plays at a time: a
// Show while another has not reported yet fails, as a real kit would refuse it.
class ScriptedAds : public IRewardedAds {
public:
    enum class Mode {
        Unavailable,  // never ready; Show fails
        Ready,        // ready; the advert is watched to the end
        Finish,       // same as Ready
        Skip,         // ready; the player closes it early
        Fail,         // ready; the advert breaks while playing
    };

    explicit ScriptedAds(Mode mode = Mode::Ready);

    void SetMode(Mode mode);
    Mode GetMode() const {
        return m_mode;
    }
    // "unavailable", "ready", "finish", "skip" or "fail".
    static std::optional<Mode> ParseMode(std::string_view word);

    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, std::function<void(AdResult)> onResult) override;
    void Poll() override;

    // Show calls so far, whatever they reported.
    size_t ShownCount() const {
        return m_shownCount;
    }

private:
    struct Outcome {
        AdResult result = AdResult::Failed;
        std::function<void(AdResult)> onResult;
    };

    Mode m_mode;
    size_t m_shownCount = 0;
    bool m_playing = false;
    std::vector<Outcome> m_outcomes;
};

}  // namespace eng
