/*
 * Changes screens in two steps: Load, or a fade at its halfway point, stores a name in m_pending,
 * and ApplyPending later hands it to LoadNow. LoadNow clears the old objects, reads the screen's
 * JSON into a ScreenTuning and runs its builder. The fade is plain state that Advance moves on and
 * OverlayColor turns into a colour.
 */
#include "platform/Screens.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace eng {

const nlohmann::json* ScreenTuning::Find(const std::string& key) const {
    if (!m_values.is_object()) {
        return nullptr;
    }
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &*it;
}

void ScreenTuning::WrongType(const std::string& key, const char* wanted) const {
    Log::Error(m_file + ": key \"" + key + "\" should be " + wanted + "; using the default");
}

int ScreenTuning::Int(const std::string& key, int defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) {
        return defaultValue;
    }
    // A value written as 3.0 is stored as a float and gives the default here; Float, by contrast,
    // also takes a whole 3.
    if (!v->is_number_integer()) {
        WrongType(key, "a whole number");
        return defaultValue;
    }
    return v->get<int>();
}

float ScreenTuning::Float(const std::string& key, float defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) {
        return defaultValue;
    }
    if (!v->is_number()) {
        WrongType(key, "a number");
        return defaultValue;
    }
    return v->get<float>();
}

std::string ScreenTuning::String(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) {
        return defaultValue;
    }
    if (!v->is_string()) {
        WrongType(key, "a text");
        return defaultValue;
    }
    return v->get<std::string>();
}

bool ScreenTuning::Bool(const std::string& key, bool defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) {
        return defaultValue;
    }
    if (!v->is_boolean()) {
        WrongType(key, "true or false");
        return defaultValue;
    }
    return v->get<bool>();
}

void Screens::Register(const std::string& name, Builder builder) {
    m_builders[name] = std::move(builder);
}

ScreenTuning Screens::ReadTuning(const std::string& name) const {
    std::string file = "screens/" + name + ".json";
    if (!m_resources.Exists(file)) {
        return ScreenTuning(file, nlohmann::json::object());
    }
    // With exceptions off, broken text parses to a discarded value. If no text comes back, an
    // empty object stands in for it without an error.
    auto text = m_resources.ReadText(file);
    nlohmann::json values = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
    if (values.is_discarded() || !values.is_object()) {
        Log::Error(file + ": not a JSON object; the screen uses its defaults");
        values = nlohmann::json::object();
    }
    return ScreenTuning(file, std::move(values));
}

void Screens::Load(const std::string& name) {
    if (!Has(name)) {
        Log::Error("no screen named \"" + name + "\"");
        return;
    }
    m_pending = name;
}

void Screens::LoadNow(const std::string& name) {
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        Log::Error("no screen named \"" + name + "\"");
        return;
    }
    // Cleared first, so a Load made by a callback or the builder stays pending for the next
    // ApplyPending.
    m_pending.clear();
    m_scene.DestroyAll(true);
    m_current = name;
    Log::Info("screen " + name);
    // Runs after the old objects are gone and before the builder, so work the new screen begins is
    // not dropped along with the old.
    if (onLoaded) {
        onLoaded(name);
    }
    ScreenTuning tuning = ReadTuning(name);
    m_scene.BeginBuild();
    it->second(m_scene, tuning);
    m_scene.EndBuild();
}

void Screens::ChangeWithFade(const std::string& name, float seconds, Color color) {
    // Checked here because Advance writes m_pending directly, past the check in Load.
    if (!Has(name)) {
        Log::Error("no screen named \"" + name + "\"");
        return;
    }
    if (seconds <= 0) {
        Load(name);
        return;
    }
    m_fadeTarget = name;
    m_fadeTotal = seconds;
    m_fadeTime = 0;
    m_fadeLoaded = false;
    m_fadeColor = color;
}

Color Screens::OverlayColor() const {
    if (m_fadeTotal <= 0) {
        return m_fadeColor.WithAlpha(0);
    }
    float half = m_fadeTotal / 2;
    // For a 2 second fade, 0.5 s gives 0.5 / 1 = 0.5 and 1.5 s gives 1 - 0.5 / 1 = 0.5; the
    // colour's own alpha then scales the result.
    float alpha = m_fadeTime <= half ? m_fadeTime / half : 1 - (m_fadeTime - half) / half;
    return m_fadeColor.WithAlpha(Clamp01(alpha) * m_fadeColor.a);
}

void Screens::Advance(float deltaSeconds) {
    if (m_fadeTotal <= 0) {
        return;
    }
    m_fadeTime += deltaSeconds;
    // One long step can pass both the middle and the end; this test comes first, so the screen is
    // still requested before the fade is closed.
    if (!m_fadeLoaded && m_fadeTime + 1e-5f >= m_fadeTotal / 2) {
        m_fadeLoaded = true;
        m_pending = m_fadeTarget;
    }
    if (m_fadeTime + 1e-5f >= m_fadeTotal) {
        m_fadeTotal = 0;
        m_fadeTime = 0;
    }
}

void Screens::ApplyPending() {
    if (!m_pending.empty()) {
        // A copy is needed: LoadNow takes a reference and clears m_pending before it uses the name
        // again.
        std::string name = m_pending;
        LoadNow(name);
    }
}

}  // namespace eng
