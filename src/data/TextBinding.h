#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tob {

// A text widget as the coin displays see it: its scene object (whose transform is scaled and
// which thrown coins fly to), its text and its colour. It keeps the data layer free of the UI
// module: the screen binds whichever widget it uses. Every call does nothing once the widget's
// object is gone.
struct TextBinding {
    eng::Ref<eng::GameObject> Object;
    std::function<void(const std::string&)> WriteText;
    std::function<eng::Color()> ReadColor;
    std::function<void(eng::Color)> WriteColor;

    // A binding to any widget component with public `text` and `color` fields (the canvas text,
    // the world-space text).
    template <typename Widget>
    static TextBinding For(Widget& widget);

    // Bound and its object live.
    bool IsSet() const {
        return Object && WriteText;
    }
    void SetText(const std::string& text) const {
        if (IsSet()) {
            WriteText(text);
        }
    }
    eng::Color GetColor() const {
        if (Object && ReadColor) {
            return ReadColor();
        }
        return eng::Color::White();
    }
    void SetColor(eng::Color color) const {
        if (Object && WriteColor) {
            WriteColor(color);
        }
    }
};

template <typename Widget>
TextBinding TextBinding::For(Widget& widget) {
    eng::Ref<Widget> ref(&widget);
    TextBinding binding;
    binding.Object = &widget.gameObject();
    binding.WriteText = [ref](const std::string& text) {
        if (ref) {
            ref->text = text;
        }
    };
    binding.ReadColor = [ref]() { return ref ? ref->color : eng::Color::White(); };
    binding.WriteColor = [ref](eng::Color color) {
        if (ref) {
            ref->color = color;
        }
    };
    return binding;
}

}  // namespace tob
