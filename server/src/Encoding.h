#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Store.h"

namespace board {

// Board texts shorter than this go out as they are: compressing them saves less than it costs.
inline constexpr size_t kCompressFrom = 1024;

// Whether an Accept-Encoding header admits gzip: a "gzip", "x-gzip" or "*" entry whose q is not 0.
bool AcceptsGzip(std::string_view acceptEncoding);

// The gzip stream of `text`. Throws std::runtime_error when zlib fails.
std::string Gzip(std::string_view text);

// The gzip form of each board's latest text, made once per text however many clients ask, so a
// compressed read costs about what a plain one does.
class GzipCache {
public:
    explicit GzipCache(size_t boards);
    BoardText For(size_t board, const BoardText& text);

private:
    // Posts answered after one commit can still be on their way out when the next commit's
    // text arrives, so a few recent texts are kept, not just the newest.
    static constexpr size_t kRecentTexts = 4;
    struct Slot {
        std::mutex mutex;
        std::deque<std::pair<BoardText, BoardText>> recent;  // text, its gzip form; newest first
    };
    std::vector<std::unique_ptr<Slot>> m_slots;
};

}  // namespace board
