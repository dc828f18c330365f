#include "BoardService.h"

#include <iostream>
#include <vector>

#include "Text.h"

namespace board {

namespace {

Reply Refuse(int status, std::string reason) {
    reason += '\n';
    return Reply{status, std::make_shared<const std::string>(std::move(reason)), std::nullopt};
}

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

}  // namespace

BoardService::BoardService(Boards boards, std::unique_ptr<Store> store, std::unique_ptr<RateLimiter> limiter)
    : m_boards(std::move(boards)), m_store(std::move(store)), m_limiter(std::move(limiter)) {
}

Reply BoardService::Handle(std::string_view method, std::string_view target, const std::string& remoteAddress) {
    if (m_limiter && !m_limiter->Allow(remoteAddress, RateLimiter::Clock::now())) {
        return Refuse(429, "too many requests from " + remoteAddress + "; try again in a few seconds");
    }
    if (method != "GET") {
        return Refuse(405, "only GET is served");
    }
    std::string_view path = target.substr(0, target.find('?'));
    if (path == "/lb" || path == "/lb/") {
        return Reply{200, std::make_shared<const std::string>("ok\n"), std::nullopt};
    }
    if (!path.starts_with("/lb/")) {
        return Refuse(404, "not a board address (they start with /lb/)");
    }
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
        if (const std::string problem = NameProblem(*name); !problem.empty()) {
            return Refuse(400, problem);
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
    return Refuse(404, "unknown board address (expected /lb/<code>/pipe or /lb/<code>/add-pipe/<name>/<score>)");
}

}  // namespace board
