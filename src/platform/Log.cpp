/*
 * Formats each line once, optionally echoes it to stderr, and stores it in two bounded buffers
 * held by a single process-wide state. One buffer is drained by TakeRecent, the other keeps
 * history.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {

namespace {

constexpr size_t kMaxKeptLines = 5000;

struct LogState {
    std::mutex mutex;
    std::vector<std::string> recent;
    std::vector<std::string> all;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::string line = std::string(LevelName(level)) + ": " + std::string(text);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // When full, this buffer drops new lines until TakeRecent or Clear empties it.
    if (state.recent.size() < kMaxKeptLines) {
        state.recent.push_back(line);
    }
    if (state.all.size() >= kMaxKeptLines) {
        // Drops the oldest 2500 lines in one go, so the cost of shifting the vector is paid rarely
        // instead of on each write at the limit.
        state.all.erase(state.all.begin(), state.all.begin() + kMaxKeptLines / 2);
    }
    state.all.push_back(std::move(line));
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

std::vector<std::string> Log::TakeRecent() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<std::string> out;
    // The swap empties the buffer without copying strings.
    out.swap(state.recent);
    return out;
}

const std::vector<std::string>& Log::All() {
    return State().all;
}

void Log::SetEcho(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::Clear() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.recent.clear();
    state.all.clear();
}

}  // namespace eng
