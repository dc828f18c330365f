#pragma once

#include <optional>
#include <string>
#include <vector>

namespace board {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8090;                   // 0 picks a free port; the chosen one is printed
    std::string storeKind = "sqlite";  // "sqlite" or "redis"
    std::string sqlitePath = "tobberly-board.sqlite3";
    std::string redisHost;
    int redisPort = 6379;
    std::string boardsPath;  // empty: the boards file next to the sources, then next to the executable
    int threads = 64;
    double ratePerSecond = 20;
    double rateBurst = 60;
    bool rateLimitLoopback = false;
    // The game's executable that checks the replays of the replay-checked boards, and its assets.
    std::string replayChecker;
    std::string checkerAssets;
    // Replays checked at once, and posts that may wait for a check to finish.
    int replayChecks = 2;
    int replayQueue = 8;
};

// Parses the command line (without the program name). Returns nothing and sets `error` to a
// message naming the bad argument when it cannot; `help` is set for --help.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error, bool& help);

extern const char* const kUsage;

}  // namespace board
