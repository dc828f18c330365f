/*
 * Keeps two stacks in step, one of popups and one of the panels behind them. Opening runs as a
 * coroutine: it waits for the template, puts a panel on the canvas, then the popup, and pushes
 * each on its stack. Closing goes through the popup: CloseCurrentPopup calls Popup::Close, which
 * calls ClosePopup back through parentScene, and that pops both stacks and fades the panel out.
 * The panel object is destroyed here, while the popup object is destroyed by Popup itself.
 */
#include "ui/BaseEngine.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "ui/Popup.h"

namespace tob {

void BaseEngine::OpenPopup(const std::string& popupName, std::function<void(Popup*)> onOpened, bool darkenBackground) {
    // Counted before the coroutine starts, so PopupCount includes this popup as soon as the call
    // returns. OpenPopupAsync takes the count back once loading ends.
    ++m_loadingPopups;
    StartCoroutine(OpenPopupAsync(popupName, std::move(onOpened), darkenBackground));
}

void BaseEngine::PlaceOnCanvas(eng::GameObject* object) {
    if (!canvas) {
        eng::Log::Error(gameObject().name + ": the screen's canvas is not set; \"" + object->name + "\" stands alone");
        return;
    }
    // The object keeps its layout (anchors, pivot, size and anchored position), now measured
    // against the canvas instead of nothing.
    eng::RectTransform* rect = object->GetComponent<eng::RectTransform>();
    // Read before the parent changes and written back afterwards, so the offset from the anchors
    // survives the move.
    eng::Vec2 anchored = rect ? rect->AnchoredPosition() : eng::Vec2{};
    object->transform().SetParent(&canvas->transform(), false);
    if (rect) {
        rect->SetAnchoredPosition(anchored);
    }
}

eng::GameObject* BaseEngine::MakePanel() {
    eng::GameObject* panel = scene().CreateObject(kPanelName);
    auto* rect = panel->AddComponent<eng::RectTransform>();
    rect->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = panel->AddComponent<eng::Image>();
    // Starts transparent: without darkening the panel stays invisible, and with it the fade rises
    // from 0.
    image->color = eng::Color::Black().WithAlpha(0);
    PlaceOnCanvas(panel);
    return panel;
}

// The name and the callback are taken by value because the coroutine goes on after OpenPopup has
// returned, when a reference to the caller's string could dangle.
eng::Task BaseEngine::OpenPopupAsync(std::string popupName, std::function<void(Popup*)> onOpened,
                                     bool darkenBackground) {
    std::shared_ptr<eng::AsyncLoad> load = eng::Engine::Get().resources().LoadTemplateAsync(popupName);
    while (!load->done) {
        co_await eng::NextFrame{};
    }
    // Dropped before the result is checked, so a failed load does not leave PopupCount one too
    // high. No wait follows, so a loaded popup goes from counted to listed within one resume.
    --m_loadingPopups;
    if (!load->result) {
        eng::Log::Error("BaseEngine: no popup at \"" + popupName + "\"; nothing opened");
        co_return;
    }
    eng::GameObject* panel = MakePanel();
    currentPanels.emplace_back(panel);
    if (darkenBackground) {
        Fade(panel->GetComponent<eng::Image>(), kDarkenedAlpha, kPanelFadeSeconds);
    }
    eng::GameObject* popupObject = scene().Instantiate(load->result);
    PlaceOnCanvas(popupObject);
    Popup* popup = popupObject->GetComponent<Popup>();
    if (popup) {
        popup->parentScene = this;
        popup->resourcePath = popupName;
    } else {
        eng::Log::Warning("BaseEngine: the popup at \"" + popupName + "\" has no Popup component");
    }
    if (onOpened) {
        onOpened(popup);
    }
    currentPopups.emplace_back(popupObject);
}

eng::GameObject* BaseEngine::GetCurrentPopup() const {
    if (currentPopups.empty()) {
        return nullptr;
    }
    return currentPopups.back().Get();
}

std::vector<std::string> BaseEngine::OpenPopupPaths() const {
    std::vector<std::string> paths;
    for (const eng::Ref<eng::GameObject>& object : currentPopups) {
        Popup* popup = object ? object->GetComponent<Popup>() : nullptr;
        // An entry whose object is gone, or has no Popup, yields an empty string, so the result
        // keeps one element per stack position.
        paths.push_back(popup ? popup->resourcePath : std::string());
    }
    return paths;
}

void BaseEngine::CloseCurrentPopup() {
    eng::GameObject* top = GetCurrentPopup();
    if (!top) {
        return;
    }
    if (Popup* popup = top->GetComponent<Popup>()) {
        popup->Close();
    }
}

void BaseEngine::ClosePopup() {
    if (currentPopups.empty()) {
        return;
    }
    eng::Ref<eng::GameObject> popped = currentPopups.back();
    currentPopups.pop_back();
    if (!popped) {
        return;
    }
    if (currentPanels.empty()) {
        return;
    }
    eng::Ref<eng::GameObject> panel = currentPanels.back();
    currentPanels.pop_back();
    if (!panel) {
        return;
    }
    // The panel is already off its stack, so a popup opened during the fade gets a panel of its
    // own. The object lives on until the fade completes, and the Ref guards against its being
    // destroyed earlier.
    eng::Scene* s = &scene();
    Fade(panel->GetComponent<eng::Image>(), 0.0f, kPanelFadeSeconds, [s, panel]() {
        if (panel) {
            s->Destroy(panel.Get());
        }
    });
}

eng::TweenHandle BaseEngine::Fade(eng::Image* image, float alpha, float seconds, std::function<void()> onComplete) {
    // The lambdas below run on later frames, so they hold a Ref they can test instead of the raw
    // pointer.
    eng::Ref<eng::Image> target(image);
    eng::TweenHandle fade = eng::tween::FadeAlpha(
        scene(), LifeToken(), [target]() { return target ? target->color : eng::Color{}; },
        [target](eng::Color color) {
            if (target) {
                target->color = color;
            }
        },
        alpha, seconds);
    fade.SetEase(eng::Ease::Linear);
    if (onComplete) {
        fade.OnComplete(std::move(onComplete));
    }
    return fade;
}

}  // namespace tob
