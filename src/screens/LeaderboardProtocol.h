#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The client side of the board service's wire format, with no engine in it: addresses of the
// two requests, the board text and the request rate limit. Everything here is a pure function of
// its arguments (times are passed in), so it can be tested and fuzzed on its own.
namespace tob::leaderboard {

// One line of a board text: name|score|seconds|text|date. Missing fields keep these defaults.
struct BoardLine {
    std::string name;
    int32_t score = 0;
    int32_t seconds = 0;
    std::string text;
    std::string date;

    friend bool operator==(const BoardLine&, const BoardLine&) = default;
};

// The name with every "/" and "|" removed (they would split the address or the board line).
std::string CleanName(std::string_view name);
// CleanName, then every byte outside A-Z a-z 0-9 - _ . ~ as %XX (upper-case hex): UTF-8 names
// travel byte for byte.
std::string EscapeName(std::string_view name);

// base + writeCode + "/add-pipe/" + escaped name + "/" + score in decimal.
std::string PostAddress(std::string_view base, std::string_view writeCode, std::string_view name, int32_t score);
// base + readCode + "/pipe".
std::string LoadAddress(std::string_view base, std::string_view readCode);

// A decimal whole number with an optional sign that fits 32 bits; anything else (empty, spaces,
// fractions, too large) reads as 0.
int32_t ReadWholeNumber(std::string_view field);

// Lines split at "\n", empty lines skipped, each split at every "|". Nothing is trimmed: a field
// keeps every character it was sent with.
std::vector<BoardLine> ParseBoardText(std::string_view text);
// Highest score first; equal scores keep their order in the text.
std::vector<BoardLine> HighestFirst(std::vector<BoardLine> lines);

// Requests of one board client: a fourth request within 2 s of the one before each is refused.
// More precisely, each check measures the time since the previous check (since creation for the
// first); up to 2 s it counts one more, and once the count has reached 4 the request is refused;
// after a longer gap the count starts again at 0 and the request goes ahead.
class RateLimit {
public:
    static constexpr double kWindowSeconds = 2.0;
    static constexpr int kRefuseAtCount = 4;

    explicit RateLimit(double createdAtSeconds) : m_previousCheck(createdAtSeconds) {
    }

    // Whether a request at this time may go out (it counts as a check either way).
    bool Allow(double nowSeconds);

private:
    double m_previousCheck;
    int m_count = 0;
};

}  // namespace tob::leaderboard
