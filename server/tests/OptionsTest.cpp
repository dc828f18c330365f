#include <gtest/gtest.h>

#include "Options.h"

namespace board {
namespace {

// The replay-check limits: their ranges, and room left among the connection threads for every
// other request while daily posts are being checked or waiting.
TEST(OptionsTest, ReplayCheckLimitsAreCheckedAgainstTheirRangesAndTheThreads) {
    const struct {
        std::vector<std::string> arguments;
        const char* errorPart;  // empty: accepted
    } cases[] = {
        {{"--replay-checks", "0"}, "--replay-checks 0: expected a number from 1 to 256"},
        {{"--replay-checks", "3x"}, "expected a number from 1 to 256"},
        {{"--replay-queue", "-1"}, "--replay-queue -1: expected a number from 0 to 4096"},
        {{"--replay-checker", "game", "--threads", "10"}, "(10 together) must be fewer than --threads (10)"},
        {{"--threads", "4"}, ""},  // no checker: nothing waits
        {{"--replay-checker", "game", "--threads", "8", "--replay-checks", "3", "--replay-queue", "4"}, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        bool help = false;
        const std::optional<Options> options = ParseOptions(c.arguments, error, help);
        EXPECT_EQ(options.has_value(), std::string(c.errorPart).empty()) << c.arguments.front() << ": " << error;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    std::string error;
    bool help = false;
    const std::optional<Options> options =
        ParseOptions({"--replay-checker", "game", "--replay-checks", "3", "--replay-queue", "0"}, error, help);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->replayChecks, 3);
    EXPECT_EQ(options->replayQueue, 0);
    EXPECT_EQ(ParseOptions({}, error, help)->replayChecks, 2);
}

}  // namespace
}  // namespace board
