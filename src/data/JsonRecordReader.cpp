/*
 * Reads typed fields out of one JSON object and gathers messages instead of throwing on a bad
 * field. Each Read sets the default first, asks Find for the key, and overwrites the default only
 * if the value converts. Find also records each key asked for, which CheckUnknownKeys later
 * compares with the keys present. The policy decides whether missing and unknown keys become
 * problems or notes.
 */
#include "data/JsonRecordReader.h"

#include <cmath>
#include <limits>
#include <utility>

namespace tob {

namespace {

// Goes by the first letter alone, which suits JSON type names: "an object", "an array", "a
// string".
std::string WithArticle(const std::string& word) {
    const bool vowel = !word.empty() && std::string_view("aeiou").find(word.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + word;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

JsonRecordReader::JsonRecordReader(const nlohmann::json& object, std::string place, KeyPolicy policy)
    : m_object(object), m_place(std::move(place)), m_policy(policy) {
}

// Numbers and booleans are shown with their value; other types are only named, so a long text or
// array never floods a message.
std::string JsonRecordReader::Describe(const nlohmann::json& value) {
    if (value.is_number()) {
        return "the number " + value.dump();
    }
    if (value.is_boolean()) {
        return std::string("the value ") + (value.get<bool>() ? "true" : "false");
    }
    return WithArticle(value.type_name());
}

std::string JsonRecordReader::KeyPlace(std::string_view key) const {
    return m_place + ": key \"" + std::string(key) + "\"";
}

const nlohmann::json* JsonRecordReader::Find(std::string_view key, const std::string& defaultText) {
    // Recorded before the lookup and whatever the value's type, so a key that later fails
    // conversion is not reported a second time as unknown.
    m_asked.emplace(key);
    const auto found = m_object.find(key);
    if (found != m_object.end()) {
        return &*found;
    }
    const std::string message = KeyPlace(key) + " is missing; using " + defaultText;
    if (m_policy == KeyPolicy::EveryKeyRequired) {
        m_problems.push_back(message);
    } else {
        m_notes.push_back(message);
    }
    return nullptr;
}

void JsonRecordReader::WrongType(std::string_view key, const std::string& expected, const nlohmann::json& found,
                                 const std::string& defaultText) {
    m_problems.push_back(KeyPlace(key) + ": expected " + expected + ", found " + Describe(found) + "; using " +
                         defaultText);
}

// Writes out only on success. A number written as 1.0 is a floating-point value to the JSON
// library and is refused, even though it is whole.
bool JsonRecordReader::ToInt(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    // Unsigned values are tested in their own type first, because one above the int64_t range
    // would turn negative if read as signed. So 3000000000 is refused here, while -5 takes the
    // signed path below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    const auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool JsonRecordReader::ToFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // The range is tested as a double before narrowing: 1e39 fits a double but not a float, and
    // converting it would be undefined.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

void JsonRecordReader::Read(std::string_view key, int& out, int defaultValue) {
    out = defaultValue;
    const std::string defaultText = std::to_string(defaultValue);
    const nlohmann::json* value = Find(key, defaultText);
    if (!value) {
        return;
    }
    if (ToInt(*value, out)) {
        return;
    }
    // ToInt has already failed, so a whole number that gets here is out of range. In a profile
    // 3000000000 becomes 2147483647 with a note; in a content record it is a problem and the
    // default stands.
    if (m_policy == KeyPolicy::MissingKeysTakeDefaults && value->is_number_integer()) {
        // A profile's counter beyond 32 bits is held at the nearest end rather than losing the
        // whole profile over it.
        const bool negative = !value->is_number_unsigned() && value->get<int64_t>() < 0;
        out = negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        m_notes.push_back(KeyPlace(key) + ": " + Describe(*value) + " does not fit 32 bits; read as " +
                          std::to_string(out));
        return;
    }
    out = defaultValue;
    WrongType(key, "a whole number that fits 32 bits", *value, defaultText);
}

void JsonRecordReader::Read(std::string_view key, float& out, float defaultValue) {
    out = defaultValue;
    // The JSON form keeps the message short: 1.5 prints as "1.5", where std::to_string would give
    // "1.500000".
    const std::string defaultText = nlohmann::json(defaultValue).dump();
    const nlohmann::json* value = Find(key, defaultText);
    if (!value) {
        return;
    }
    if (!ToFloat(*value, out)) {
        out = defaultValue;
        WrongType(key, "a number", *value, defaultText);
    }
}

void JsonRecordReader::Read(std::string_view key, std::string& out, const std::string& defaultValue) {
    out = defaultValue;
    const std::string defaultText = defaultValue.empty() ? "an empty text" : Quoted(defaultValue);
    const nlohmann::json* value = Find(key, defaultText);
    if (!value) {
        return;
    }
    if (!value->is_string()) {
        WrongType(key, "a string", *value, defaultText);
        return;
    }
    out = value->get<std::string>();
}

void JsonRecordReader::Read(std::string_view key, SharedList<int>& out, const SharedList<int>& defaultValue) {
    // Passing ToInt directly means list entries are not held at the ends of the range as a single
    // profile number is; one entry of 3000000000 makes the whole list fall back to its default.
    ReadList(key, out, defaultValue, "whole numbers that fit 32 bits", ToInt);
}

void JsonRecordReader::Read(std::string_view key, SharedList<float>& out, const SharedList<float>& defaultValue) {
    ReadList(key, out, defaultValue, "numbers", ToFloat);
}

void JsonRecordReader::Read(std::string_view key, SharedList<std::string>& out,
                            const SharedList<std::string>& defaultValue) {
    // Follows the same contract as ToInt and ToFloat: false means the entry has the wrong type,
    // and ReadList then reports it and stops.
    ReadList(key, out, defaultValue, "strings", [](const nlohmann::json& value, std::string& entry) {
        if (!value.is_string()) {
            return false;
        }
        entry = value.get<std::string>();
        return true;
    });
}

// Depends on m_asked being complete, so a Read made after this call would have its key reported as
// unknown. Names are compared exactly: if a content record has "luck" where "Luck" is read, Find
// reports "Luck" as missing and this reports "luck" as not a field.
void JsonRecordReader::CheckUnknownKeys() {
    for (const auto& [key, value] : m_object.items()) {
        if (m_asked.count(key) > 0) {
            continue;
        }
        if (m_policy == KeyPolicy::EveryKeyRequired) {
            m_problems.push_back(KeyPlace(key) + " is not a field of this record (field names are case-sensitive)");
        } else {
            m_notes.push_back(KeyPlace(key) + " is not known and was ignored");
        }
    }
}

}  // namespace tob
