/*
 * Edits a line of text from per-frame input and mirrors it into the label and placeholder. Focus
 * decides whether HandleTyping does anything, and Refresh is the one place that writes to the two
 * Text components.
 */
#include "platform/InputField.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/RichText.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace eng {

// Counts whole UTF-8 characters, not bytes: with a limit of 2, "aéb" is cut after 3 bytes to "aé".
std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0) {
        return value;
    }
    size_t count = 0;
    size_t i = 0;
    while (i < value.size() && count < static_cast<size_t>(characterLimit)) {
        // The min keeps a sequence cut short at the end of the string from pushing i past it.
        i += std::min(Utf8SequenceLength(static_cast<unsigned char>(value[i])), value.size() - i);
        ++count;
    }
    return value.substr(0, i);
}

void InputField::SetText(const std::string& value) {
    text = Limited(value);
    Refresh();
}

void InputField::Press() {
    if (IsInteractable()) {
        Focus();
    }
}

void InputField::Focus() {
    if (m_focused) {
        return;
    }
    // The other fields let go first, so one field at a time receives typing.
    for (InputField* other : scene().FindObjectsOfType<InputField>()) {
        if (other != this) {
            other->Unfocus();
        }
    }
    m_focused = true;
    m_caretTime = 0;
    Refresh();
}

void InputField::Unfocus() {
    if (!m_focused) {
        return;
    }
    m_focused = false;
    Refresh();
}

void InputField::HandleTyping(const Input& input) {
    if (!m_focused) {
        return;
    }
    // Compared after all edits: Backspace plus "b" on "ab" gives "ab" again and raises no change.
    std::string before = text;
    if (input.GetKeyDown(Key::Backspace)) {
        text = Utf8DropLast(text);
    }
    std::string typed;
    for (char c : input.TypedText()) {
        // Control characters never become part of a name.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            typed += c;
        }
    }
    if (!typed.empty()) {
        text = Limited(text + typed);
    }
    if (text != before) {
        m_caretTime = 0;
        Refresh();
        onValueChanged.Invoke(text);
    }
    if (input.GetKeyDown(Key::Return)) {
        // Focus is dropped before the callback, so a handler may focus a field again without it
        // being undone.
        Unfocus();
        onSubmit.Invoke(text);
    }
}

void InputField::Awake() {
    if (!textComponent) {
        if (GameObject* child = gameObject().Find("Text")) {
            textComponent = child->GetComponent<Text>();
        }
    }
    if (!placeholderComponent) {
        if (GameObject* child = gameObject().Find("Placeholder")) {
            placeholderComponent = child->GetComponent<Text>();
        }
    }
    Refresh();
}

void InputField::OnDisable() {
    Unfocus();
}

void InputField::Update() {
    if (m_focused) {
        m_caretTime += scene().DeltaTime();
    }
    // Cheap when nothing changed: the label's texture is only rendered again for a new text.
    Refresh();
}

void InputField::Refresh() {
    // Even half-second slots show the caret: 0.7 s is slot 1 (off), 1.2 s is slot 2 (on).
    bool caretOn = m_focused && static_cast<int>(m_caretTime / kCaretBlinkSeconds) % 2 == 0;
    if (Text* shown = textComponent.Get()) {
        shown->richText = false;  // what the player typed is shown as typed
        shown->text = text + (caretOn ? "|" : "");
    }
    if (Text* hint = placeholderComponent.Get()) {
        hint->text = placeholder;
        hint->gameObject().SetActive(text.empty());
    }
}

}  // namespace eng
