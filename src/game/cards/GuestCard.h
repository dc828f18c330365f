#pragma once

#include <array>
#include <string>

#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "ui/Labels.h"

namespace tob {

struct GuestData;

// The visible object of a guest: the order (up to three food pictures with their unit counts),
// the guest's speech bubble and the marks of how the visit ended. Every part may be absent; what
// it would show is kept all the same, so an order can be read without its pictures.
class GuestCard : public eng::Component {
public:
    static constexpr float kSpeechSeconds = 2.0f;
    static constexpr int kLines = 3;

    // One order line's parts.
    struct LineParts {
        eng::Ref<eng::GameObject> object;
        eng::Ref<eng::SpriteRenderer> sprite;
        Label amount;
    };

    eng::Ref<eng::GameObject> m_dialogueObject;
    Label m_dialogue;
    int m_foodTypeAmount = 0;
    std::array<LineParts, kLines> m_foodItems;
    eng::Ref<eng::GameObject> m_failImage;
    eng::Ref<eng::GameObject> m_passImage;
    eng::Ref<eng::GameObject> m_timeOverImage;
    // The guest's face and its picture folder ("Guests/Auntie"); the face turns happy or angry
    // with the outcome. May be absent.
    eng::Ref<eng::SpriteRenderer> m_face;
    std::string m_look;

    void SetMyGuestData(const GuestData* guestData) {
        m_guestData = guestData;
    }
    const GuestData* MyGuestData() const {
        return m_guestData;
    }

    // Shows order line 1, 2 or 3 with its units and the food picture; line 1 also starts the
    // guest's idle speech.
    void ConfigureFoodItem1(int amount, const std::string& sprite);
    void ConfigureFoodItem2(int amount, const std::string& sprite);
    void ConfigureFoodItem3(int amount, const std::string& sprite);

    void SuccessServeFeedback();
    void FailServeFeedback();
    void TimeOverServeFeedback();
    // Hides the refusal and time-over marks (a lesson resets an expired guest).
    void TutorialResetGuestCardFeedback();
    void ResetCard();

    // A line shown for `seconds`, then the bubble is hidden.
    void DisplayDialogue(const std::string& line, float seconds);

    // What the card shows (index 0 to 2).
    bool IsLineShown(int index) const;
    std::string LineAmountText(int index) const;
    std::string LinePicture(int index) const;
    bool IsPassShown() const {
        return m_passShown;
    }
    bool IsFailShown() const {
        return m_failShown;
    }
    bool IsTimeOverShown() const {
        return m_timeOverShown;
    }
    bool IsBubbleShown() const {
        return m_bubbleShown;
    }
    const std::string& ShownLine() const {
        return m_shownLine;
    }

    // A guest look's template: the picture "Guests/<look>/Waiting" with the bubble, three order
    // lines and the three marks, and a GuestCard wired to them.
    static eng::GameObject* BuildTemplate(eng::Scene& scene, const std::string& look);

protected:
    void Awake() override;

private:
    struct LineState {
        bool shown = false;
        std::string amount = "0";
        std::string picture;
    };

    void ConfigureFoodItem(int index, int amount, const std::string& sprite);
    // Spreads the shown order lines evenly about the bubble's centre.
    void CentreLines();
    void SpeakFrom(int which);
    void SetMark(eng::Ref<eng::GameObject>& mark, bool& state, bool shown);
    void SetFace(const char* mood);
    void ShowBubble(const std::string& line, bool shown);
    eng::Task DisplayDialogueCoroutine(std::string line, float seconds);

    const GuestData* m_guestData = nullptr;
    std::array<LineState, kLines> m_lines;
    bool m_passShown = false;
    bool m_failShown = false;
    bool m_timeOverShown = false;
    bool m_bubbleShown = false;
    std::string m_shownLine;
};

}  // namespace tob
