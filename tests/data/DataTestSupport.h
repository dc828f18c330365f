#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataSources.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "support/SceneDriver.h"

namespace data_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobberly-data-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = ::mkdtemp(buffer.data());
        m_path = made ? made : "";
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const {
        return m_path;
    }
    std::string File(const std::string& name) const {
        return eng::files::Join(m_path, name);
    }

private:
    std::string m_path;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::optional<std::string> ReadFile(const std::string& path) {
    return eng::files::ReadText(path);
}

// The error and warning lines written while it lives (the echo to the terminal is off).
class LogCapture {
public:
    LogCapture() {
        eng::Log::SetEcho(false);
        eng::Log::TakeRecent();
    }
    ~LogCapture() {
        eng::Log::SetEcho(true);
    }

    // Every line so far, each as "level: text"; kept for later calls.
    const std::vector<std::string>& Lines() {
        for (std::string& line : eng::Log::TakeRecent()) {
            m_lines.push_back(std::move(line));
        }
        return m_lines;
    }
    bool Has(const std::string& exactLine) {
        const auto& lines = Lines();
        return std::find(lines.begin(), lines.end(), exactLine) != lines.end();
    }
    // The first line that holds every one of the parts, or empty.
    std::string Find(const std::vector<std::string>& parts) {
        for (const std::string& line : Lines()) {
            bool all = true;
            for (const std::string& part : parts) {
                all = all && line.find(part) != std::string::npos;
            }
            if (all) {
                return line;
            }
        }
        return "";
    }

private:
    std::vector<std::string> m_lines;
};

// A scene, a data directory with a settings store, and the resources of an assets folder,
// installed as the data layer's sources for the test's lifetime.
class DataWorld {
public:
    explicit DataWorld(const std::string& assetsRoot)
        : resources(assetsRoot), settings(std::make_unique<eng::SettingsStore>(dataDir.File("settings.json"))) {
        Install();
    }
    ~DataWorld() {
        tob::DataSources::Reset();
    }

    std::string ProfilePath() const {
        return dataDir.Path() + "/userData.json";
    }
    // A screen load: every object of the old screen is destroyed, so every service starts afresh.
    void ChangeScreen() {
        driver->scene.DestroyAll(false);
    }

    TempDir dataDir;
    eng::Resources resources;
    std::unique_ptr<eng::SettingsStore> settings;
    std::unique_ptr<testing_support::SceneDriver> driver = std::make_unique<testing_support::SceneDriver>();

private:
    void Install() {
        tob::DataSources sources;
        sources.Assets = &resources;
        sources.Settings = settings.get();
        sources.DataDirectory = dataDir.Path();
        tob::DataSources::Use(sources);
    }
};

inline std::string FixtureAssets(const std::string& name) {
    return std::string(TOBBERLY_TEST_DATA) + "/" + name;
}

}  // namespace data_test
