#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SharedList.h"

namespace tob {

// Typed reads of one JSON object (a content record, the profile) with the default given at each
// read. A key of the wrong type is never converted: it is a problem, and the field takes its
// default. The one exception is a profile's whole number beyond 32 bits, which is held at the
// nearest end of the range (a note). Integers are whole JSON numbers that fit 32 bits; floats are any JSON number that
// fits a float; texts are JSON strings; lists are arrays whose every entry has the list's type (one bad entry makes the
// whole list a problem). Each problem names the place given at construction and the key.
class JsonRecordReader {
public:
    // Content records must give every key and no other; the profile may lack keys (an older or
    // hand-made file) and may carry keys this version does not know.
    enum class KeyPolicy { EveryKeyRequired, MissingKeysTakeDefaults };

    JsonRecordReader(const nlohmann::json& object, std::string place, KeyPolicy policy = KeyPolicy::EveryKeyRequired);

    void Read(std::string_view key, int& out, int defaultValue);
    void Read(std::string_view key, float& out, float defaultValue);
    void Read(std::string_view key, std::string& out, const std::string& defaultValue);
    void Read(std::string_view key, SharedList<int>& out, const SharedList<int>& defaultValue);
    void Read(std::string_view key, SharedList<float>& out, const SharedList<float>& defaultValue);
    void Read(std::string_view key, SharedList<std::string>& out, const SharedList<std::string>& defaultValue);

    // An array of objects, each read by U::FromJson(JsonRecordReader&) under the same policy.
    // An entry that is not an object is a problem and is left out.
    template <typename U>
    void ReadObjects(std::string_view key, std::vector<U>& out, const std::vector<U>& defaultValue);

    // Reports the keys of the object that no Read asked for (call after the last Read): problems
    // for content, notes for the profile.
    void CheckUnknownKeys();

    // Wrong types, and missing or unknown keys of content records.
    const std::vector<std::string>& Problems() const {
        return m_problems;
    }
    // Missing and unknown keys of a profile: worth a warning, not a failure.
    const std::vector<std::string>& Notes() const {
        return m_notes;
    }

    // "a string", "the number 1.5", "an array": what a JSON value is, for messages.
    static std::string Describe(const nlohmann::json& value);

private:
    // The value at key, or null (a missing key is reported).
    const nlohmann::json* Find(std::string_view key, const std::string& defaultText);
    void WrongType(std::string_view key, const std::string& expected, const nlohmann::json& found,
                   const std::string& defaultText);
    std::string KeyPlace(std::string_view key) const;

    static bool ToInt(const nlohmann::json& value, int& out);
    static bool ToFloat(const nlohmann::json& value, float& out);

    template <typename V, typename Convert>
    void ReadList(std::string_view key, SharedList<V>& out, const SharedList<V>& defaultValue,
                  const std::string& expected, Convert convert);

    const nlohmann::json& m_object;
    std::string m_place;
    KeyPolicy m_policy;
    std::set<std::string, std::less<>> m_asked;
    std::vector<std::string> m_problems;
    std::vector<std::string> m_notes;
};

template <typename V, typename Convert>
void JsonRecordReader::ReadList(std::string_view key, SharedList<V>& out, const SharedList<V>& defaultValue,
                                const std::string& expected, Convert convert) {
    out = defaultValue;
    const std::string defaultText = defaultValue.empty() ? "an empty list" : "the default list";
    const nlohmann::json* value = Find(key, defaultText);
    if (!value) {
        return;
    }
    if (!value->is_array()) {
        WrongType(key, "an array of " + expected, *value, defaultText);
        return;
    }
    std::vector<V> values;
    values.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i) {
        V entry{};
        if (!convert((*value)[i], entry)) {
            m_problems.push_back(KeyPlace(key) + ": entry " + std::to_string(i) + " is " + Describe((*value)[i]) +
                                 ", expected " + expected + "; using " + defaultText);
            return;
        }
        values.push_back(std::move(entry));
    }
    out = SharedList<V>(std::move(values));
}

template <typename U>
void JsonRecordReader::ReadObjects(std::string_view key, std::vector<U>& out, const std::vector<U>& defaultValue) {
    out = defaultValue;
    const std::string defaultText = defaultValue.empty() ? "an empty list" : "the default list";
    const nlohmann::json* value = Find(key, defaultText);
    if (!value) {
        return;
    }
    if (!value->is_array()) {
        WrongType(key, "an array of objects", *value, defaultText);
        return;
    }
    std::vector<U> values;
    for (size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& entry = (*value)[i];
        const std::string entryPlace = KeyPlace(key) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            m_problems.push_back(entryPlace + ": is " + Describe(entry) + ", expected an object; left out");
            continue;
        }
        JsonRecordReader entryReader(entry, entryPlace, m_policy);
        values.push_back(U::FromJson(entryReader));
        entryReader.CheckUnknownKeys();
        m_problems.insert(m_problems.end(), entryReader.Problems().begin(), entryReader.Problems().end());
        m_notes.insert(m_notes.end(), entryReader.Notes().begin(), entryReader.Notes().end());
    }
    out = std::move(values);
}

}  // namespace tob
