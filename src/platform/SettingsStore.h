#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace eng {

// Small player settings (volumes, flags, counters) as whole numbers and texts, kept in one JSON
// object on disk. Every change is written straight away with an atomic replace, so the file is
// always the last complete state. A key holds one kind of value: reading a text key as a number
// (or the other way round) gives the default rather than a guess.
class SettingsStore {
public:
    // A settings file larger than this is damaged (it is never read into memory).
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // Loads `filePath` if it exists. A damaged file (not JSON, not an object, unreadable, larger
    // than kMaxFileBytes) is moved aside to `<filePath>.damaged` (or .damaged.2, ...), logged, and
    // the store starts empty.
    explicit SettingsStore(std::string filePath);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, std::string defaultValue = "") const;
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Told after every write of the file: whether it reached the disk and, when not, why. The
    // game uses it to tell the player that settings are not being kept. One listener.
    using SaveListener = std::function<void(bool saved, const std::string& error)>;
    void SetSaveListener(SaveListener listener) {
        m_saveListener = std::move(listener);
    }

    // Every key and value, as stored on disk.
    nlohmann::json Snapshot() const;
    const std::string& Path() const {
        return m_path;
    }

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void SetAside(const std::string& reason);
    void Save() const;

    std::string m_path;
    std::map<std::string, Value> m_values;
    SaveListener m_saveListener;
};

}  // namespace eng
