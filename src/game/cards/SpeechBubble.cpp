/*
 * Builds a speech bubble under a speaker object and holds it in a fixed strip while it is shown.
 * Build leaves the object inactive; activating it runs OnEnable, which closes the other bubbles
 * and places this one, and Update repeats the placing. Each placing also asks Covered whether the
 * picture and text may be drawn.
 */
#include "game/cards/SpeechBubble.h"

#include <algorithm>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"

namespace tob {

namespace {

constexpr int kSortingOrder = 20;
// The picture's tail is at its bottom left; flipped upside down the body is the lower part.
constexpr float kTextDrop = -0.12f;
constexpr float kTextWidthShare = 0.84f;
constexpr float kTextZ = -0.01f;

}  // namespace

eng::WorldText* SpeechBubble::Build(eng::Scene& scene, eng::GameObject& speaker, eng::GameObject*& bubble) {
    bubble = scene.CreateObject("SpeechBubble", &speaker.transform());
    auto* picture = bubble->AddComponent<eng::SpriteRenderer>("Guests/SpeechBubble");
    picture->size = {kWidth, kHeight};
    picture->sortingOrder = kSortingOrder;
    picture->flipY = true;
    eng::GameObject* textObject = scene.CreateObject("Dialogue", &bubble->transform());
    textObject->transform().localPosition = {0, kTextDrop, kTextZ};
    auto* text = textObject->AddComponent<eng::WorldText>();
    text->fontSize = kFontSize;
    text->font = "Quicksand-Bold";
    text->color = eng::Color::Rgba8(0x4a, 0x2c, 0x1a);
    // The text gets 6.6 * 0.84 = 5.544 units of the bubble's width.
    text->size = {kWidth * kTextWidthShare, 0};
    text->sortingOrder = kSortingOrder + 1;
    bubble->SetActive(false);  // first: the bubble follows its speaker from when it is shown
    // Added while the object is inactive, so that OnEnable runs after both pointers are set:
    // Follow uses them without a null check.
    auto* self = bubble->AddComponent<SpeechBubble>();
    self->m_picture = picture;
    self->m_text = text;
    return text;
}

void SpeechBubble::OnEnable() {
    for (SpeechBubble* other : scene().FindObjectsOfType<SpeechBubble>()) {
        if (other != this) {
            other->gameObject().SetActive(false);
        }
    }
    Follow();
}

void SpeechBubble::Update() {
    Follow();
}

void SpeechBubble::Follow() {
    eng::Transform* speaker = transform().Parent();
    if (!speaker) {
        return;
    }
    const eng::Vec3 at = speaker->Position();
    const float x = at.x;
    // Set in world space each time, since the bubble is a child and would otherwise move with its
    // speaker. A speaker at x = 2.5 gives a centre at 1.0.
    transform().SetPosition({std::clamp(x, -kMaxOffsetX, kMaxOffsetX), kStripY, at.z});
    // The tail points toward the speaker's side of the board.
    const bool covered = Covered();
    // The flip starts past x = 0.5: a speaker at 0.4 keeps the picture as it is, one at 0.6
    // mirrors it.
    m_picture->flipX = x > kMaxOffsetX / 2;
    // Only the drawing is switched off. An inactive object would get no Update and could not
    // reappear once the cover is gone.
    m_picture->SetEnabled(!covered);
    m_text->SetEnabled(!covered);
}

bool SpeechBubble::Covered() const {
    if (SpeechCover::LiveCount() <= 0) {
        return false;
    }
    const std::vector<SpeechCover*> covers = scene().FindObjectsOfType<SpeechCover>();
    eng::Camera* camera = eng::Camera::Main(scene());
    if (covers.empty() || !camera) {
        return false;
    }
    const eng::CanvasMetrics metrics = eng::ComputeCanvasMetrics(camera->ScreenSize());
    const eng::Vec3 at = transform().Position();
    // Two opposite corners are enough for the rectangle; at x = 1 they are (-2.3, -6.95) and (4.3,
    // -8.55) in world units.
    const eng::Vec2 a = eng::ScreenToCanvas(camera->WorldToScreen({at.x - kWidth / 2, at.y + kHeight / 2, 0}), metrics);
    const eng::Vec2 b = eng::ScreenToCanvas(camera->WorldToScreen({at.x + kWidth / 2, at.y - kHeight / 2, 0}), metrics);
    for (const SpeechCover* cover : covers) {
        const eng::RectTransform* rect = cover->GetComponent<eng::RectTransform>();
        if (!rect) {
            continue;
        }
        const eng::Rect r = rect->CanvasRect();
        // The min and max make the test independent of which way the canvas axes run. Edges that
        // merely touch do not count as overlap.
        if (std::min(a.x, b.x) < r.x + r.w && r.x < std::max(a.x, b.x) && std::min(a.y, b.y) < r.y + r.h &&
            r.y < std::max(a.y, b.y)) {
            return true;
        }
    }
    return false;
}

}  // namespace tob
