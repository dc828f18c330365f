/*
 * Shows one guest on the board: the order lines, a speech bubble and the marks for a served,
 * failed or timed-out guest. What is shown is kept twice, as plain state that the line getters
 * read back and in the scene objects that draw it. BuildTemplate makes those objects and hands the
 * card its references, ResetCard blanks a card, the ConfigureFoodItem calls fill the lines, and
 * the feedback calls raise a mark, play a sound and say a random line. The guest data has to be
 * set after ResetCard and before the first line is configured, or the guest gives no greeting.
 */
#include "game/progression/GuestCard.h"

#include "data/GuestData.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"

namespace tob {

namespace {
// Passed to SpeakFrom as a plain int, where a value other than kIdle and kSuccess picks the angry
// lines.
enum Speech { kIdle, kSuccess, kAngry };

// Layout of the guest template in world units, relative to the guest's centre.
constexpr float kBubbleHeight = 1.05f;
constexpr float kOrderTop = 0.62f;
constexpr float kOrderLineStep = 0.42f;
constexpr float kOrderPictureX = -0.3f;
constexpr float kOrderAmountX = 0.22f;
constexpr float kOrderPictureSize = 0.36f;
constexpr float kOrderAmountFontSize = 0.28f;
constexpr float kSpeechFontSize = 0.2f;
constexpr float kMarkOffsetY = -0.45f;
constexpr float kMarkSize = 0.5f;
constexpr float kFaceSize = 1.1f;
// The face sits at 2, pictures at 4 and text one step further at 5, which keeps the words apart
// from the bubble picture they lie on.
constexpr int kFaceSortingOrder = 2;
constexpr int kOverlaySortingOrder = 4;
}  // namespace

// BuildTemplate hides nothing, so the bubble, the lines and the marks are blanked here before the
// card is used.
void GuestCard::Awake() {
    ShowBubble("", false);
    ResetCard();
}

void GuestCard::ResetCard() {
    for (int i = 0; i < kLines; ++i) {
        LineParts& parts = m_foodItems[static_cast<size_t>(i)];
        m_lines[static_cast<size_t>(i)] = {};
        SetLabelText(parts.amount, "0");
        // The picture is cleared as well as hidden, so a reused card does not bring back the last
        // guest's food.
        if (parts.sprite) {
            parts.sprite->picture.clear();
        }
        SetShown(parts.object, false);
    }
    SetMark(m_failImage, m_failShown, false);
    SetMark(m_passImage, m_passShown, false);
    SetMark(m_timeOverImage, m_timeOverShown, false);
    // Without data SpeakFrom returns at once, so a blank card stays silent until its next guest is
    // set.
    m_guestData = nullptr;
    ShowBubble("", false);
}

// The first line is also the moment of greeting, so an order gives one idle line however many food
// lines follow it.
void GuestCard::ConfigureFoodItem1(int amount, const std::string& sprite) {
    SpeakFrom(kIdle);
    ConfigureFoodItem(0, amount, sprite);
}

void GuestCard::ConfigureFoodItem2(int amount, const std::string& sprite) {
    ConfigureFoodItem(1, amount, sprite);
}

void GuestCard::ConfigureFoodItem3(int amount, const std::string& sprite) {
    ConfigureFoodItem(2, amount, sprite);
}

// The index is not checked here, unlike in the getters; it must lie from 0 to kLines - 1. State
// and scene are written together so that LineAmountText and LinePicture agree with what is drawn.
void GuestCard::ConfigureFoodItem(int index, int amount, const std::string& sprite) {
    LineState& line = m_lines[static_cast<size_t>(index)];
    LineParts& parts = m_foodItems[static_cast<size_t>(index)];
    line.shown = true;
    line.amount = std::to_string(amount);
    line.picture = sprite;
    SetShown(parts.object, true);
    SetLabelText(parts.amount, line.amount);
    if (parts.sprite) {
        parts.sprite->picture = sprite;
    }
}

// The bubble closes by itself after kSpeechSeconds, but the mark stays up until ResetCard.
void GuestCard::SuccessServeFeedback() {
    SetMark(m_passImage, m_passShown, true);
    PlaySound("successServe");
    SpeakFrom(kSuccess);
}

void GuestCard::FailServeFeedback() {
    SetMark(m_failImage, m_failShown, true);
    PlaySound("NOGO");
    SpeakFrom(kAngry);
}

void GuestCard::TimeOverServeFeedback() {
    SetMark(m_timeOverImage, m_timeOverShown, true);
    PlaySound("Warning_time");
    SpeakFrom(kAngry);
}

// Lowers the two failure marks and leaves the order lines, the guest data and the bubble alone, so
// the same order stays on the card.
void GuestCard::TutorialResetGuestCardFeedback() {
    SetMark(m_failImage, m_failShown, false);
    SetMark(m_timeOverImage, m_timeOverShown, false);
}

void GuestCard::SetMark(eng::Ref<eng::GameObject>& mark, bool& state, bool shown) {
    state = shown;
    SetShown(mark, shown);
}

void GuestCard::SpeakFrom(int which) {
    if (!m_guestData) {
        return;
    }
    const SharedList<std::string>& lines = which == kIdle      ? m_guestData->IdleDialogue
                                           : which == kSuccess ? m_guestData->SuccessDialogue
                                                               : m_guestData->AngryDialogue;
    // An empty list has no index to draw, so the guest says nothing and the bubble is left as it
    // is.
    if (lines.empty()) {
        return;
    }
    // The upper bound is excluded: three lines give an index from 0 to 2.
    const int index = eng::Random::RangeExclusive(0, static_cast<int>(lines.size()));
    DisplayDialogue(lines[index], kSpeechSeconds);
}

void GuestCard::DisplayDialogue(const std::string& line, float seconds) {
    StartCoroutine(DisplayDialogueCoroutine(line, seconds));
}

// The line is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle across the wait.
eng::Task GuestCard::DisplayDialogueCoroutine(std::string line, float seconds) {
    ShowBubble(line, true);
    co_await eng::WaitSeconds{seconds};
    ShowBubble("", false);
}

void GuestCard::ShowBubble(const std::string& line, bool shown) {
    m_shownLine = line;
    m_bubbleShown = shown;
    SetLabelText(m_dialogue, line);
    SetShown(m_dialogueObject, shown);
}

// The three getters accept any index: outside the lines they give false, "0" and an empty string
// instead of reading past the array.
bool GuestCard::IsLineShown(int index) const {
    return index >= 0 && index < kLines && m_lines[static_cast<size_t>(index)].shown;
}

std::string GuestCard::LineAmountText(int index) const {
    return index >= 0 && index < kLines ? m_lines[static_cast<size_t>(index)].amount : std::string("0");
}

std::string GuestCard::LinePicture(int index) const {
    return index >= 0 && index < kLines ? m_lines[static_cast<size_t>(index)].picture : std::string();
}

// The look is a path prefix, giving "/Waiting" for the face and "/Angry" for the time-over
// picture. All objects are made between BeginBuild and EndBuild, and the root is returned.
eng::GameObject* GuestCard::BuildTemplate(eng::Scene& scene, const std::string& look) {
    scene.BeginBuild();
    eng::GameObject* root = scene.CreateObject("Guest");
    auto* face = root->AddComponent<eng::SpriteRenderer>(look + "/Waiting");
    face->size = {kFaceSize, kFaceSize};
    face->sortingOrder = kFaceSortingOrder;

    auto picture = [&](eng::GameObject* parent, const char* name, const std::string& path, eng::Vec3 at,
                       float size) {
        eng::GameObject* object = scene.CreateObject(name, &parent->transform());
        object->transform().localPosition = at;
        auto* renderer = object->AddComponent<eng::SpriteRenderer>(path);
        renderer->size = {size, size};
        renderer->sortingOrder = kOverlaySortingOrder;
        return object;
    };
    auto text = [&](eng::GameObject* parent, const char* name, eng::Vec3 at, float fontSize) {
        eng::GameObject* object = scene.CreateObject(name, &parent->transform());
        object->transform().localPosition = at;
        auto* label = object->AddComponent<eng::WorldText>();
        label->fontSize = fontSize;
        label->color = eng::Color::Black();
        label->sortingOrder = kOverlaySortingOrder + 1;
        return label;
    };

    auto* card = root->AddComponent<GuestCard>();
    eng::GameObject* bubble = picture(root, "SpeechBubble", "Guests/SpeechBubble", {0, kBubbleHeight, 0}, 1.4f);
    card->m_dialogueObject = bubble;
    card->m_dialogue = text(bubble, "Dialogue", {0, 0.05f, 0}, kSpeechFontSize);
    eng::GameObject* order = picture(root, "OrderBubble", "Guests/OrderBubble", {0.55f, 0.1f, 0}, 0.9f);
    for (int i = 0; i < kLines; ++i) {
        const std::string name = "Line" + std::to_string(i + 1);
        eng::GameObject* line = scene.CreateObject(name, &order->transform());
        // Lines are placed relative to the order bubble, their parent: the first three land at
        // heights 0.20, -0.22 and -0.64.
        line->transform().localPosition = {0, kOrderTop - kOrderLineStep * static_cast<float>(i + 1), 0};
        // The path stays empty here; ConfigureFoodItem sets the picture once the order is known.
        eng::GameObject* food = picture(line, "Food", "", {kOrderPictureX, 0, 0}, kOrderPictureSize);
        LineParts& parts = card->m_foodItems[static_cast<size_t>(i)];
        parts.object = line;
        parts.sprite = food->GetComponent<eng::SpriteRenderer>();
        parts.amount = text(line, "Amount", {kOrderAmountX, 0, 0}, kOrderAmountFontSize);
    }
    card->m_passImage = picture(root, "Pass", "Guests/MarkSuccess", {0, kMarkOffsetY, 0}, kMarkSize);
    card->m_failImage = picture(root, "Fail", "Guests/MarkFail", {0, kMarkOffsetY, 0}, kMarkSize);
    // Same size and centre as the waiting face, in a higher sorting order, so showing it covers
    // that face with the angry one.
    card->m_timeOverImage = picture(root, "TimeOver", look + "/Angry", {0, 0, 0}, kFaceSize);
    scene.EndBuild();
    return root;
}

}  // namespace tob
