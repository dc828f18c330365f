/*
 * Shows a speaker's lines in a bubble and swaps the picture on the same object for a hurt or sad
 * one after a hit. Lines and winces run as coroutines that change the display, wait, and change it
 * back. SetFace builds each picture path from m_basePicture, which ShowHit stores, so it does
 * nothing before the first hit.
 */
#include "game/cards/HeroCard.h"

#include "game/cards/Flinch.h"
#include "game/cards/SpeechBubble.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"

namespace tob {

namespace {
constexpr float kWinceSeconds = 0.8f;
constexpr const char* kHurtSuffix = "Hurt";
constexpr const char* kSadSuffix = "Sad";
}  // namespace

HeroCard* HeroCard::AttachTo(eng::GameObject& visible) {
    if (auto* existing = visible.GetComponentInChildren<HeroCard>(true)) {
        return existing;
    }
    eng::Scene& scene = visible.scene();
    eng::GameObject* bubble = nullptr;
    eng::WorldText* text = SpeechBubble::Build(scene, visible, bubble);
    // Added after its parts, so its first step hides the bubble.
    scene.BeginBuild();
    // The fields are filled before EndBuild because Awake goes through them to clear and hide the
    // bubble.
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

// Takes the line by value: the coroutine runs on after the caller's list may be gone.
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

void HeroCard::ShowHit(bool fatal) {
    auto* picture = GetComponent<eng::SpriteRenderer>();
    if (!picture) {
        return;
    }
    // Stored once, while the plain picture is still drawn. Taken again during a wince, "X" would
    // become "XHurt" and the next face "XHurtHurt".
    if (m_basePicture.empty()) {
        m_basePicture = picture->picture;
    }
    Flinch(*picture);
    if (fatal) {
        m_sad = true;
        SetFace(kSadSuffix);
        return;
    }
    // m_sad is never cleared here, so a hit after a fatal one flinches but keeps the sad face.
    if (!m_sad) {
        SetFace(kHurtSuffix);
        StartCoroutine(WinceCoroutine());
    }
}

std::string HeroCard::FacePicture() const {
    auto* picture = GetComponent<eng::SpriteRenderer>();
    return picture ? picture->picture : std::string();
}

// With hits at 0 and 0.5 s the count reaches 2; the first wait ends at 0.8 s and leaves 1, the
// second at 1.3 s restores the face.
eng::Task HeroCard::WinceCoroutine() {
    ++m_winces;
    co_await eng::WaitSeconds{kWinceSeconds};
    // The last of overlapping winces restores the face.
    if (--m_winces == 0 && !m_sad) {
        SetFace("");
    }
}

void HeroCard::SetFace(const char* mood) {
    auto* picture = GetComponent<eng::SpriteRenderer>();
    if (!picture || m_basePicture.empty()) {
        return;
    }
    const std::string wanted = m_basePicture + mood;
    eng::Engine* engine = eng::Engine::TryGet();
    // The base path skips the lookup, so a face can be restored even without an engine.
    if (wanted == m_basePicture || (engine && engine->resources().HasPicture(wanted))) {
        picture->picture = wanted;
    }
}

}  // namespace tob
