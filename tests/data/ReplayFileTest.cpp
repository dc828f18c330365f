// The replay file: what one writes reads back the same, a damaged file is refused with the line
// that is wrong, a newer format is refused by its version, and the store keeps the last twenty
// runs and the best one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/Replay.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempDir.h"

namespace tob {
namespace {

// Builds a finished run that touches each event kind used here: key, tap and swipe carry a board
// row and column, pause and resume do not. Two events share frame 355, so a reader that merged or
// reordered events of one frame would be caught. The last state word has its top bit set, which a
// signed 64-bit read could not hold, and the state must not be all zeros because the parser
// refuses that.
Replay SampleRun(int points) {
    Replay r;
    r.state[0] = 0x0123456789abcdefull;
    r.state[3] = 0xfedcba9876543210ull;
    r.chef = "Pavok";
    r.level = 2;
    r.events = {{181, Replay::Kind::Key, 1, 0},
                {240, Replay::Kind::Pause},
                {300, Replay::Kind::Resume},
                {355, Replay::Kind::Tap, 0, 0},
                {355, Replay::Kind::Swipe, 0, 1}};
    r.result = {points, 7, 14, 3};
    r.finished = true;
    return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    // An empty daily marks a run without one, and it has to come back as empty text rather than
    // make the parse fail.
    for (const std::string daily : {"", "2026-12-24"}) {
        Replay run = SampleRun(95);
        run.daily = daily;
        std::string error;
        const std::optional<Replay> back = ParseReplay(FormatReplay(run), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->events, run.events);
        EXPECT_EQ(back->result, run.result);
        EXPECT_EQ(back->chef, run.chef);
        EXPECT_EQ(back->level, run.level);
        EXPECT_EQ(back->daily, daily);
        // The state is a plain array, which has no comparison by value, so its words are compared
        // one by one.
        EXPECT_TRUE(std::equal(std::begin(run.state), std::end(run.state), std::begin(back->state)));
    }
}

TEST(ReplayFileTest, DamagedFilesAreRefusedAtTheirLine) {
    const std::string good = FormatReplay(SampleRun(95));
    struct Case {
        std::string text;
        std::string wanted;
    };
    const Case cases[] = {
        {"", "line 1: the file is empty"},
        {"hello\n", "line 1: not a replay"},
        {"tobberly-replay 2\n", "line 1: the replay is in format version 2, made by a newer game"},
        {"tobberly-replay x\n", "line 1: the format version x"},
        {"tobberly-replay 1\nchef Pavok\nlevel 0\n", "the file ends without its \"state\" line"},
        {"tobberly-replay 1\nstate 0000000000000000 0000000000000000 0000000000000000 0000000000000000\n",
         "line 2: \"state\" is all zeros"},
        {"tobberly-replay 1\nstate 12 0 0 0\n", "line 2: \"state\" word 1"},
        {good + "12 k 1\n", "line 11: a move (t, k or s) takes the board ROW and COL"},
        {good + "12 z\n", "line 11: unknown input kind \"z\""},
        {good + "-4 k 1 1\n", "line 11: \"-4 k 1 1\" is neither a header line nor an input"},
        {good + "999999999 p\n", "line 11: the frame count runs past"},
        {good + "result points 1 guests 2\n", "line 11: \"result\" takes points N"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, error)) << c.text;
        // The wanted text is only a part of the message, so wording after it can change without
        // breaking a case.
        EXPECT_NE(error.find(c.wanted), std::string::npos) << "got: " << error;
    }
}

TEST(ReplayFileTest, TheStoreKeepsTheLastRunsAndTheBest) {
    const std::string dir = testing_support::TestTempDir("replays");
    ReplayStore store(dir);
    // The best run comes early and must outlive the pruning of its own run file.
    const int points[] = {5, 90, 10, 20, 30, 40, 50, 60, 70, 80, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24};
    std::string last;
    // Of the 23 runs saved, the store drops the oldest three (5, 90 and 10), which leaves 20 as
    // the first of the kept runs.
    for (int p : points) {
        std::string error;
        last = store.Save(SampleRun(p), &error);
        ASSERT_FALSE(last.empty()) << error;
    }
    const std::vector<std::string> runs = store.Runs();
    ASSERT_EQ(runs.size(), static_cast<size_t>(ReplayStore::kKeptRuns));
    // Runs are listed oldest first, so the path the last Save returned stands at the end.
    EXPECT_EQ(runs.back(), last);
    std::string error;
    EXPECT_EQ(LoadReplay(runs.front(), error)->result.points, 20);
    EXPECT_EQ(LoadReplay(store.BestPath(), error)->result.points, 90);

    // A damaged best file is replaced by the next run, not kept for ever.
    ASSERT_TRUE(eng::files::WriteTextAtomic(store.BestPath(), "garbage"));
    // One point would never beat 90; it becomes the best only because an unreadable best file
    // counts as no best at all.
    store.Save(SampleRun(1));
    EXPECT_EQ(LoadReplay(store.BestPath(), error)->result.points, 1);

    // A best run that cannot be written is said, and the run itself is still kept.
    std::filesystem::remove(store.BestPath());
    // The inner folder keeps the directory from being empty, so neither a plain remove nor a file
    // moved onto its path can clear it away.
    std::filesystem::create_directories(std::filesystem::path(store.BestPath()) / "in-the-way");
    eng::Log::SetEcho(false);
    // Takes and drops the lines logged so far, so that the search below sees only what the next
    // Save writes.
    eng::Log::TakeRecent();
    EXPECT_FALSE(store.Save(SampleRun(500), &error).empty()) << error;
    const std::vector<std::string> lines = eng::Log::TakeRecent();
    // The echo setting is shared by the whole process, so it is put back for the tests that
    // follow.
    eng::Log::SetEcho(true);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("the best run's replay was not kept") != std::string::npos &&
               line.find(store.BestPath()) != std::string::npos;
    })) << (lines.empty() ? "nothing logged" : lines.back());
}

TEST(ReplayFileTest, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(LoadReplay("/nonexistent/run.tobreplay", error));
    // The message starts with the path instead of a line number, since there is no text to point
    // into.
    EXPECT_EQ(error, "/nonexistent/run.tobreplay: no such replay file");
}

}  // namespace
}  // namespace tob
