/*
 * Checks the leaderboard's text formats and its request limit with plain values, without a server,
 * an engine or a clock: the times handed to RateLimit are literal seconds. Names and scores go
 * into addresses, and board text goes through ParseBoardText and then HighestFirst. RateLimit is
 * the one object here that keeps state between calls, so the order of its expectations matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/LeaderboardProtocol.h"

using namespace tob::leaderboard;

namespace {

TEST(LeaderboardProtocolTest, AddressesCarryTheCleanedEscapedNameAndTheDecimalScore) {
    struct Case {
        std::string name;
        int32_t score;
        std::string address;
    };
    // Slashes and pipes are dropped before the rest is escaped, so "a/b|c" becomes "abc" while "%"
    // becomes "%25". A name made of nothing else leaves an empty path segment, hence the double
    // slash in the fourth address.
    const Case cases[] = {
        {"a/b|c", 50, "http://h/lb/W/add-pipe/abc/50"},
        {"Zo\u00eb Ng", -7, "http://h/lb/W/add-pipe/Zo%C3%AB%20Ng/-7"},
        {"100%?#&", 0, "http://h/lb/W/add-pipe/100%25%3F%23%26/0"},
        {"//||", 2147483647, "http://h/lb/W/add-pipe//2147483647"},
        {"Mei-Lin_2.0~", 1, "http://h/lb/W/add-pipe/Mei-Lin_2.0~/1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PostAddress("http://h/lb/", "W", c.name, c.score), c.address) << c.name;
    }
    EXPECT_EQ(LoadAddress("http://h/lb/", "R"), "http://h/lb/R/pipe");
}

// Ann with every field, Bob with a score only, an empty line, Cid with a score that is no number.
TEST(LeaderboardProtocolTest, BoardTextTakesDefaultsForMissingFieldsAndSortsHighestFirst) {
    // The scores read as 120, 300 and 0, so the sorted order is Bob, Ann, Cid; an unreadable score
    // costs Cid the number, not the line.
    const std::string text = "Ann|120|0||\nBob|300\n\nCid|lots|3|hi|2026-01-02";
    const std::vector<BoardLine> lines = HighestFirst(ParseBoardText(text));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (BoardLine{"Bob", 300, 0, "", ""}));
    EXPECT_EQ(lines[1], (BoardLine{"Ann", 120, 0, "", ""}));
    EXPECT_EQ(lines[2], (BoardLine{"Cid", 0, 3, "hi", "2026-01-02"}));

    // Nothing is trimmed: spaces and carriage returns stay in their fields.
    const std::vector<BoardLine> raw = ParseBoardText(" Dot |7\r\n|5|1|a|b|extra\n");
    ASSERT_EQ(raw.size(), 2u);
    EXPECT_EQ(raw[0].name, " Dot ");
    EXPECT_EQ(raw[0].score, 0) << "\"7\\r\" is not a whole number";
    // An empty name still makes a line, and a sixth field is ignored.
    EXPECT_EQ(raw[1], (BoardLine{"", 5, 1, "a", "b"}));
    EXPECT_TRUE(ParseBoardText("").empty());
    EXPECT_TRUE(ParseBoardText("\n\n\n").empty());
}

TEST(LeaderboardProtocolTest, OnlyWholeNumbersThatFit32BitsAreRead) {
    // One past the largest value gives 0; it is neither clamped nor wrapped.
    const std::pair<const char*, int32_t> cases[] = {
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"1.5", 0},
        {" 5", 0},
        {"5 ", 0},
        {"", 0},
        {"-", 0},
        {"+-1", 0},
        {"0x10", 0},
        {"12abc", 0},
    };
    for (const auto& [field, value] : cases) {
        EXPECT_EQ(ReadWholeNumber(field), value) << '"' << field << '"';
    }
}

TEST(LeaderboardProtocolTest, AFourthRequestWithinTwoSecondsIsRefused) {
    RateLimit limit(10.0);
    EXPECT_TRUE(limit.Allow(10.1));
    EXPECT_TRUE(limit.Allow(10.2));
    EXPECT_TRUE(limit.Allow(10.3));
    EXPECT_FALSE(limit.Allow(10.4));
    EXPECT_FALSE(limit.Allow(12.0)) << "1.6 s after the refused one still counts";
    EXPECT_TRUE(limit.Allow(14.5)) << "after more than 2 s the count starts again";
    EXPECT_TRUE(limit.Allow(14.6));
    EXPECT_TRUE(limit.Allow(14.7));
    EXPECT_TRUE(limit.Allow(14.8)) << "the count starts at 0 after a pause, so this is its third";
    EXPECT_FALSE(limit.Allow(14.9));

    // Requests spaced a little over 2 s apart never run into the limit.
    RateLimit spaced(0.0);
    // Each gap is 2.01 s, just past the window.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(spaced.Allow(2.01 * i));
    }
}

}  // namespace
