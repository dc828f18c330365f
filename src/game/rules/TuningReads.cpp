/*
 * Reads single tuning values out of a JSON section, with one overload for each target type. Each
 * looks the key up with Find, checks the JSON type before converting, and writes to the caller's
 * variable only when the check passes, so a default set beforehand survives.
 */
#include "game/rules/TuningReads.h"

#include "platform/Log.h"

namespace tob::tuning {

namespace {

// The pointer leads into the section itself and is good only while that section lives unchanged. A
// section that is not an object counts as having no keys, so nothing is logged for it.
const nlohmann::json* Find(const nlohmann::json& section, const char* key) {
    if (!section.is_object()) {
        return nullptr;
    }
    auto it = section.find(key);
    return it == section.end() ? nullptr : &*it;
}

void WrongShape(const char* sectionName, const char* key, const char* wanted) {
    eng::Log::Error(std::string("tuning ") + sectionName + ": key \"" + key + "\" should be " + wanted +
                    "; using the default");
}

// The array and size tests come first because the element reads after them rely on both.
bool IsPair(const nlohmann::json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}

}  // namespace

void Read(const nlohmann::json& section, const char* sectionName, const char* key, int& value) {
    const nlohmann::json* v = Find(section, key);
    if (!v) {
        return;
    }
    // A number written as 3.0 is stored as floating point and is refused here, while the float
    // overload accepts a plain 3.
    if (!v->is_number_integer()) {
        WrongShape(sectionName, key, "a whole number");
        return;
    }
    value = v->get<int>();
}

void Read(const nlohmann::json& section, const char* sectionName, const char* key, float& value) {
    const nlohmann::json* v = Find(section, key);
    if (!v) {
        return;
    }
    if (!v->is_number()) {
        WrongShape(sectionName, key, "a number");
        return;
    }
    value = v->get<float>();
}

void Read(const nlohmann::json& section, const char* sectionName, const char* key, bool& value) {
    const nlohmann::json* v = Find(section, key);
    if (!v) {
        return;
    }
    if (!v->is_boolean()) {
        WrongShape(sectionName, key, "true or false");
        return;
    }
    value = v->get<bool>();
}

void Read(const nlohmann::json& section, const char* sectionName, const char* key, IntPair& value) {
    const nlohmann::json* v = Find(section, key);
    if (!v) {
        return;
    }
    // Both halves must be whole before either is written: [1, 2.5] leaves the pair as it was.
    if (!IsPair(*v) || !(*v)[0].is_number_integer() || !(*v)[1].is_number_integer()) {
        WrongShape(sectionName, key, "a pair of whole numbers [x, y]");
        return;
    }
    value = {(*v)[0].get<int>(), (*v)[1].get<int>()};
}

void Read(const nlohmann::json& section, const char* sectionName, const char* key, FloatPair& value) {
    const nlohmann::json* v = Find(section, key);
    if (!v) {
        return;
    }
    if (!IsPair(*v)) {
        WrongShape(sectionName, key, "a pair of numbers [x, y]");
        return;
    }
    value = {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

}  // namespace tob::tuning
