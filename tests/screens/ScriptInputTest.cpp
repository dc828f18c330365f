/*
 * Feeds the script runner awkward input and checks that it answers in a controlled way. One test
 * only parses lines, looking at which are refused and how the error names them; the other runs
 * dumps after a log message with broken text and parses what was written.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/GameScenario.h"

namespace {

class ScriptInputTest : public testing_support::GameScenario {
protected:
    ScriptInputTest() : GameScenario("tobberly-script-input", 3) {
    }
};

TEST_F(ScriptInputTest, OddLinesAreRefusedWithTheirLineOrSkipped) {
    struct Case {
        std::string line;
        bool refused;
    };
    // The pairs around a limit pin it down: waiting 3600 is accepted and 3601 refused. Form feeds
    // and vertical tabs count as blank space, even in front of a command.
    const Case cases[] = {
        {"\f", false},
        {"\v", false},
        {" \f\v\t", false},
        {"\fframes 1", false},
        {"wait 1e9", true},
        {"wait 3601", true},
        {"frames 3e9", true},
        {"frames 216001", true},
        {"touch 1e300 1e300", true},
        {"click 0 -100001", true},
        {"size 99999 64", true},
        {"size 64 64", false},
        {"wait 3600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.line));
        std::vector<std::string> errors;
        const auto parsed = runner->Parse("frames 1\n" + c.line + "\n", errors);
        EXPECT_EQ(!parsed.has_value(), c.refused);
        if (c.refused) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].rfind("line 2: ", 0), 0u) << errors[0];
        }
    }
}

TEST_F(ScriptInputTest, ADumpAfterALogLineThatIsNotUtf8StillWritesValidJson) {
    Run("screen Menu\n");
    // Neither \xe9 followed by \xff nor \xff itself is valid UTF-8; the dump is expected to hold
    // U+FFFD, the bytes ef bf bd, in their place.
    eng::Log::Error("the profile /tmp/caf\xe9\xff.json could not be used");
    Run("dump after\ndump again\n");
    std::istringstream lines(dump.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // Each dump is one line of JSON, and parse throws on a malformed one, which fails the
        // test.
        const nlohmann::json snapshot = nlohmann::json::parse(line);
        if (snapshot["label"] == "after") {
            EXPECT_NE(snapshot.dump().find("caf\xef\xbf\xbd"), std::string::npos) << "replaced, not dropped";
        }
    }
    EXPECT_EQ(count, 2) << "every dump is written";
}

}  // namespace
