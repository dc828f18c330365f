#pragma once

#include <string>

#include "platform/Button.h"

namespace eng {

class Input;
class Text;

// A one-line text field. A press focuses it (and unfocuses any other field); while focused it
// takes the text typed each frame (Backspace removes the last character, Return submits and
// unfocuses), and the engine keeps text input on (a phone shows its keyboard) exactly while some
// field is focused. `text` is shown in textComponent (with a blinking caret while focused), the
// placeholder in placeholderComponent while the text is empty; without them set, the children
// named "Text" and "Placeholder" are used. Setting `text` directly shows on the next update. characterLimit counts
// UTF-8 characters (0: none).
class InputField : public Selectable {
public:
    static constexpr float kCaretBlinkSeconds = 0.5f;

    std::string text;
    std::string placeholder;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Text> placeholderComponent;
    Callbacks<const std::string&> onValueChanged;
    Callbacks<const std::string&> onSubmit;

    // Replaces the text (cut to the limit) without raising onValueChanged.
    void SetText(const std::string& value);

    void Press() override;
    bool IsFocused() const {
        return m_focused;
    }
    void Focus();
    void Unfocus();

    // Applies a frame's typing to the field when it is focused (UiInput calls it).
    void HandleTyping(const Input& input);

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    std::string Limited(const std::string& text) const;

    bool m_focused = false;
    float m_caretTime = 0;
};

}  // namespace eng
