#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/Log.h"

// Shared pieces of the fuzz targets. A target that finds a broken promise (a round trip that
// changes the data, a file that went missing) calls Broken, which aborts so libFuzzer keeps the
// input.
namespace fuzz {

[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

inline std::string AsText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of this process's own under a memory-backed file system when there is one, so the
// saves' flushes to disk cost little. Removed at exit.
class ScratchDir {
public:
    ScratchDir() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        m_path = (base / ("tobberly-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const {
        return m_path;
    }
    // Empties the folder (damaged copies and temporary files of the last input).
    void Clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_path, ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

private:
    std::string m_path;
};

// The log is only for people; the targets keep it quiet and small.
inline void QuietLog() {
    eng::Log::SetEcho(false);
    eng::Log::Clear();
}

}  // namespace fuzz
