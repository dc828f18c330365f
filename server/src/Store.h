#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace board {

// The text a board answers with: its lines, highest score first, at most kMaxBoardLines.
using BoardText = std::shared_ptr<const std::string>;

// A store could not do what was asked; nothing it reported as done is undone by this.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the boards live. Boards are numbered as in the list the store was made with. A board
// kept by day (the daily board) has a board of its own for each `day` ("YYYY-MM-DD"); for the
// others `day` is empty. Both calls may come from any number of threads at once.
class Store {
public:
    virtual ~Store() = default;

    // Keeps the higher of the stored score and `score` as the name's one line on the board, and
    // returns the board text once that is durable (committed). Throws StoreError otherwise, in
    // which case the score may or may not have been kept.
    virtual BoardText Post(size_t board, const std::string& day, const std::string& name, int32_t score) = 0;

    // The board text as of the latest durable post. Throws StoreError.
    virtual BoardText Read(size_t board, const std::string& day) = 0;
};

// The name a store keeps one day's board under: the board's own name, or "NAME@DAY" ('@' is in
// no board name, so a day's board never meets another board).
inline std::string StoredBoardName(const std::string& board, const std::string& day) {
    return day.empty() ? board : board + "@" + day;
}

}  // namespace board
