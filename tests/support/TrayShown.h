#pragma once

#include <string>
#include <vector>

#include "game/tray/FoodTrayController.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace testing_support {

// What the tray shows now from its pools: the active objects of one template (by the name its
// root carries: "AmountText", "Coin", "Heart", "Fail", "TimeOver", ...) whose text reads `text`
// (any text when empty).
inline std::vector<eng::GameObject*> ShownOnTray(const tob::FoodTrayController& tray, const std::string& name,
                                                 const std::string& text = "") {
    std::vector<eng::GameObject*> found;
    for (eng::Transform* child : tray.transform().Children()) {
        eng::GameObject& object = child->gameObject();
        if (!object.ActiveSelf() || object.name != name) {
            continue;
        }
        eng::Text* label = object.GetComponentInChildren<eng::Text>(true);
        if (text.empty() || (label && label->text == text)) {
            found.push_back(&object);
        }
    }
    return found;
}

}  // namespace testing_support
