// The board text the leaderboard service answers with, whatever it holds: parsing never crashes,
// sorting keeps every line and puts the highest score first (ties in text order), and a name on
// its way out is escaped to the bytes an address allows.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "screens/LeaderboardProtocol.h"

namespace {

bool AddressSafe(const std::string& escaped) {
    return std::all_of(escaped.begin(), escaped.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == '~' || c == '%';
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace lb = tob::leaderboard;
    const std::string text = fuzz::AsText(data, size);
    const std::vector<lb::BoardLine> lines = lb::ParseBoardText(text);
    const std::vector<lb::BoardLine> sorted = lb::HighestFirst(lines);
    if (sorted.size() != lines.size()) {
        fuzz::Broken("sorting changed the number of lines");
    }
    std::vector<lb::BoardLine> expected = lines;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const lb::BoardLine& a, const lb::BoardLine& b) { return a.score > b.score; });
    if (sorted != expected) {
        fuzz::Broken("the highest-first order is not by score with ties in text order");
    }
    for (const lb::BoardLine& line : lines) {
        if (line.name.find('\n') != std::string::npos || line.text.find('|') != std::string::npos) {
            fuzz::Broken("a field holds a line or field separator");
        }
    }
    const std::string escaped = lb::EscapeName(text);
    if (!AddressSafe(escaped) || escaped.find("%2F") != std::string::npos || escaped.find("%7C") != std::string::npos) {
        fuzz::Broken("an escaped name holds a byte an address does not allow, or a / or |");
    }
    return 0;
}
