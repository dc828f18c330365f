/*
 * Checks the two halves of sending gzip: reading the client's Accept-Encoding header, and keeping
 * packed board texts so that a text is not compressed again for each request. Packed results are
 * unpacked with zlib and compared with the source text, while reuse is shown by getting the same
 * pointer back.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "Encoding.h"

namespace board {
namespace {

std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    // Window bits of 15 plus 16 make zlib accept only the gzip format, so a bare zlib stream fails
    // here.
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    // Z_FINISH has to reach the end of the stream in one call, so the unpacked text must fit in
    // this 1 MiB.
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

TEST(EncodingTest, AcceptsGzipOnlyWhenTheClientOffersIt) {
    const struct {
        const char* header;
        bool gzip;
    } cases[] = {
        {"deflate, gzip, br, zstd", true},  // what the game's client sends
        {"gzip", true},
        {"GZip", true},
        {"x-gzip", true},
        {" br ,gzip;q=0.5", true},
        {"*", true},
        {"", false},
        {"br", false},
        {"identity", false},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"*;q=0", false},
        {"*, gzip;q=0", false},
        {"gzip;q=0, *", false},
        {"gzipx, xgzip", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcceptsGzip(c.header), c.gzip) << "'" << c.header << "'";
    }
}

TEST(EncodingTest, GzipCacheCompressesEachTextOnce) {
    std::string lines;
    for (int i = 0; i < 200; ++i) {
        lines += "player" + std::to_string(i) + "|" + std::to_string(1000 - i) + "|0||2026-12-23T22:42:00Z\n";
    }
    const BoardText first = std::make_shared<const std::string>(lines);
    // Two slots, for boards 0 and 1.
    GzipCache cache(2);
    const BoardText packed = cache.For(1, first);
    EXPECT_EQ(Gunzip(*packed), lines);
    EXPECT_LT(packed->size(), lines.size() / 3);
    // This compares shared pointers, not contents: an equal text compressed afresh would fail.
    EXPECT_EQ(cache.For(1, first), packed) << "the same text is not compressed again";
    const BoardText second = std::make_shared<const std::string>("Ann|5|0||x\n" + lines);
    EXPECT_EQ(Gunzip(*cache.For(1, second)), *second);
    EXPECT_EQ(cache.For(1, first), packed) << "a text still going out after a newer one is not compressed again";
    EXPECT_EQ(Gunzip(*cache.For(0, first)), lines) << "boards have their own slots";
}

}  // namespace
}  // namespace board
