/*
 * Keeps and draws what a guest's card shows: up to three order lines, an outcome mark, the face's
 * mood and a speech bubble. Each change is stored in plain fields as well as passed to the visible
 * parts, so the getters answer even when a part is absent. BuildTemplate makes the objects and
 * wires them in. After a reset, the guest's data has to be set before the first order line is
 * configured, because that line starts the idle speech and speech without data is silent. The
 * serve feedback methods then turn the face, show a mark, play a sound and speak.
 */
#include "game/cards/GuestCard.h"

#include "data/GuestData.h"
#include "game/cards/Flinch.h"
#include "game/cards/SpeechBubble.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {
// Selects the dialogue list in SpeakFrom, where a value other than kIdle or kSuccess falls through
// to the angry lines.
enum Speech { kIdle, kSuccess, kAngry };

// Layout of the guest template in world units, relative to the guest's centre (a card is 2.4 by
// 3.0): the face in the upper part, the order as a row in a bubble below it; the guest speaks in
// the strip under the board.
constexpr float kFaceY = 0.4f;
constexpr float kFaceSize = 1.75f;
// The bubble covers y from -1.35 to -0.45: above the card's lower edge at -1.5, and just touching
// the face, which ends at 0.4 - 0.875 = -0.475.
constexpr float kOrderY = -0.9f;
constexpr float kOrderWidth = 2.25f;
constexpr float kOrderHeight = 0.9f;
// With three lines shown, the leftmost food picture reaches -0.6 - 0.13 - 0.22 = -0.95, still
// inside the bubble's half width of 1.125. A larger step or picture uses up that margin.
constexpr float kOrderLineStep = 0.6f;
constexpr float kOrderPictureX = -0.13f;
constexpr float kOrderAmountX = 0.16f;
constexpr float kOrderPictureSize = 0.44f;
constexpr float kOrderAmountFontSize = 0.34f;
constexpr float kMarkX = 0.6f;
constexpr float kMarkY = 0.75f;
constexpr float kMarkSize = 0.6f;
constexpr int kFaceSortingOrder = 2;
constexpr int kOverlaySortingOrder = 4;
constexpr const char* kWaitingFace = "/Waiting";
constexpr const char* kHappyFace = "/Happy";
constexpr const char* kAngryFace = "/Angry";
}  // namespace

void GuestCard::Awake() {
    ShowBubble("", false);
    ResetCard();
}

// Clears the stored lines together with the visible parts so that the two stay in step. It also
// drops the guest's data, so the card stays silent until SetMyGuestData is called again.
void GuestCard::ResetCard() {
    for (int i = 0; i < kLines; ++i) {
        LineParts& parts = m_foodItems[static_cast<size_t>(i)];
        m_lines[static_cast<size_t>(i)] = {};
        SetLabelText(parts.amount, "0");
        if (parts.sprite) {
            parts.sprite->picture.clear();
        }
        SetShown(parts.object, false);
    }
    SetMark(m_failImage, m_failShown, false);
    SetMark(m_passImage, m_passShown, false);
    SetMark(m_timeOverImage, m_timeOverShown, false);
    m_guestData = nullptr;
    ShowBubble("", false);
}

// Speech starts here and not in the shared helper, so an order of several lines makes the guest
// speak once.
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

// Index must be 0 to kLines - 1; it is not checked here. The line's state is written whether or
// not its parts exist. Configuring the same line again replaces its amount and picture.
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
    // Showing one more line moves the ones already shown, so the whole row is laid out again.
    CentreLines();
}

// Places the shown lines in slots counted from the left, whatever their indices. One line sits at
// x = 0, two at -0.3 and 0.3, three at -0.6, 0 and 0.6.
void GuestCard::CentreLines() {
    int shown = 0;
    for (const LineState& line : m_lines) {
        shown += line.shown ? 1 : 0;
    }
    int slot = 0;
    for (int i = 0; i < kLines; ++i) {
        if (!m_lines[static_cast<size_t>(i)].shown) {
            continue;
        }
        if (eng::GameObject* object = m_foodItems[static_cast<size_t>(i)].object.Get()) {
            // The division must be done in float: for two lines (2 - 1) / 2 is 0.5, where integer
            // division would give 0 and push the row off centre.
            const float offset = static_cast<float>(slot) - static_cast<float>(shown - 1) / 2.0f;
            object->transform().localPosition.x = kOrderLineStep * offset;
        }
        // A shown line without an object still takes its slot, so the spacing follows the order
        // and not the parts present.
        ++slot;
    }
}

// The mood is appended to the look's folder, so "Guests/Auntie" with "/Happy" gives
// "Guests/Auntie/Happy". Without a look the picture is left alone, since the mood alone names no
// picture.
void GuestCard::SetFace(const char* mood) {
    if (m_face && !m_look.empty()) {
        m_face->picture = m_look + mood;
    }
}

void GuestCard::SuccessServeFeedback() {
    SetFace(kHappyFace);
    SetMark(m_passImage, m_passShown, true);
    PlaySound("successServe");
    SpeakFrom(kSuccess);
}

void GuestCard::FailServeFeedback() {
    SetFace(kAngryFace);
    if (m_face) {
        Flinch(*m_face);
    }
    SetMark(m_failImage, m_failShown, true);
    PlaySound("NOGO");
    SpeakFrom(kAngry);
}

void GuestCard::TimeOverServeFeedback() {
    SetFace(kAngryFace);
    if (m_face) {
        Flinch(*m_face);
    }
    SetMark(m_timeOverImage, m_timeOverShown, true);
    PlaySound("Warning_time");
    SpeakFrom(kAngry);
}

// Leaves the pass mark as it is, and a guest already served keeps the happy face; otherwise the
// face goes back to waiting.
void GuestCard::TutorialResetGuestCardFeedback() {
    if (!m_passShown) {
        SetFace(kWaitingFace);
    }
    SetMark(m_failImage, m_failShown, false);
    SetMark(m_timeOverImage, m_timeOverShown, false);
}

// The flag is set even when the mark object is absent, so IsPassShown and its siblings report the
// outcome without pictures.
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
    // An empty list has no index to draw, so the guest says nothing.
    if (lines.empty()) {
        return;
    }
    const int index = eng::Random::RangeExclusive(0, static_cast<int>(lines.size()));
    DisplayDialogue(lines[index], kSpeechSeconds);
}

void GuestCard::DisplayDialogue(const std::string& line, float seconds) {
    StartCoroutine(DisplayDialogueCoroutine(line, seconds));
}

// Taking the line by value puts a copy into the coroutine's own frame, so the text does not depend
// on the caller's string.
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

bool GuestCard::IsLineShown(int index) const {
    return index >= 0 && index < kLines && m_lines[static_cast<size_t>(index)].shown;
}

// An index outside 0 to 2 gives "0", the same text as a line that was never configured.
std::string GuestCard::LineAmountText(int index) const {
    return index >= 0 && index < kLines ? m_lines[static_cast<size_t>(index)].amount : std::string("0");
}

std::string GuestCard::LinePicture(int index) const {
    return index >= 0 && index < kLines ? m_lines[static_cast<size_t>(index)].picture : std::string();
}

// The look is the whole picture folder, prefix included, because the mood is added straight to it.
// All objects are made and wired between BeginBuild and EndBuild.
eng::GameObject* GuestCard::BuildTemplate(eng::Scene& scene, const std::string& look) {
    scene.BeginBuild();
    eng::GameObject* root = scene.CreateObject("Guest");

    auto picture = [&](eng::GameObject* parent, const char* name, const std::string& path, eng::Vec3 at, eng::Vec2 size,
                       int order) {
        eng::GameObject* object = kit::WorldChild(scene, parent, name, at);
        kit::AddSprite(*object, path, size, order);
        return object;
    };
    auto text = [&](eng::GameObject* parent, const char* name, eng::Vec3 at, float fontSize, int order) {
        auto* label = kit::WorldChild(scene, parent, name, at)->AddComponent<eng::WorldText>();
        label->fontSize = fontSize;
        label->color = eng::Color::Rgba8(0x4a, 0x2c, 0x1a);
        label->sortingOrder = order;
        return label;
    };

    auto* card = root->AddComponent<GuestCard>();
    card->m_look = look;
    eng::GameObject* face =
        picture(root, "Face", look + kWaitingFace, {0, kFaceY, 0}, {kFaceSize, kFaceSize}, kFaceSortingOrder);
    card->m_face = face->GetComponent<eng::SpriteRenderer>();
    eng::GameObject* order = picture(root, "OrderBubble", "Guests/OrderBubble", {0, kOrderY, 0},
                                     {kOrderWidth, kOrderHeight}, kOverlaySortingOrder);
    for (int i = 0; i < kLines; ++i) {
        const std::string name = "Line" + std::to_string(i + 1);
        // The starting places -0.6, 0 and 0.6 are those CentreLines gives when all three lines are
        // shown.
        eng::GameObject* line = kit::WorldChild(scene, order, name, {kOrderLineStep * static_cast<float>(i - 1), 0, 0});
        // Food gets sorting order 5 and its amount 6, one and two above the bubble's 4. The
        // picture path stays empty until the order is configured.
        eng::GameObject* food = picture(line, "Food", "", {kOrderPictureX, 0, 0},
                                        {kOrderPictureSize, kOrderPictureSize}, kOverlaySortingOrder + 1);
        LineParts& parts = card->m_foodItems[static_cast<size_t>(i)];
        parts.object = line;
        parts.sprite = food->GetComponent<eng::SpriteRenderer>();
        parts.amount = text(line, "Amount", {kOrderAmountX, 0, 0}, kOrderAmountFontSize, kOverlaySortingOrder + 2);
    }
    const eng::Vec2 markSize{kMarkSize, kMarkSize};
    card->m_passImage =
        picture(root, "Pass", "Guests/MarkSuccess", {kMarkX, kMarkY, 0}, markSize, kOverlaySortingOrder);
    card->m_failImage = picture(root, "Fail", "Guests/MarkFail", {kMarkX, kMarkY, 0}, markSize, kOverlaySortingOrder);
    card->m_timeOverImage =
        picture(root, "TimeOver", "Guests/MarkFail", {kMarkX, kMarkY, 0}, markSize, kOverlaySortingOrder);
    eng::GameObject* bubble = nullptr;
    card->m_dialogue = SpeechBubble::Build(scene, *root, bubble);
    card->m_dialogueObject = bubble;
    scene.EndBuild();
    return root;
}

}  // namespace tob
