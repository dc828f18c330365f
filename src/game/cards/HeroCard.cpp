#include "game/cards/HeroCard.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"

namespace tob {

namespace {
// Above the chef's card (a card is 3.0 tall), drawn over the neighbouring cards.
constexpr float kBubbleHeight = 1.75f;
constexpr float kBubbleWidth = 2.2f;
constexpr float kBubbleTall = 1.1f;
constexpr float kBubbleFontSize = 0.22f;
constexpr int kBubbleSortingOrder = 20;
constexpr float kTextRaise = 0.08f;  // the bubble's tail sits below its middle
constexpr float kTextWidthShare = 0.85f;
}  // namespace

HeroCard* HeroCard::AttachTo(eng::GameObject& visible) {
    if (auto* existing = visible.GetComponentInChildren<HeroCard>(true)) {
        return existing;
    }
    eng::Scene& scene = visible.scene();
    eng::GameObject* bubble = scene.CreateObject("SpeechBubble", &visible.transform());
    bubble->transform().localPosition = {0, kBubbleHeight, 0};
    auto* picture = bubble->AddComponent<eng::SpriteRenderer>("Guests/SpeechBubble");
    picture->size = {kBubbleWidth, kBubbleTall};
    picture->sortingOrder = kBubbleSortingOrder;
    eng::GameObject* textObject = scene.CreateObject("Dialogue", &bubble->transform());
    auto* text = textObject->AddComponent<eng::WorldText>();
    text->fontSize = kBubbleFontSize;
    text->color = eng::Color::Rgba8(0x4a, 0x2c, 0x1a);
    text->size = {kBubbleWidth * kTextWidthShare, 0};
    textObject->transform().localPosition = {0, kTextRaise, 0};
    text->sortingOrder = kBubbleSortingOrder + 1;
    // Added after its parts, so its first step hides the bubble.
    scene.BeginBuild();
    auto* card = visible.AddComponent<HeroCard>();
    card->m_dialogueObject = bubble;
    card->m_dialogue = text;
    scene.EndBuild();
    return card;
}

void HeroCard::Awake() {
    ShowBubble("", false);
}

void HeroCard::SelectDialogueLines(const std::vector<std::string>& lines, float waittime) {
    if (lines.empty()) {
        return;
    }
    const int index = eng::Random::RangeExclusive(0, static_cast<int>(lines.size()));
    StartCoroutine(DisplayDialogue(lines[static_cast<size_t>(index)], waittime));
}

eng::Task HeroCard::DisplayDialogue(std::string line, float waittime) {
    ShowBubble(line, true);
    co_await eng::WaitSeconds{waittime};
    ShowBubble("", false);
}

void HeroCard::ShowBubble(const std::string& line, bool shown) {
    m_shownLine = line;
    m_bubbleShown = shown;
    SetLabelText(m_dialogue, line);
    SetShown(m_dialogueObject, shown);
}

}  // namespace tob
