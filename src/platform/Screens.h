#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Math.h"

namespace eng {

class Scene;
class Resources;

// The tuning values of one screen (assets/screens/<Name>.json) with typed reads. A missing key
// gives the default the caller names; a key of the wrong type gives the default and an error
// naming the file and the key.
class ScreenTuning {
public:
    ScreenTuning() = default;
    ScreenTuning(std::string file, nlohmann::json values) : m_file(std::move(file)), m_values(std::move(values)) {
    }

    int Int(const std::string& key, int defaultValue) const;
    float Float(const std::string& key, float defaultValue) const;
    std::string String(const std::string& key, const std::string& defaultValue) const;
    bool Bool(const std::string& key, bool defaultValue) const;
    const nlohmann::json& Raw() const {
        return m_values;
    }
    const std::string& File() const {
        return m_file;
    }

private:
    const nlohmann::json* Find(const std::string& key) const;
    void WrongType(const std::string& key, const char* wanted) const;

    std::string m_file;
    nlohmann::json m_values = nlohmann::json::object();
};

// Screens by name. Loading a screen destroys every object of the old one (persistent objects
// aside), so every per-screen service starts fresh, and then runs the new screen's builder.
// A change asked for during a frame happens at its end (frame step 9). A change with a fade
// darkens the screen to the colour over the first half of the time, loads the new screen at the
// darkest point and clears again over the second half; the overlay is not a scene object, so it
// survives the load.
class Screens {
public:
    using Builder = std::function<void(Scene&, const ScreenTuning&)>;

    Screens(Scene& scene, Resources& resources) : m_scene(scene), m_resources(resources) {
    }

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const {
        return m_builders.count(name) > 0;
    }

    // Loads at the end of this frame. An unknown name logs an error and changes nothing.
    void Load(const std::string& name);
    // Loads now (between frames: the script runner's `screen` and tests).
    void LoadNow(const std::string& name);
    void ChangeWithFade(const std::string& name, float seconds, Color color);

    const std::string& Current() const {
        return m_current;
    }
    bool IsFading() const {
        return m_fadeTotal > 0;
    }
    // The overlay's colour now (alpha 0 when no fade runs).
    Color OverlayColor() const;

    ScreenTuning ReadTuning(const std::string& name) const;

    // Frame steps: the fade advances with game time; a pending change is applied.
    void Advance(float deltaSeconds);
    void ApplyPending();
    // Called with the new screen's name after each load (the engine uses it to drop per-screen
    // work such as HTTP callbacks).
    std::function<void(const std::string&)> onLoaded;

private:
    Scene& m_scene;
    Resources& m_resources;
    std::map<std::string, Builder> m_builders;
    std::string m_current;
    std::string m_pending;
    std::string m_fadeTarget;
    float m_fadeTotal = 0;
    float m_fadeTime = 0;
    bool m_fadeLoaded = false;
    Color m_fadeColor = Color::Black();
};

}  // namespace eng
