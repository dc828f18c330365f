/*
 * Serves settings from a map in memory and rewrites the whole file after a change. Load fills the
 * map once, from the constructor: a file that fails as a whole is moved aside, while a single
 * unfit value only loses its key. Setters and deletes change the map first and then call Save,
 * which writes what Snapshot builds and tells the listener. A failed write therefore leaves the
 * new value readable in memory, and the next save writes it again with all the rest.
 */
#include "platform/SettingsStore.h"

#include <limits>
#include <string_view>
#include <utility>

#include "platform/Files.h"
#include "platform/JsonParse.h"
#include "platform/Log.h"

namespace eng {

namespace {

// A number fits a setting only when it is a whole number an int can hold exactly.
bool ToInt(const nlohmann::json& value, int& out) {
    if (value.is_number_integer()) {
        // Unsigned values need their own branch: 18446744073709551615 read as int64_t would turn
        // into -1 and pass the range test.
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
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Range first: converting an out-of-range double to an integer is undefined.
        if (!(number >= static_cast<double>(std::numeric_limits<int>::min()) &&
              number <= static_cast<double>(std::numeric_limits<int>::max()))) {
            return false;
        }
        // The cast drops the fraction, so comparing back finds it: 3.0 gives 3 and is accepted,
        // 2.5 gives 2 and is refused.
        const int whole = static_cast<int>(number);
        if (static_cast<double>(whole) != number) {
            return false;
        }
        out = whole;
        return true;
    }
    return false;
}

// "an array", "a number": JSON type names for messages.
std::string WithArticle(const char* typeName) {
    const std::string name = typeName;
    const bool vowel = !name.empty() && std::string_view("aeiou").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : m_path(std::move(filePath)) {
    Load();
}

void SettingsStore::Load() {
    // No file is the normal first start, so nothing is logged.
    if (!files::Exists(m_path)) {
        return;
    }
    // The size is asked before reading, so an oversized file is not loaded just to be refused.
    // When the size cannot be found, ReadText below decides.
    if (const auto size = files::FileSize(m_path); size && *size > kMaxFileBytes) {
        SetAside(std::to_string(*size) + " bytes, far more than settings ever take (at most " +
                 std::to_string(kMaxFileBytes) + ")");
        return;
    }
    const std::optional<std::string> text = files::ReadText(m_path);
    if (!text) {
        // Unreadable (no permission, a folder in its place): the first save would replace it, so
        // it goes aside like a damaged file.
        SetAside("it cannot be read");
        return;
    }
    nlohmann::json root;
    if (std::string error; !ParseJson(*text, root, error)) {
        SetAside("not valid JSON (" + error + ")");
        return;
    }
    if (!root.is_object()) {
        SetAside("not a JSON object (the file holds " + WithArticle(root.type_name()) + ")");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            m_values[key] = value.get<std::string>();
            continue;
        }
        int number = 0;
        if (ToInt(value, number)) {
            m_values[key] = number;
            continue;
        }
        // Numbers are shown by value ("the number 2.5"), other kinds by type alone ("a boolean",
        // "an array"), which keeps a big nested value out of the log. A skipped key never enters
        // m_values, so the next save leaves it out of the file.
        const std::string what = value.is_number() ? "the number " + value.dump() : WithArticle(value.type_name());
        Log::Warning("settings file " + m_path + ": key \"" + key + "\" skipped, it holds " + what +
                     " (settings are whole numbers or texts)");
    }
}

void SettingsStore::SetAside(const std::string& reason) {
    // Never overwrite an earlier damaged copy: each one may be the only trace of lost settings.
    std::string aside = m_path + ".damaged";
    // The first copy has no number, so counting starts at 2: .damaged, .damaged.2, .damaged.3.
    for (int n = 2; files::Exists(aside); ++n) {
        aside = m_path + ".damaged." + std::to_string(n);
    }
    if (files::Rename(m_path, aside)) {
        Log::Error("settings file " + m_path + " is damaged: " + reason + "; kept as " + aside +
                   ", starting with empty settings");
    } else {
        Log::Error("settings file " + m_path + " is damaged: " + reason + "; could not move it to " + aside +
                   ", starting with empty settings");
    }
}

// The map must already hold the change when this is called. The listener runs last but still
// inside the setter or delete that caused the save, so a listener that changes a setting starts
// another save before this one returns.
void SettingsStore::Save() const {
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // failing the whole file.
    const std::string text = Snapshot().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    const bool saved = files::WriteTextAtomic(m_path, text, &error);
    if (!saved) {
        Log::Error("settings not saved: " + error);
    }
    if (m_saveListener) {
        m_saveListener(saved, error);
    }
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return defaultValue;
    }
    if (const int* value = std::get_if<int>(&found->second)) {
        return *value;
    }
    return defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    const auto found = m_values.find(key);
    // An unchanged value costs no disk write. The variant compares the kind as well, so the text
    // "5" is not equal to the number 5 and gets replaced.
    if (found != m_values.end() && found->second == Value(value)) {
        return;
    }
    m_values[key] = value;
    Save();
}

std::string SettingsStore::GetString(const std::string& key, std::string defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return defaultValue;
    }
    if (const std::string* value = std::get_if<std::string>(&found->second)) {
        return *value;
    }
    return defaultValue;
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    const auto found = m_values.find(key);
    // Value(value) compares a copy, which leaves `value` intact for the move below.
    if (found != m_values.end() && found->second == Value(value)) {
        return;
    }
    m_values[key] = std::move(value);
    Save();
}

bool SettingsStore::HasKey(const std::string& key) const {
    return m_values.count(key) > 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    // erase returns how many entries went, so deleting a missing key does not touch the disk.
    if (m_values.erase(key) > 0) {
        Save();
    }
}

void SettingsStore::DeleteAll() {
    // An empty map is not enough to stop here: the file may still hold keys that Load skipped. It
    // is then overwritten with an empty object, not removed.
    if (m_values.empty() && !files::Exists(m_path)) {
        return;
    }
    m_values.clear();
    Save();
}

nlohmann::json SettingsStore::Snapshot() const {
    // Made an object explicitly because a default json value is null; an empty store would be
    // written as null, which Load refuses as not an object.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        if (const int* number = std::get_if<int>(&value)) {
            out[key] = *number;
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    return out;
}

}  // namespace eng
