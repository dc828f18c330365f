/*
 * Answers one board request at a time: Handle limits the rate, checks the method, splits the path
 * and then follows the one route that fits. Each check that fails returns a refusal at once, so
 * the store is reached only with a known board, an accepted name and a score that was parsed or
 * came from a replay verdict. A StoreError ends here as a 503, with its detail on stderr and only
 * a general reason for the client. Replies that hold a board's text also carry that board's index.
 */
#include "BoardService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <vector>

#include "Text.h"

namespace board {

namespace {

// Leaves the board index empty, so a refusal is not taken for a board's text.
Reply Refuse(int status, std::string reason) {
    reason += '\n';
    return Reply{status, std::make_shared<const std::string>(std::move(reason)), std::nullopt};
}

// Keeps empty parts, so the result has at least one element: "" gives one empty part, and
// "abc/pipe/" gives "abc", "pipe" and "". The views point into the caller's text and must not
// outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

// gmtime_r fills a local struct, so concurrent calls share no buffer. Years count from 1900 and
// months from 0: tm_year 126, tm_mon 0 and tm_mday 5 give "2026-01-05".
std::string UtcDay(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return buffer;
}

}  // namespace

BoardService::BoardService(Boards boards, std::unique_ptr<Store> store, std::unique_ptr<RateLimiter> limiter)
    : m_boards(std::move(boards)), m_store(std::move(store)), m_limiter(std::move(limiter)) {
}

Reply BoardService::Handle(std::string_view method, std::string_view target, const std::string& remoteAddress,
                           const std::string& body) {
    // Comes before every other check, so malformed requests count against the address too. A null
    // limiter means no limit.
    if (m_limiter && !m_limiter->Allow(remoteAddress, RateLimiter::Clock::now())) {
        return Refuse(429, "too many requests from " + remoteAddress + "; try again in a few seconds");
    }
    // Without a '?' find returns npos, and substr then keeps the whole target.
    std::string_view path = target.substr(0, target.find('?'));
    const bool replayPost = path.find("/add-replay/") != std::string_view::npos;
    if (method != (replayPost ? "POST" : "GET")) {
        return Refuse(405, replayPost ? "add-replay takes a POST with the replay" : "only GET is served");
    }
    if (path == "/lb" || path == "/lb/") {
        return Reply{200, std::make_shared<const std::string>("ok\n"), std::nullopt};
    }
    if (!path.starts_with("/lb/")) {
        return Refuse(404, "not a board address (they start with /lb/)");
    }
    // Split before decoding, so an escaped slash (%2F) stays inside its part instead of making a
    // new one. Reading parts[0] needs no check, as SplitPath returns at least one part. A code
    // that cannot be decoded is answered like an unknown one.
    const std::vector<std::string_view> parts = SplitPath(path.substr(4));
    const std::optional<std::string> code = PercentDecode(parts[0]);
    if (parts.size() == 2 && parts[1] == "pipe") {
        const std::optional<size_t> board = code ? m_boards.ByReadCode(*code) : std::nullopt;
        if (!board) {
            return Refuse(404, "unknown board read code");
        }
        try {
            return Reply{200, m_store->Read(*board), *board};
        } catch (const StoreError& e) {
            std::cerr << "tobberly-board: " << (std::string(e.what()) + "\n") << std::flush;
            return Refuse(503, "the board is unavailable; try again later");
        }
    }
    if (parts.size() == 4 && parts[1] == "add-pipe") {
        const std::optional<size_t> board = code ? m_boards.ByWriteCode(*code) : std::nullopt;
        if (!board) {
            return Refuse(404, "unknown board write code");
        }
        const std::optional<std::string> name = PercentDecode(parts[2]);
        if (!name) {
            return Refuse(400, "the name has a '%' not followed by two hex digits");
        }
        // Looks at the decoded name, the same text that goes to the store, so escaping a character
        // does not get it past the rules.
        if (const std::string problem = NameProblem(*name); !problem.empty()) {
            return Refuse(400, problem);
        }
        // Decided before the score is parsed: such a board answers 403 even when the score is
        // malformed.
        if (m_boards.List()[*board].replayChecked) {
            return Refuse(403, "this board takes a score only with its replay: POST /lb/<code>/add-replay/<name>");
        }
        const std::optional<int32_t> score = ParseScore(parts[3]);
        if (!score) {
            return Refuse(400, "the score must be a whole number from -2147483648 to 2147483647");
        }
        try {
            return Reply{200, m_store->Post(*board, *name, *score), *board};
        } catch (const StoreError& e) {
            std::cerr << "tobberly-board: " << (std::string(e.what()) + "\n") << std::flush;
            return Refuse(503, "the score was not saved; try again later");
        }
    }
    if (parts.size() == 3 && parts[1] == "add-replay") {
        const std::optional<size_t> board = code ? m_boards.ByWriteCode(*code) : std::nullopt;
        // A valid code of a board without replay checks gets the same 404 as an unknown code.
        if (!board || !m_boards.List()[*board].replayChecked) {
            return Refuse(404, "unknown write code of a replay-checked board");
        }
        const std::optional<std::string> name = PercentDecode(parts[2]);
        if (!name) {
            return Refuse(400, "the name has a '%' not followed by two hex digits");
        }
        if (const std::string problem = NameProblem(*name); !problem.empty()) {
            return Refuse(400, problem);
        }
        if (!m_checker) {
            return Refuse(503, "this server checks no replays; the daily board is closed");
        }
        const auto now = std::chrono::system_clock::now();
        // Accepts today's and yesterday's date: at 00:10 UTC on 2026-01-05 the checker gets
        // "2026-01-05" and "2026-01-04". Both come from one reading of the clock, so midnight
        // passing between the two calls cannot skew them.
        const ReplayChecker::Verdict verdict =
            m_checker->Check(body, UtcDay(now), UtcDay(now - std::chrono::hours(24)));
        if (!verdict.accepted) {
            // The checker chooses the status. Refuse leaves the retry time at 0, so it is copied
            // separately.
            Reply refusal = Refuse(verdict.status, verdict.reason);
            refusal.retryAfterSeconds = verdict.retryAfterSeconds;
            return refusal;
        }
        try {
            // The points come from the verdict; the request path has no score of its own.
            return Reply{200, m_store->Post(*board, *name, verdict.points), *board};
        } catch (const StoreError& e) {
            std::cerr << "tobberly-board: " << (std::string(e.what()) + "\n") << std::flush;
            return Refuse(503, "the score was not saved; try again later");
        }
    }
    // Also reached when a known route has the wrong number of parts, such as "abc/pipe/" with its
    // empty third part.
    return Refuse(404, "unknown board address (expected /lb/<code>/pipe or /lb/<code>/add-pipe/<name>/<score>)");
}

}  // namespace board
