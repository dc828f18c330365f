#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

// One board of the boards file. The name keys the stored lines, so a board's codes can be
// changed in the file without losing its lines.
struct BoardSpec {
    std::string name;
    std::string writeCode;
    std::string readCode;
    // A board whose scores come only with the run's replay, which the server plays to check them
    // (the daily kitchen): posts are POST /lb/<writeCode>/add-replay/<name>.
    bool replayChecked = false;
};

// The boards a server answers for, with lookups by code that take the same time whichever
// board (if any) the code belongs to.
class Boards {
public:
    // Parses the JSON text {"boards": [{"name", "writeCode", "readCode"}, ...]}. Throws
    // std::runtime_error naming `where` and the record at fault when a record is incomplete, a
    // name or code holds characters other than letters, digits, '-', '_', '.' and '~', or a
    // name or code appears twice.
    static Boards Parse(const std::string& jsonText, const std::string& where);
    static Boards Load(const std::string& path);

    const std::vector<BoardSpec>& List() const {
        return m_boards;
    }
    std::vector<std::string> Names() const;

    // Index of the board with this write (or read) code.
    std::optional<size_t> ByWriteCode(std::string_view code) const;
    std::optional<size_t> ByReadCode(std::string_view code) const;

private:
    std::vector<BoardSpec> m_boards;
};

}  // namespace board
