#pragma once

#include <string>

#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace tob {

// The box through which the lessons talk: a rich text, a next button, and the background panel
// behind the box that darkens the board while the box explains something else. The panel's fades
// run on the box itself, so a lesson that stops its own sequences leaves a fade running; starting
// a fade does not stop one that runs. Every tutorial screen starts with the next button hidden.
class TutorialDialogueBox : public eng::Component {
public:
    using ButtonPress = void();

    // The panel's opacity at the end of a fade-in and of a fade-out; a finished fade-out also
    // deactivates the panel.
    static constexpr float kFadeInAlpha = 0.859375f;
    static constexpr float kFadeOutAlpha = 0.01f;
    static constexpr float kStartHideSeconds = 0.05f;
    static constexpr const char* kClickSound = "ButtonClick";
    static constexpr const char* kNextButtonName = "NextButton";

    // Raised on each accepted click of the next button; lessons subscribe while they run and
    // unsubscribe before they end (it outlives every screen).
    static eng::Event<> NextButtonPressed;

    // Text colours are at least this contrast ratio (WCAG 2) from the box's panel.
    static constexpr float kReadableContrast = 4.6f;

    eng::Ref<eng::Image> m_bg;
    eng::Ref<eng::Text> m_dialogueText;
    // The darkest colour of the box's own panel behind the text.
    eng::Color m_panelColour = eng::Color::White();
    eng::Ref<eng::GameObject> m_nextButton;
    // While set, clicks on the next button are ignored.
    bool m_isBusy = false;

    bool ButtonBusy() const {
        return m_isBusy;
    }
    void SetButtonBusy(bool busy) {
        m_isBusy = busy;
    }

    // Rich text; "\n" is a line break. Nothing without a text widget. Each coloured run is drawn
    // in a shade of its own hue that reads on the panel (ReadableRuns).
    void SetText(const std::string& text);
    // The rich text with every colour tag's colour made kReadableContrast from `panel`: as it
    // is when it already is, else darkened or lightened (hue and saturation kept) until it is.
    static std::string ReadableRuns(const std::string& text, eng::Color panel);
    // WCAG 2 contrast ratio of two opaque colours.
    static float ContrastRatio(eng::Color a, eng::Color b);
    // The text as a player reads it: the colour tags taken out, line breaks kept.
    std::string ShownText() const;
    void FadeInBG(float time);
    void FadeOutBG(float time);
    // Activates the button and grows it to scale 1 (from 0 after a hide).
    void ShowVisibleNextButton(float time);
    // Deactivates the button at once; it shrinks to scale 0 out of sight.
    void HideVisibleNextButton(float time);
    bool NextButtonShown() const;
    // The next button's click: ignored while busy, else the click sound and NextButtonPressed.
    void ButtonPressed();

protected:
    void Awake() override;

private:
    eng::Task FadeBG(float target, float time, bool deactivateAtEnd);
    void FinishScaleTween();

    eng::TweenHandle m_buttonScale;
};

}  // namespace tob
