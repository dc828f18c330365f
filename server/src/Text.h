#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// Board lines never hold more characters than this in their name field.
inline constexpr size_t kMaxNameCharacters = 32;
// A board answers with at most this many lines, highest score first.
inline constexpr size_t kMaxBoardLines = 1000;

// Decodes %XX escapes of one path segment. '+' stays '+': in a path it is not a space.
// Returns nothing when a '%' is not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view segment);

// Why a decoded player name cannot go on a board, or an empty string when it can. A name is
// 1 to 32 characters of valid UTF-8 without control characters, line or paragraph separators,
// '|' (the field separator of the board text) or '/' (the path separator of the requests).
std::string NameProblem(std::string_view name);

// The decimal text of a score: an optional '-' and digits, within the signed 32-bit range.
std::optional<int32_t> ParseScore(std::string_view text);

// "YYYY-MM-DDTHH:MM:SSZ" for a Unix time, in UTC.
std::string IsoUtc(int64_t unixSeconds);
int64_t UnixNow();

// Appends one board line: name|score|seconds|text|date and a line feed. Seconds are always 0
// and the short text is empty: the game records neither.
void AppendBoardLine(std::string& out, std::string_view name, int64_t score, std::string_view date);

// Equality whose time depends only on the length of `given`, not on where the texts differ.
bool ConstantTimeEquals(std::string_view given, std::string_view secret);

}  // namespace board
