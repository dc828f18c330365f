/*
 * Turns board files into a list of boards and checks the outcome, first with the real file at
 * TOBBERLY_BOARD_FILE, then with small broken texts. The first test pins names, their order and
 * some codes, because a code lookup answers with the board's position in that order. The second
 * hands each broken text to the parser and expects an exception that tells where the fault is. The
 * tests share no state.
 */
#include <gtest/gtest.h>

#include "Boards.h"

namespace board {
namespace {

TEST(BoardsTest, TheDefaultFileHoldsTheGamesThreeBoardsAndTheDailyOne) {
    const Boards boards = Boards::Load(TOBBERLY_BOARD_FILE);
    EXPECT_EQ(boards.Names(), (std::vector<std::string>{"highestScore", "totalScore", "totalGuests", "daily"}));
    // Only the daily board takes its scores with a replay.
    for (const BoardSpec& board : boards.List()) {
        EXPECT_EQ(board.replayChecked, board.name == "daily") << board.name;
    }
    // totalScore is second in the file, so its write code gives 1; totalGuests is third, so its
    // read code gives 2. Reordering the file changes these numbers.
    EXPECT_EQ(boards.ByWriteCode("tob-ts-w-8b2d47"), 1u);
    EXPECT_EQ(boards.ByReadCode("tob-tg-r-3f6a10"), 2u);
    // Read and write codes are not interchangeable.
    EXPECT_FALSE(boards.ByReadCode("tob-hs-w-5c1e9a"));
    EXPECT_FALSE(boards.ByWriteCode("tob-hs-r-5c1e9a"));
    EXPECT_FALSE(boards.ByWriteCode(""));
}

TEST(BoardsTest, BadFilesNameTheRecordAtFault) {
    // Records are counted from 0, so a clash is reported at the later one, boards[1]. Codes must
    // be unique across boards and across both kinds: "r" may not read one board and write another.
    const struct {
        const char* json;
        const char* messagePart;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"boards": [{"name": "a", "writeCode": "w", "readCode": "r", "replayChecked": 1}]})",
         "boards[0]: \"replayChecked\" must be true or false"},
        {R"({"boards": []})", "non-empty array"},
        {R"([1])", "non-empty array"},
        {R"({"boards": [{"name": "a", "writeCode": "w"}]})", "boards[0]: \"readCode\" is missing"},
        {R"({"boards": [{"name": "a", "writeCode": "w", "readCode": 5}]})",
         "boards[0]: \"readCode\" is missing or not"},
        {R"({"boards": [{"name": "a", "writeCode": "w", "readCode": "r"},
                        {"name": "a", "writeCode": "w2", "readCode": "r2"}]})",
         "boards[1]: the board name \"a\" appears twice"},
        {R"({"boards": [{"name": "a", "writeCode": "w", "readCode": "r"},
                        {"name": "b", "writeCode": "r", "readCode": "r2"}]})",
         "boards[1]: the code \"r\" is used twice"},
        {R"({"boards": [{"name": "a", "writeCode": "same", "readCode": "same"}]})", "used twice"},
        {R"({"boards": [{"name": "a", "writeCode": "w/x", "readCode": "r"}]})", "boards[0]: \"writeCode\" must be"},
        {R"({"boards": [{"name": "a b", "writeCode": "w", "readCode": "r"}]})", "boards[0]: \"name\" must be"},
        {R"({"boards": [{"name": "", "writeCode": "w", "readCode": "r"}]})", "\"name\" must be"},
    };
    for (const auto& c : cases) {
        try {
            Boards::Parse(c.json, "boards.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            // The label passed to Parse must lead the message, ahead of the record.
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("boards.json: ")) << message;
            EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace board
