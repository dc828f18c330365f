#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Object.h"
#include "platform/RewardedAds.h"

namespace tob {

// Our own rewarded advert: a full-screen Tobberly promotion with a countdown and a close button.
// Closing it after the countdown reports Finished, before it Skipped; asking for it while it is
// not ready (or with no screen to show it on) reports Failed. Whether one is ready is the setting
// "house_ad_ready" (1, the default, or 0). The result reaches the caller on a later frame, as a
// real advert network's would.
class HouseAdvert : public eng::IRewardedAds {
public:
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr const char* kReadySetting = "house_ad_ready";
    static constexpr float kCountdownSeconds = 5.0f;

    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, std::function<void(eng::AdResult)> onResult) override;
    void Poll() override;

    bool IsShowing() const {
        return static_cast<bool>(m_overlay);
    }
    // Closes the advert as the close button would (tests and the Escape key).
    void Close();

private:
    void Finish(eng::AdResult result);

    eng::Ref<eng::GameObject> m_overlay;
    std::function<void(eng::AdResult)> m_onResult;
    std::optional<eng::AdResult> m_pending;
    std::function<void(eng::AdResult)> m_pendingCallback;
    double m_shownAt = 0;
};

}  // namespace tob
