/*
 * Small helpers that let screens work with labels, objects and sounds without testing for absent
 * ones first.
 */
#include "ui/Labels.h"

#include "platform/Engine.h"
#include "platform/RichText.h"

namespace tob {

void SetLabelText(const Label& label, const std::string& text) {
    // The cast gives null both for an absent label and for a component that is not a
    // TextProperties, so one test covers both.
    if (auto* properties = dynamic_cast<eng::TextProperties*>(label.Get())) {
        properties->text = text;
    }
}

std::string LabelText(const Label& label) {
    if (auto* properties = dynamic_cast<eng::TextProperties*>(label.Get())) {
        return properties->text;
    }
    return {};
}

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

bool IsShown(const eng::Ref<eng::GameObject>& object) {
    return object && object->ActiveSelf();
}

void PlaySound(const std::string& name) {
    if (eng::Engine* engine = eng::Engine::TryGet()) {
        engine->sound().Play(name);
    }
}

}  // namespace tob
