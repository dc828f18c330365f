#pragma once

#include <string>

#include "platform/Object.h"

namespace tob {

// A text label of the screen or a template: any component that shows text (the canvas Text or
// the world-space WorldText). Writing to an absent label does nothing.
using Label = eng::Ref<eng::Component>;

void SetLabelText(const Label& label, const std::string& text);
// The text a label shows now; empty for an absent label.
std::string LabelText(const Label& label);
// Shows or hides an object; nothing for an absent one.
void SetShown(const eng::Ref<eng::GameObject>& object, bool shown);
bool IsShown(const eng::Ref<eng::GameObject>& object);
// Plays a named sound through the engine's sound manager (nothing without an engine).
void PlaySound(const std::string& name);

}  // namespace tob
