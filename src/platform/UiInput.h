#pragma once

#include <string>

#include "platform/Math.h"

namespace eng {

class Button;
class Component;
class GameObject;
class Input;
class Scene;
class Selectable;

// Frame step 1, right after Input::Sample(): lays the canvases out for the screen, then hands
// every press that began this frame (a touch, or the left mouse button going down) to the widget
// under it: the topmost raycast target there decides, and the first Button, Switch or InputField
// on it or above it in the hierarchy is pressed when it is interactable. A press anywhere else
// unfocuses the focused text field; the focused field then takes this frame's typing, and text
// input is wanted exactly while a field is focused.
void ProcessUiInput(Scene& scene, Input& input, Vec2 screenSize);

// The widget a press at this canvas point would reach (interactable or not), or null: nothing
// with a raycast target is there, or what is there is not part of a widget.
Selectable* FindPressTarget(const Scene& scene, Vec2 canvasPoint);
// The object of the topmost raycast target under the point (what a press there lands on), or null.
GameObject* FindRaycastObject(const Scene& scene, Vec2 canvasPoint);
// Whether a raycast target of the canvas is under the point (world picks should then not fire).
bool IsPointOverUi(const Scene& scene, Vec2 canvasPoint);

// The topmost active, interactable Button (or Switch) on an object of that name: drawn last,
// so a popup's button wins over the screen's under it. Null when there is none.
Button* FindTopmostButton(const Scene& scene, const std::string& objectName);
// The centre of a widget's rect in canvas units (origin bottom-left), rotation included.
Vec2 WidgetCanvasCenter(const Component& widget);

}  // namespace eng
