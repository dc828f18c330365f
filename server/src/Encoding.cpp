/*
 * Decides whether a client takes gzip, compresses texts and keeps the recent results for each
 * board. GzipCache::For calls Gzip only when the board's slot does not already hold the given
 * text. Each slot has its own lock, so compressing one board's text does not hold up requests for
 * another.
 */
#include "Encoding.h"

#include <stdexcept>

#include <zlib.h>

namespace board {

namespace {

// Space and tab are the whitespace HTTP allows around list items. The result is a view into the
// same text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// q=0, q=0.0, q=0.000 refuse; anything else admits.
bool RefusedByQuality(std::string_view parameters) {
    size_t at = 0;
    while (at < parameters.size()) {
        size_t end = parameters.find(';', at);
        if (end == std::string_view::npos) {
            end = parameters.size();
        }
        const std::string_view parameter = Trim(parameters.substr(at, end - at));
        if (parameter.size() >= 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=') {
            const std::string_view value = parameter.substr(2);
            // The first q found decides. "0.000" is all zeros and dots and refuses; "0.001" has a
            // 1 and admits, as does an empty value.
            return !value.empty() && value.find_first_not_of("0.") == std::string_view::npos;
        }
        at = end + 1;
    }
    return false;
}

}  // namespace

bool AcceptsGzip(std::string_view acceptEncoding) {
    // Holds what a "*" said until the list ends; an empty header leaves it false. For "*,
    // gzip;q=0" the star sets it to true, then the named gzip returns false.
    bool admitted = false;
    size_t at = 0;
    // `at` may equal the size, after a trailing comma or with an empty header; substr then gives
    // an empty entry, which matches nothing.
    while (at <= acceptEncoding.size()) {
        size_t end = acceptEncoding.find(',', at);
        if (end == std::string_view::npos) {
            end = acceptEncoding.size();
        }
        const std::string_view entry = acceptEncoding.substr(at, end - at);
        const size_t semicolon = entry.find(';');
        const std::string_view coding = Trim(entry.substr(0, semicolon));
        const std::string_view parameters =
            semicolon == std::string_view::npos ? std::string_view() : entry.substr(semicolon + 1);
        if (SameIgnoringCase(coding, "gzip") || SameIgnoringCase(coding, "x-gzip")) {
            // A named gzip decides, whatever a "*" said.
            return !RefusedByQuality(parameters);
        }
        if (coding == "*") {
            admitted = !RefusedByQuality(parameters);
        }
        at = end + 1;
    }
    return admitted;
}

std::string Gzip(std::string_view text) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip header and trailer instead of zlib's.
    // Level 1: on board texts as small as level 6 makes them, at a third of the time.
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip: cannot start zlib");
    }
    // deflateBound gives the largest size the output can reach, so a single deflate call with
    // Z_FINISH has room to end the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    // zlib declares its input pointer non-const by default, but deflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cut to the bytes written while the stream still holds the count. The stream is released
    // before the result is tested, so the throw below does not leak it.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("gzip: zlib did not finish");
    }
    return out;
}

GzipCache::GzipCache(size_t boards) {
    // Slots are held by pointer because a mutex cannot be moved, which a growing vector would
    // require.
    for (size_t i = 0; i < boards; ++i) {
        m_slots.push_back(std::make_unique<Slot>());
    }
}

BoardText GzipCache::For(size_t board, const BoardText& text) {
    // Throws std::out_of_range for an index at or beyond the count given to the constructor.
    Slot& slot = *m_slots.at(board);
    // Compressed under the lock: every request that comes for a new text wants that text, and
    // all but the first take the result instead of compressing it again.
    std::lock_guard lock(slot.mutex);
    // Compares pointers, not characters: an equal text in a new object is compressed again. The
    // slot keeps its source alive, so the address of a cached text cannot be reused by another
    // one.
    for (const auto& [source, packed] : slot.recent) {
        if (source == text) {
            return packed;
        }
    }
    // New entries go to the front and a hit does not move its entry, so the one dropped is the
    // oldest added.
    if (slot.recent.size() == kRecentTexts) {
        slot.recent.pop_back();
    }
    slot.recent.emplace_front(text, std::make_shared<const std::string>(Gzip(*text)));
    // Returns a shared pointer, so the packed text outlives its removal from the slot while a
    // reply still uses it.
    return slot.recent.front().second;
}

}  // namespace board
