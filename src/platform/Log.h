#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// The one log of the process. Every line goes to standard error and is also kept in memory, so
// the script runner can put the lines written since the last snapshot into that snapshot.
// Lines are never lost by reading them: TakeRecent hands out and clears only the recent buffer.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines written since the previous call, each as "level: text".
    static std::vector<std::string> TakeRecent();
    // Every line of this process so far (bounded to the newest few thousand).
    static const std::vector<std::string>& All();
    // Whether lines also go to standard error (tests may turn the echo off).
    static void SetEcho(bool echo);
    static void Clear();

    static const char* LevelName(LogLevel level);
};

}  // namespace eng
