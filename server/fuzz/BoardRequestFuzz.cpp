// The board protocol on any request target: never a crash or an unexpected status, a post is
// taken only with a name that passes the checks, and every board text line keeps its five fields.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BoardService.h"
#include "Text.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

// Keeps the boards in memory, so an input costs no disk write.
class MemoryStore : public board::Store {
public:
    board::BoardText Post(size_t board, const std::string& day, const std::string& name, int32_t score) override {
        if (!board::NameProblem(name).empty()) {
            Broken("a name the checks refuse reached the store: " + name);
        }
        int32_t& kept = m_boards[{board, day}].try_emplace(name, score).first->second;
        kept = std::max(kept, score);
        return Read(board, day);
    }

    board::BoardText Read(size_t board, const std::string& day) override {
        std::multimap<int32_t, const std::string*, std::greater<>> ranked;
        for (const auto& [name, score] : m_boards[{board, day}]) {
            ranked.emplace(score, &name);
        }
        auto text = std::make_shared<std::string>();
        for (const auto& [score, name] : ranked) {
            board::AppendBoardLine(*text, *name, score, "2026-01-01T00:00:00Z");
        }
        return text;
    }

    void Clear() {
        m_boards.clear();
    }

private:
    std::map<std::pair<size_t, std::string>, std::map<std::string, int32_t>> m_boards;
};

void CheckBoardText(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            Broken("a board text does not end with a line feed");
        }
        size_t bars = 0;
        for (size_t i = start; i < end; ++i) {
            bars += text[i] == '|' ? 1 : 0;
        }
        if (bars != 4) {
            Broken("a board line does not have five fields: " + text.substr(start, end - start));
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryStore* store = nullptr;
    static board::BoardService* service = [] {
        auto memory = std::make_unique<MemoryStore>();
        store = memory.get();
        return new board::BoardService(board::Boards::Parse(R"({"boards": [
                {"name": "highestScore", "writeCode": "tob-hs-w-5c1e9a", "readCode": "tob-hs-r-5c1e9a"},
                {"name": "totalScore", "writeCode": "tob-ts-w-8b2d47", "readCode": "tob-ts-r-8b2d47"}]})",
                                                            "fuzz boards"),
                                       std::move(memory), nullptr);
    }();
    store->Clear();
    const std::string target(reinterpret_cast<const char*>(data), size);
    // Each input is a few requests separated by spaces, so a post and the read after it meet.
    size_t start = 0;
    while (start <= target.size()) {
        size_t end = target.find(' ', start);
        if (end == std::string::npos) {
            end = target.size();
        }
        const board::Reply reply =
            service->Handle("GET", std::string_view(target).substr(start, end - start), "127.0.0.1");
        if (!reply.body) {
            Broken("a reply without a body");
        }
        if (reply.status == 200) {
            CheckBoardText(*reply.body == "ok\n" ? std::string() : *reply.body);
        } else if (reply.status != 400 && reply.status != 403 && reply.status != 404 && reply.status != 405) {
            // 403: a bare score for a board that takes scores only with their replay; 405: a GET
            // where only a POST is served (add-replay).
            Broken("unexpected status " + std::to_string(reply.status));
        } else if (reply.body->empty() || reply.body->back() != '\n') {
            Broken("a refusal without a one-line reason");
        }
        start = end + 1;
    }
    return 0;
}
