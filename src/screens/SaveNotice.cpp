/*
 * Builds a band of text on a canvas of its own and shows it for a limited time when SaveStatus
 * reports a failed save. Awake makes the band, hides it and subscribes to both signals. A failure
 * starts the m_left countdown, and Update takes the frame time off it until the band is hidden
 * again. m_told is separate from the countdown: it stays set after the band has gone, until a
 * recovery clears it.
 */
#include "screens/SaveNotice.h"

#include "data/SaveStatus.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SnapshotText.h"
#include "platform/Text.h"

namespace tob {

namespace {

constexpr const char* kObjectName = "SaveNotice";
constexpr const char* kSnapshotKey = "saveNotice";
// Above every screen's canvases and popups.
constexpr int kSortingOrder = 1000;
// Below the top bar of coins and switches, so the numbers stay readable.
constexpr float kBandTop = 170.0f;
constexpr eng::Vec2 kBandSize{980.0f, 120.0f};
constexpr eng::Vec2 kTextInset{40.0f, 16.0f};
constexpr float kFontSize = 38.0f;

}  // namespace

SaveNotice* SaveNotice::Install(eng::Scene& scene) {
    // The object's name is what lets a second call find the same notice. An object of that name
    // without the component does not count, and a new root is made.
    if (eng::GameObject* existing = scene.FindObject(kObjectName)) {
        if (SaveNotice* notice = existing->GetComponent<SaveNotice>()) {
            return notice;
        }
    }
    eng::GameObject* root = scene.CreateObject(kObjectName);
    root->persistent = true;
    root->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
    return root->AddComponent<SaveNotice>();
}

void SaveNotice::Awake() {
    eng::Scene& scene = gameObject().scene();
    m_band = scene.CreateObject("SaveNoticeBand", &gameObject().transform());
    m_band->AddComponent<eng::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kBandTop}, kBandSize);
    auto* back = m_band->AddComponent<eng::Image>();
    back->color = eng::Color::Rgba8(0x3a, 0x24, 0x18, 0xe6);
    // Presses go through to the buttons under it: it only informs.
    back->raycastTarget = false;

    eng::GameObject* label = scene.CreateObject("SaveNoticeText", &m_band->transform());
    // Stretched over the band less the inset on both sides: 980 - 2 * 40 leaves 900 wide, 120 - 2
    // * 16 leaves 88 high.
    label->AddComponent<eng::RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                     {-2 * kTextInset.x, -2 * kTextInset.y});
    auto* text = label->AddComponent<eng::Text>(kText);
    text->fontSize = kFontSize;
    text->autoShrink = true;
    text->color = eng::Color::Rgba8(0xff, 0xf3, 0xdf);
    auto* marked = label->AddComponent<eng::SnapshotText>();
    marked->key = kSnapshotKey;
    marked->read = [text]() { return text->text; };
    Show(false);

    SaveStatus::Failed().Subscribe(this, &SaveNotice::OnSaveFailed);
    SaveStatus::Recovered().Subscribe(this, &SaveNotice::OnSaveRecovered);
}

void SaveNotice::OnDestroy() {
    SaveStatus::Failed().UnsubscribeAll(this);
    SaveStatus::Recovered().UnsubscribeAll(this);
}

void SaveNotice::OnSaveFailed(const std::string&) {
    if (m_told) {
        return;
    }
    m_told = true;
    m_left = kShowSeconds;
    Show(true);
}

// Leaves m_left alone, so a band that is showing still runs out its time.
void SaveNotice::OnSaveRecovered() {
    m_told = false;
}

void SaveNotice::Update() {
    if (m_left <= 0) {
        return;
    }
    m_left -= gameObject().scene().DeltaTime();
    if (m_left <= 0) {
        Show(false);
    }
}

void SaveNotice::Show(bool show) {
    m_band->SetActive(show);
}

}  // namespace tob
