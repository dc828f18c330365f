/*
 * Builds the request addresses, parses the board text and limits the request rate. A name passes
 * through CleanName and then percent-encoding on its way into an address, and a board text goes
 * through ParseBoardText and then HighestFirst. Malformed numbers become 0 and missing fields keep
 * their defaults, so parsing has no failure result to handle.
 */
#include "screens/LeaderboardProtocol.h"

#include <algorithm>
#include <charconv>

namespace tob::leaderboard {

namespace {

constexpr char kFieldSeparator = '|';
constexpr char kLineSeparator = '\n';

// Takes an unsigned char so that bytes from 0x80 up fall outside each range, and compares explicit
// ranges so that the locale has no say.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

std::string CleanName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c != '/' && c != kFieldSeparator) {
            out.push_back(c);
        }
    }
    return out;
}

std::string EscapeName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : CleanName(name)) {
        // char may be signed, and a negative value would give a negative index into kHex. The
        // UTF-8 bytes C3 A9 come out as "%C3%A9", and a space as "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (Unreserved(byte)) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0f]);
        }
    }
    return out;
}

std::string PostAddress(std::string_view base, std::string_view writeCode, std::string_view name, int32_t score) {
    // The parts are joined without a separator after the base, so it has to end in "/" already.
    std::string out(base);
    out += writeCode;
    out += "/add-pipe/";
    out += EscapeName(name);
    out += "/";
    out += std::to_string(score);
    return out;
}

std::string LoadAddress(std::string_view base, std::string_view readCode) {
    std::string out(base);
    out += readCode;
    out += "/pipe";
    return out;
}

int32_t ReadWholeNumber(std::string_view field) {
    // from_chars takes a minus sign but not a plus sign.
    std::string_view digits = field;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // Without this test "+-5" would lose its plus sign and be read as -5.
        if (!digits.empty() && digits.front() == '-') {
            return 0;
        }
    }
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end) {
        return 0;
    }
    return value;
}

std::vector<BoardLine> ParseBoardText(std::string_view text) {
    std::vector<BoardLine> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(kLineSeparator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        // Moved on before the empty-line test, or an empty line would repeat forever. After the
        // last line it passes text.size() and ends the loop.
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        std::vector<std::string_view> fields;
        size_t from = 0;
        while (true) {
            const size_t bar = line.find(kFieldSeparator, from);
            if (bar == std::string_view::npos) {
                fields.push_back(line.substr(from));
                break;
            }
            fields.push_back(line.substr(from, bar - from));
            from = bar + 1;
        }
        BoardLine parsed;
        // The split yields at least one field even without a "|", so index 0 exists.
        parsed.name = std::string(fields[0]);
        if (fields.size() > 1) {
            parsed.score = ReadWholeNumber(fields[1]);
        }
        if (fields.size() > 2) {
            parsed.seconds = ReadWholeNumber(fields[2]);
        }
        if (fields.size() > 3) {
            parsed.text = std::string(fields[3]);
        }
        if (fields.size() > 4) {
            parsed.date = std::string(fields[4]);
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

std::vector<BoardLine> HighestFirst(std::vector<BoardLine> lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const BoardLine& a, const BoardLine& b) { return a.score > b.score; });
    return lines;
}

bool RateLimit::Allow(double nowSeconds) {
    const double since = nowSeconds - m_previousCheck;
    // Refused checks move the time too, so steady retries stay refused until a gap longer than 2
    // s. Created at 10, checks at 11, 12 and 13 pass with counts 1 to 3, and the one at 14 is
    // refused.
    m_previousCheck = nowSeconds;
    if (since > kWindowSeconds) {
        m_count = 0;
        return true;
    }
    ++m_count;
    return m_count < kRefuseAtCount;
}

}  // namespace tob::leaderboard
