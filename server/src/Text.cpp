/*
 * Turns request text into checked values and values into board text. A name is meant to pass
 * PercentDecode first and NameProblem second, since decoding can yield any byte and only the
 * second step checks UTF-8 and the forbidden characters. AppendBoardLine relies on that check,
 * because it writes names without escaping. The functions share no state.
 */
#include "Text.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace board {

namespace {

// Reads one UTF-8 sequence at `at`; returns its code point and advances `at`, or returns -1 for
// a malformed, overlong or surrogate sequence or one beyond U+10FFFF.
int32_t NextCodePoint(std::string_view text, size_t& at) {
    // Plain char may be signed, which would turn bytes from 0x80 up into negative numbers and
    // break the comparisons.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    size_t length = 0;
    int32_t value = 0;
    // The least value that needs this length. C3 A9 gives (3 << 6) | 0x29 = 0xE9 and passes, while
    // C0 AF gives 0x2F, below 0x80, and is refused as an overlong '/'.
    int32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or a lead of 0xF8 and up cannot start a sequence.
        return -1;
    }
    if (at + length > text.size()) {
        return -1;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            return -1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return -1;
    }
    at += length;
    return value;
}

bool IsControlOrBreak(int32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    for (size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != '%') {
            out += segment[i];
            continue;
        }
        // Both digits must lie inside the segment: "%4" fails with 0 + 2 >= 2, "%41" passes with 2
        // < 3.
        if (i + 2 >= segment.size()) {
            return std::nullopt;
        }
        unsigned byte = 0;
        const char* digits = segment.data() + i + 1;
        const auto [end, error] = std::from_chars(digits, digits + 2, byte, 16);
        // from_chars stops quietly at the first non-digit, so "%4g" is caught only by the check on
        // `end`.
        if (error != std::errc() || end != digits + 2) {
            return std::nullopt;
        }
        // Decoded bytes are not scanned again: "%2541" becomes "%41", not "A".
        out += static_cast<char>(byte);
        i += 2;
    }
    return out;
}

std::string NameProblem(std::string_view name) {
    if (name.empty()) {
        return "the name is empty";
    }
    size_t characters = 0;
    size_t at = 0;
    while (at < name.size()) {
        // Remembered because NextCodePoint moves `at`; byte and character positions in the
        // messages count from 1.
        const size_t start = at;
        const int32_t c = NextCodePoint(name, at);
        if (c < 0) {
            return "the name is not valid UTF-8 (byte " + std::to_string(start + 1) + ")";
        }
        ++characters;
        if (IsControlOrBreak(c)) {
            return "the name holds a control character or line break (character " + std::to_string(characters) + ")";
        }
        if (c == '|' || c == '/') {
            return std::string("the name holds '") + static_cast<char>(c) + "' (character " +
                   std::to_string(characters) + ")";
        }
    }
    // Counts code points, not bytes, and comes after the loop, so a bad character is reported
    // before excess length.
    if (characters > kMaxNameCharacters) {
        return "the name is longer than " + std::to_string(kMaxNameCharacters) + " characters";
    }
    return {};
}

std::optional<int32_t> ParseScore(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) {
        return std::nullopt;
    }
    // Refuses "+5", spaces and fractions; leading zeros pass, so "007" is 7.
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    int32_t value = 0;
    // Parses with the sign included, so -2147483648 fits while 2147483648 is out of range and
    // gives nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The fixed width makes text order equal time order for four-digit years, which the store's
// ranking uses to put the earlier of two equal scores first.
std::string IsoUtc(int64_t unixSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void AppendBoardLine(std::string& out, std::string_view name, int64_t score, std::string_view date) {
    out += name;
    out += '|';
    out += std::to_string(score);
    out += "|0||";
    out += date;
    out += '\n';
}

bool ConstantTimeEquals(std::string_view given, std::string_view secret) {
    // Every byte of `given` is compared against something, so the loop's length is the caller's own.
    unsigned difference = given.size() == secret.size() ? 0u : 1u;
    // Differences are gathered with OR and no early exit. The secret repeats when it is shorter:
    // "abab" against "ab" matches byte for byte, yet fails because unequal lengths already set
    // `difference` to 1. The empty case avoids a modulo by zero.
    for (size_t i = 0; i < given.size(); ++i) {
        const unsigned char expected = secret.empty() ? 0 : static_cast<unsigned char>(secret[i % secret.size()]);
        difference |= static_cast<unsigned char>(given[i]) ^ expected;
    }
    return difference == 0;
}

}  // namespace board
