#include "game/cards/SpeechBubble.h"

#include <algorithm>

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
    text->size = {kWidth * kTextWidthShare, 0};
    text->sortingOrder = kSortingOrder + 1;
    bubble->AddComponent<SpeechBubble>();
    bubble->SetActive(false);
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
    const float x = speaker->Position().x;
    transform().SetPosition({std::clamp(x, -kMaxOffsetX, kMaxOffsetX), kStripY, speaker->Position().z});
    // The tail points toward the speaker's side of the board.
    if (auto* picture = GetComponent<eng::SpriteRenderer>()) {
        picture->flipX = x > kMaxOffsetX / 2;
    }
}

}  // namespace tob
