#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Boards.h"
#include "RateLimiter.h"
#include "ReplayChecker.h"
#include "Store.h"

namespace board {

struct Reply {
    int status = 200;
    BoardText body;
    // Set when the body is the text of this board.
    std::optional<size_t> board;
    // Above 0: sent as Retry-After (a busy server's 503).
    int retryAfterSeconds = 0;
};

// The requests of the board protocol, independent of the HTTP library:
//   GET /lb/                                    200, the connectivity check
//   GET /lb/<readCode>/pipe                     200, the board text
//   GET /lb/<writeCode>/add-pipe/<name>/<score> 200, the board text after the score is durable
//   POST /lb/<writeCode>/add-replay/<name>      200, the board text after the replay's score is
//                                               durable (boards marked replayChecked only; the
//                                               body is the replay, played to check it)
// Refusals carry a one-line reason: 400 bad name or score, 404 unknown path or code, 405 not a
// GET (or not a POST for add-replay), 413 a replay too large, 422 a replay that is not today's
// run or does not reproduce its score, 429 too many requests from one address, 503 the store
// failed, or as many replays are being checked and waiting as the checker takes (with a
// Retry-After).
class BoardService {
public:
    BoardService(Boards boards, std::unique_ptr<Store> store, std::unique_ptr<RateLimiter> limiter);

    // `target` is the raw request target (still percent-escaped, query included).
    Reply Handle(std::string_view method, std::string_view target, const std::string& remoteAddress,
                 const std::string& body = "");
    // Without a checker the replay-checked boards refuse every post.
    void SetReplayChecker(std::unique_ptr<ReplayChecker> checker) {
        m_checker = std::move(checker);
    }

    const Boards& BoardList() const {
        return m_boards;
    }

private:
    Boards m_boards;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<RateLimiter> m_limiter;
    std::unique_ptr<ReplayChecker> m_checker;
};

}  // namespace board
