/*
 * Turns the boards file into a checked list and finds boards in it by code. Load reads the file
 * and passes its text to Parse, which throws at the first fault, so a caller gets either a
 * complete list or none. The list keeps the order of the file, and a board's position in it is the
 * index that the lookups return.
 */
#include "Boards.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Text.h"

namespace board {

namespace {

constexpr size_t kMaxTokenLength = 64;

// Admits only characters that a URL path carries without escaping. The ranges are spelled out so
// that the locale has no say; 64 characters pass and 65 do not.
bool IsSafeToken(const std::string& text) {
    if (text.empty() || text.size() > kMaxTokenLength) {
        return false;
    }
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != '.' && c != '~') {
            return false;
        }
    }
    return true;
}

// Looks at every board, whatever matched, so the time taken says nothing about the code.
template <typename Field>
std::optional<size_t> FindByCode(const std::vector<BoardSpec>& boards, std::string_view code, Field field) {
    std::optional<size_t> found;
    for (size_t i = 0; i < boards.size(); ++i) {
        // Compared before `found` is looked at: testing `!found` first would skip the comparison
        // once a board had matched, and the time would then depend on the code.
        const bool same = ConstantTimeEquals(code, boards[i].*field);
        if (same && !found) {
            found = i;
        }
    }
    return found;
}

}  // namespace

Boards Boards::Parse(const std::string& jsonText, const std::string& where) {
    // Throws on every call, so the code after a check can rely on what was checked, although no
    // return is written there.
    const auto fail = [&](const std::string& what) { throw std::runtime_error(where + ": " + what); };
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        fail(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("boards") || !root["boards"].is_array() || root["boards"].empty()) {
        fail("expected an object with a non-empty array \"boards\"");
    }
    Boards result;
    std::set<std::string> names;
    std::set<std::string> codes;
    const nlohmann::json& list = root["boards"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string record = "boards[" + std::to_string(i) + "]";
        const nlohmann::json& entry = list[i];
        BoardSpec spec;
        // Ties each JSON key to the member it fills, so all three fields pass the same checks.
        for (const auto& [key, target] : {std::pair{"name", &spec.name}, std::pair{"writeCode", &spec.writeCode},
                                          std::pair{"readCode", &spec.readCode}}) {
            // The order matters: `entry` is const, and the const operator[] of nlohmann::json must
            // not be given a missing key.
            if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
                fail(record + ": \"" + key + "\" is missing or not a string");
            }
            *target = entry[key].get<std::string>();
            if (!IsSafeToken(*target)) {
                fail(record + ": \"" + key + "\" must be 1 to 64 letters, digits, '-', '_', '.' or '~'");
            }
        }
        // Optional, unlike the three strings: without it the board keeps the default of false.
        if (entry.contains("replayChecked")) {
            if (!entry["replayChecked"].is_boolean()) {
                fail(record + ": \"replayChecked\" must be true or false");
            }
            spec.replayChecked = entry["replayChecked"].get<bool>();
        }
        if (!names.insert(spec.name).second) {
            fail(record + ": the board name \"" + spec.name + "\" appears twice");
        }
        // One set holds both kinds of code across all boards, so a read code can never also be a
        // write code, on the same board or another. Whoever is given only a read code therefore
        // cannot post with it.
        for (const std::string* code : {&spec.writeCode, &spec.readCode}) {
            if (!codes.insert(*code).second) {
                fail(record + ": the code \"" + *code + "\" is used twice");
            }
        }
        result.m_boards.push_back(std::move(spec));
    }
    return result;
}

Boards Boards::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot open the boards file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as `where`, so a parse error names the file.
    return Parse(text.str(), path);
}

// In the order of List(), so a board's index fits both.
std::vector<std::string> Boards::Names() const {
    std::vector<std::string> names;
    for (const BoardSpec& spec : m_boards) {
        names.push_back(spec.name);
    }
    return names;
}

std::optional<size_t> Boards::ByWriteCode(std::string_view code) const {
    return FindByCode(m_boards, code, &BoardSpec::writeCode);
}

std::optional<size_t> Boards::ByReadCode(std::string_view code) const {
    return FindByCode(m_boards, code, &BoardSpec::readCode);
}

}  // namespace board
