/*
 * Puts up a full-screen rewarded advert built in code and reports how it ended through a callback.
 * Show creates the overlay and keeps the callback; a view component on the overlay refreshes the
 * countdown on every update, and the button or Escape leads to Close, which removes the overlay
 * and files the result. The result then waits until Poll hands it over, so Poll has to be called
 * regularly or the caller hears nothing.
 */
#include "screens/HouseAdvert.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SnapshotText.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {

using namespace eng;

constexpr int kOverlaySortingOrder = 1000;
constexpr float kLogoBobSeconds = 1.2f;

Color Hex(const char* hex) {
    return Color::FromHex(hex).value_or(Color::White());
}

// Counts the advert down and keeps the countdown text current.
class HouseAdvertView : public Component {
public:
    HouseAdvert* owner = nullptr;
    Ref<Text> countdown;
    Ref<Text> closeLabel;
    double shownAt = 0;

    float Remaining() const {
        return std::max(0.0f, HouseAdvert::kCountdownSeconds - static_cast<float>(scene().Time() - shownAt));
    }

protected:
    void Update() override {
        float remaining = Remaining();
        if (countdown) {
            // Rounding up makes 4.2 seconds left read 5 and 0.3 read 1. A 0 does not appear,
            // because the text switches to the ready message at that point.
            countdown->text = remaining > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining)))
                                            : "<color=#FFD25Aff>Reward ready!</color>";
        }
        if (closeLabel) {
            closeLabel->text = remaining > 0 ? "Skip" : "Collect";
        }
        // Comes last in the update because Close destroys the object this view sits on.
        if (Engine::Get().input().GetKeyDown(Key::Escape) && owner) {
            owner->Close();
        }
    }
};

}  // namespace

// Without an engine this answers false, which also stops Show before it reaches Engine::Get(). An
// advert already on screen counts as not ready, so two overlays cannot stack.
bool HouseAdvert::IsReady(const std::string& placement) const {
    Engine* engine = Engine::TryGet();
    return engine && placement == kPlacement && !m_overlay && engine->settings().GetInt(kReadySetting, 1) == 1;
}

void HouseAdvert::Show(const std::string& placement, std::function<void(AdResult)> onResult) {
    if (!IsReady(placement)) {
        Log::Warning("house advert: not ready for placement \"" + placement + "\"");
        // The refusal goes straight into the pending pair and leaves m_onResult alone, so an
        // advert that is already showing keeps its own callback.
        m_pending = AdResult::Failed;
        m_pendingCallback = std::move(onResult);
        return;
    }
    Scene& scene = Engine::Get().scene();
    m_onResult = std::move(onResult);
    m_shownAt = scene.Time();

    scene.BeginBuild();
    GameObject* root = scene.CreateObject("HouseAdvert");
    root->persistent = true;  // a screen change behind it does not cut the advert short
    root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
    Transform* canvas = &root->transform();

    GameObject* backdrop = scene.CreateObject("Backdrop", canvas);
    backdrop->AddComponent<RectTransform>()->StretchToParent();
    backdrop->AddComponent<Image>("")->color = Hex("#7A2418");

    GameObject* logo = kit::Make(scene, "Logo", canvas, {0.5f, 0.5f}, {0, 380}, {820, 420});
    logo->AddComponent<Image>("UI/Logo")->preserveAspect = true;
    tween::LocalMoveY(logo->transform(), logo->transform().localPosition.y + 30, kLogoBobSeconds);

    GameObject* pitch = kit::Make(scene, "Pitch", canvas, {0.5f, 0.5f}, {0, -60}, {940, 360});
    auto* pitchText = pitch->AddComponent<Text>(
        "Fresh baskets every move!\n<color=#FFD25Aff>Serve every guest</color> and\nbecome the kitchen's star.");
    pitchText->fontSize = 64;
    pitchText->color = Hex("#FFF3DF");

    GameObject* count = kit::Make(scene, "Countdown", canvas, {0.5f, 0.5f}, {0, -360}, {800, 120});
    auto* countText = count->AddComponent<Text>("Reward in 5");
    countText->fontSize = 72;
    countText->color = Hex("#FFF3DF");
    auto* snapshot = count->AddComponent<SnapshotText>();
    snapshot->key = "advert";
    Ref<Text> countRef = countText;
    snapshot->read = [countRef] { return countRef ? countRef->text : std::string(); };

    Button* button = kit::MakeButton(scene, "AdCloseButton", canvas, {0.5f, 0}, {0, 260}, {520, 170}, "UI/Button");
    // The neutral pill in gold with ink on it: reads as a live button (7:1), not a greyed one.
    button->GetComponent<Image>()->color = Hex("#F5B83D");
    GameObject* label = kit::Fill(scene, "Label", &button->transform());
    auto* labelText = label->AddComponent<Text>("Skip");
    labelText->fontSize = 64;
    labelText->color = Hex("#4A2C23");
    // This listener and the view's owner field hold plain pointers to this object, so it has to
    // outlive the overlay.
    button->onClick.AddListener([this] { Close(); });

    auto* view = root->AddComponent<HouseAdvertView>();
    view->owner = this;
    view->countdown = countText;
    view->closeLabel = labelText;
    // The view and Close measure from the same start time, which keeps the label and the reported
    // result in step.
    view->shownAt = m_shownAt;
    scene.EndBuild();
    m_overlay = root;
    Log::Info("house advert shown");
}

void HouseAdvert::Close() {
    if (!m_overlay) {
        return;
    }
    Engine& engine = Engine::Get();
    // The small allowance absorbs rounding in the subtraction: an elapsed time of 4.9999999 still
    // counts as the full 5 seconds, as it does in the view, where the float conversion rounds it
    // to 5.
    bool finished = engine.scene().Time() - m_shownAt + 1e-5 >= kCountdownSeconds;
    engine.scene().Destroy(m_overlay.Get());
    m_overlay.Reset();
    Finish(finished ? AdResult::Finished : AdResult::Skipped);
}

void HouseAdvert::Finish(AdResult result) {
    m_pending = result;
    m_pendingCallback = std::move(m_onResult);
    m_onResult = nullptr;
}

void HouseAdvert::Poll() {
    if (!m_pending) {
        return;
    }
    AdResult result = *m_pending;
    // Both pending fields are emptied before the call, so the callback may call Show again: a
    // refusal it causes is stored for the next Poll instead of being wiped here.
    auto callback = std::move(m_pendingCallback);
    m_pending.reset();
    m_pendingCallback = nullptr;
    Log::Info(std::string("house advert result: ") + AdResultName(result));
    if (callback) {
        callback(result);
    }
}

}  // namespace tob
