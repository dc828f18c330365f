/*
 * Turns touches and left mouse clicks into presses on canvas widgets, and answers which object or
 * button is at a point. Each lookup builds its own traversal of the canvases and reads it from
 * last drawn to first, so a hit depends on the layout at the moment of the call. ProcessUiInput
 * therefore lays the canvases out first, then handles presses one by one, and only afterwards
 * passes typing on, so a field focused by a press can take the same frame's text.
 */
#include "platform/UiInput.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace eng {

namespace {

// The graphic that catches a press at the point: the last drawn raycast target containing it.
// A graphic on a widget's own object catches presses for it even with raycastTarget off, so a
// button that is only a label still works.
const CanvasDrawItem* TopmostTarget(const CanvasTraversal& traversal, Vec2 canvasPoint) {
    for (auto it = traversal.graphics.rbegin(); it != traversal.graphics.rend(); ++it) {
        const Graphic* graphic = it->graphic;
        if (!it->blocksRaycasts) {
            continue;
        }
        if (!graphic->raycastTarget && !graphic->GetComponent<Selectable>()) {
            continue;
        }
        const RectTransform* rect = graphic->rectTransform();
        if (rect && it->ClipContains(canvasPoint) && rect->ContainsCanvasPoint(canvasPoint)) {
            // Points into the traversal's own list, so the caller must keep the traversal alive
            // while it uses the result.
            return &*it;
        }
    }
    return nullptr;
}

// Climbs from the object through its parents and returns the nearest enabled widget. A disabled
// one is skipped, so the press can reach an enabled widget further up. Interactability is left to
// the caller.
Selectable* WidgetAbove(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        for (Selectable* widget : t->gameObject().GetComponents<Selectable>()) {
            if (widget->Enabled()) {
                return widget;
            }
        }
    }
    return nullptr;
}

}  // namespace

Selectable* FindPressTarget(const Scene& scene, Vec2 canvasPoint) {
    CanvasTraversal traversal = TraverseCanvases(scene);
    const CanvasDrawItem* hit = TopmostTarget(traversal, canvasPoint);
    return hit ? WidgetAbove(hit->graphic->gameObject()) : nullptr;
}

GameObject* FindRaycastObject(const Scene& scene, Vec2 canvasPoint) {
    const CanvasTraversal traversal = TraverseCanvases(scene);
    const CanvasDrawItem* hit = TopmostTarget(traversal, canvasPoint);
    return hit ? &hit->graphic->gameObject() : nullptr;
}

bool IsPointOverUi(const Scene& scene, Vec2 canvasPoint) {
    return TopmostTarget(TraverseCanvases(scene), canvasPoint) != nullptr;
}

void ProcessUiInput(Scene& scene, Input& input, Vec2 screenSize) {
    LayoutCanvases(scene, screenSize);
    const CanvasMetrics& metrics = Canvas::CurrentMetrics();

    std::vector<Vec2> presses;
    for (int i = 0; i < input.TouchCount(); ++i) {
        Touch touch = input.GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            presses.push_back(touch.position);
        }
    }
    if (input.GetMouseButtonDown(0)) {
        presses.push_back(input.MousePosition());
    }

    std::vector<Selectable*> pressed;  // two fingers on one widget in one frame press it once
    for (Vec2 press : presses) {
        Selectable* target = FindPressTarget(scene, ScreenToCanvas(press, metrics));
        // Runs before the press, so the old field has lost focus by the time the target reacts. A
        // target that is not interactable still takes focus away from the other fields.
        for (InputField* field : scene.FindObjectsOfType<InputField>()) {
            if (field->IsFocused() && field != target) {
                field->Unfocus();
            }
        }
        if (target && target->IsInteractable() && std::find(pressed.begin(), pressed.end(), target) == pressed.end()) {
            pressed.push_back(target);
            target->Press();
        }
    }

    bool wanted = false;
    for (InputField* field : scene.FindObjectsOfType<InputField>()) {
        if (field->IsFocused() && field->IsActiveAndEnabled()) {
            field->HandleTyping(input);
            // Focus is read again because handling the typing may have ended it.
            wanted = wanted || field->IsFocused();
        }
    }
    if (input.TextInputWanted() != wanted) {
        input.SetTextInputWanted(wanted);
    }
}

Button* FindTopmostButton(const Scene& scene, const std::string& objectName) {
    CanvasTraversal traversal = TraverseCanvases(scene);
    std::unordered_map<const GameObject*, size_t> order;
    for (size_t i = 0; i < traversal.objects.size(); ++i) {
        // Positions start at 1, leaving 0 for buttons the traversal did not list.
        order[traversal.objects[i]] = i + 1;
    }
    Button* best = nullptr;
    size_t bestOrder = 0;
    for (Button* button : scene.FindObjectsOfType<Button>()) {
        if (button->gameObject().name != objectName || !button->IsInteractable()) {
            continue;
        }
        auto found = order.find(&button->gameObject());
        size_t drawn = found == order.end() ? 0 : found->second;  // off the canvas: below it all
        // The first match is taken even at 0; later ones must be strictly higher, so ties keep the
        // earlier find. Matches at 0, 7 and 3 give the one at 7.
        if (!best || drawn > bestOrder) {
            best = button;
            bestOrder = drawn;
        }
    }
    return best;
}

Vec2 WidgetCanvasCenter(const Component& widget) {
    if (const auto* rect = widget.GetComponent<RectTransform>()) {
        // The rect's middle goes through the transform, so an off-centre pivot is accounted for:
        // corners (0, 0) and (100, 40) give the local point (50, 20).
        return widget.transform().TransformPoint(rect->LocalRect().Center());
    }
    return widget.transform().Position().XY();
}

}  // namespace eng
