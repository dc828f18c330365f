#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "BoardService.h"
#include "SqliteStore.h"
#include "TestSupport.h"

namespace board {
namespace {

constexpr const char* kWrite = "/lb/tob-hs-w-5c1e9a/add-pipe/";
constexpr const char* kRead = "/lb/tob-hs-r-5c1e9a/pipe";

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() {
        Open(nullptr);
    }

    void Open(std::unique_ptr<RateLimiter> limiter) {
        m_service.reset();
        Boards boards = Boards::Load(TOBBERLY_BOARD_FILE);
        auto store = std::make_unique<SqliteStore>(m_dir.File("boards.sqlite3"), boards.Names());
        m_service = std::make_unique<BoardService>(std::move(boards), std::move(store), std::move(limiter));
    }

    Reply Get(const std::string& target, const std::string& from = "127.0.0.1") {
        return m_service->Handle("GET", target, from);
    }
    std::string Board() {
        return *Get(kRead).body;
    }

    test::TempDir m_dir;
    std::unique_ptr<BoardService> m_service;
};

TEST_F(ServiceTest, RefusesBadRequestsWithAReasonAndStoresNothing) {
    const struct {
        std::string target;
        int status;
        std::string reasonPart;
    } cases[] = {
        // Names are judged after decoding, so an escaped separator is caught too.
        {std::string(kWrite) + "a%2Fb/5", 400, "'/'"},
        {std::string(kWrite) + "a%7Cb/5", 400, "'|'"},
        {std::string(kWrite) + "a%0Ab/5", 400, "control"},
        {std::string(kWrite) + "a%00b/5", 400, "control"},
        {std::string(kWrite) + "%FF/5", 400, "UTF-8"},
        {std::string(kWrite) + "%C0%AF/5", 400, "UTF-8"},
        {std::string(kWrite) + "a%2/5", 400, "'%'"},
        {std::string(kWrite) + "/5", 400, "empty"},
        {std::string(kWrite) + std::string(33, 'x') + "/5", 400, "longer than 32"},
        {std::string(kWrite) + "Ann/2147483648", 400, "whole number"},
        {std::string(kWrite) + "Ann/-2147483649", 400, "whole number"},
        {std::string(kWrite) + "Ann/12abc", 400, "whole number"},
        {std::string(kWrite) + "Ann/", 400, "whole number"},
        // Unknown codes, and codes of the wrong kind.
        {"/lb/tob-hs-w-5c1e9b/add-pipe/Ann/5", 404, "write code"},
        {"/lb/tob-hs-r-5c1e9a/add-pipe/Ann/5", 404, "write code"},
        {"/lb/tob-hs-w-5c1e9a/pipe", 404, "read code"},
        {"/lb/tob-hs-r-5c1e9a%/pipe", 404, "read code"},
        {"/lb//pipe", 404, "read code"},
        // Other shapes of address.
        {std::string(kWrite) + "Ann/5/6", 404, "unknown board address"},
        {std::string(kWrite) + "Ann", 404, "unknown board address"},
        {"/lb/tob-hs-r-5c1e9a/pipe/", 404, "unknown board address"},
        {"/lb/tob-hs-r-5c1e9a", 404, "unknown board address"},
        {"/other", 404, "/lb/"},
        {"/", 404, "/lb/"},
    };
    for (const auto& c : cases) {
        const Reply reply = Get(c.target);
        EXPECT_EQ(reply.status, c.status) << c.target;
        EXPECT_NE(reply.body->find(c.reasonPart), std::string::npos) << c.target << " gave " << *reply.body;
        EXPECT_EQ(reply.body->back(), '\n') << c.target;
    }
    EXPECT_EQ(m_service->Handle("POST", std::string(kWrite) + "Ann/5", "127.0.0.1").status, 405);
    EXPECT_EQ(Board(), "");
}

TEST_F(ServiceTest, ConnectivityCheckAnswersOk) {
    for (const char* target : {"/lb/", "/lb", "/lb/?probe=1"}) {
        EXPECT_EQ(Get(target).status, 200) << target;
    }
}

TEST_F(ServiceTest, KeepsEachNamesHighestScoreHighestFirst) {
    EXPECT_EQ(Get(std::string(kWrite) + "Ann/120").status, 200);
    EXPECT_EQ(Get(std::string(kWrite) + "Bob/300").status, 200);
    EXPECT_EQ(Get(std::string(kWrite) + "Cid/-4").status, 200);
    const Reply lower = Get(std::string(kWrite) + "Ann/100");
    ASSERT_EQ(lower.status, 200);
    EXPECT_EQ(Get(std::string(kWrite) + "Cid/0").status, 200);
    // Names are stored decoded and compared exactly: "ann" is another player.
    EXPECT_EQ(Get(std::string(kWrite) + "%C3%A9l%C3%A9a%20x/50").status, 200);
    EXPECT_EQ(Get(std::string(kWrite) + "ann/7").status, 200);

    const std::string board = Board();
    // Every line is name|score|seconds|text|date; the date is that of the best score.
    const std::regex line(R"(([^|\n]+)\|(-?\d+)\|0\|\|\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(board);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        lines.emplace_back(match[1], match[2]);
    }
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{
                         {"Bob", "300"}, {"Ann", "120"}, {"éléa x", "50"}, {"ann", "7"}, {"Cid", "0"}}));
    EXPECT_EQ(board.back(), '\n');
    // A post answers with the board as it stands after the post.
    EXPECT_TRUE(lower.body->starts_with("Bob|300|0||")) << *lower.body;
    EXPECT_NE(lower.body->find("\nAnn|120|0||"), std::string::npos) << *lower.body;
    EXPECT_NE(lower.body->find("\nCid|-4|0||"), std::string::npos) << *lower.body;

    // Other boards are untouched; everything is still there after a reopen.
    EXPECT_EQ(*Get("/lb/tob-ts-r-8b2d47/pipe").body, "");
    Open(nullptr);
    EXPECT_EQ(Board(), board);
}

TEST_F(ServiceTest, BoardTextStopsAtTheThousandHighest) {
    std::vector<std::thread> posters;
    for (int t = 0; t < 8; ++t) {
        posters.emplace_back([this, t] {
            for (int i = t; i < 1050; i += 8) {
                const Reply reply = Get(std::string(kWrite) + "p" + std::to_string(i) + "/" + std::to_string(i));
                ASSERT_EQ(reply.status, 200) << *reply.body;
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    const std::string board = Board();
    EXPECT_EQ(std::count(board.begin(), board.end(), '\n'), 1000);
    EXPECT_TRUE(board.starts_with("p1049|1049|")) << board.substr(0, 40);
    EXPECT_NE(board.find("\np50|50|"), std::string::npos);
    EXPECT_EQ(board.find("\np49|"), std::string::npos);
    // A lower score of a name already on the board changes nothing; one that climbs moves up.
    EXPECT_EQ(*Get(std::string(kWrite) + "p60/1").body, board);
    EXPECT_TRUE(Get(std::string(kWrite) + "p3/5000").body->starts_with("p3|5000|"));
}

TEST_F(ServiceTest, LimitsEachAddress) {
    Open(std::make_unique<RateLimiter>(1, 3, false));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Get(kRead, "192.0.2.1").status, 200);
    }
    const Reply refused = Get(kRead, "192.0.2.1");
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(refused.body->find("too many requests"), std::string::npos);
    EXPECT_EQ(Get(std::string(kWrite) + "Ann/5", "192.0.2.1").status, 429);
    EXPECT_EQ(Get(kRead, "192.0.2.2").status, 200);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Get(kRead, "127.0.0.1").status, 200);
    }
    EXPECT_EQ(Board(), "") << "a refused post stores nothing";
}

TEST(SqliteStoreTest, ASecondStoreOnTheSameFileIsRefused) {
    test::TempDir dir;
    SqliteStore first(dir.File("b.sqlite3"), {"highestScore"});
    try {
        SqliteStore second(dir.File("b.sqlite3"), {"highestScore"});
        ADD_FAILURE() << "a second store opened the same file";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another process"), std::string::npos) << e.what();
    }
}

TEST(SqliteStoreTest, AnUnusablePathIsReportedByName) {
    test::TempDir dir;
    try {
        SqliteStore store(dir.File("missing/dir/b.sqlite3"), {"highestScore"});
        ADD_FAILURE() << "opened a file in a missing directory";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("missing/dir/b.sqlite3"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// The daily board takes a score only with a replay that a checker plays; without one, and by any
// other way, nothing reaches it. (The check itself is tested end to end with the game.)
TEST(DailyBoardServiceTest, ScoresReachTheDailyBoardOnlyThroughTheReplayCheck) {
    test::TempDir dir;
    Boards boards = Boards::Load(TOBBERLY_BOARD_FILE);
    auto store = std::make_unique<SqliteStore>(dir.File("boards.sqlite3"), boards.Names());
    BoardService service(std::move(boards), std::move(store), nullptr);
    const std::string replay = "tobberly-replay 1\ndaily 2026-12-24\nresult points 5 guests 1 coins 0 moves 3\n";
    const struct {
        const char* method;
        const char* target;
        int status;
        const char* reasonPart;
    } cases[] = {
        {"GET", "/lb/tob-dk-w-71c4e2/add-pipe/Ann/99999", 403, "only with its replay"},
        {"GET", "/lb/tob-dk-w-71c4e2/add-replay/Ann", 405, "POST"},
        {"POST", "/lb/tob-dk-w-71c4e2/add-pipe/Ann/5", 405, "only GET"},
        {"POST", "/lb/tob-hs-w-5c1e9a/add-replay/Ann", 404, "replay-checked"},
        {"POST", "/lb/tob-dk-w-71c4e2/add-replay/a%7Cb", 400, "'|'"},
        {"POST", "/lb/tob-dk-w-71c4e2/add-replay/Ann", 503, "checks no replays"},
    };
    for (const auto& c : cases) {
        const Reply reply = service.Handle(c.method, c.target, "127.0.0.1", replay);
        EXPECT_EQ(reply.status, c.status) << c.method << " " << c.target;
        EXPECT_NE(reply.body->find(c.reasonPart), std::string::npos) << *reply.body;
    }
    EXPECT_EQ(*service.Handle("GET", "/lb/tob-dk-r-71c4e2/pipe", "127.0.0.1").body, "");

    // A checker refuses what is not today's run before it starts the game at all.
    ReplayChecker checker("/nonexistent/tobberly", "");
    EXPECT_EQ(checker.Check(replay, "2026-12-30", "2026-12-29").reason,
              "the replay is the run of 2026-12-24, not of today (2026-12-30)");
    EXPECT_EQ(checker.Check(std::string(ReplayChecker::kMaxReplayBytes + 1, 'x'), "", "").status, 413);
    EXPECT_EQ(checker.Check("tobberly-replay 1\nresult points 5\n", "", "").status, 400);
    EXPECT_EQ(checker.Check(replay, "2026-12-24", "2026-12-23").status, 503);  // no such executable
}

// Checks are whole games played through: only `running` of them at once, `waiting` more posts
// wait for a place, and any post beyond those is answered busy at once, with a Retry-After, and
// starts nothing. The stand-in game holds its place until told to finish and fails when it finds
// another one running.
TEST(DailyBoardServiceTest, ChecksBeyondTheLimitsAreAnsweredBusyAndStartNothing) {
    test::TempDir dir;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", &utc);
    const std::string game = dir.File("game.sh");
    std::ofstream(game) << "#!/bin/sh\n"
                        << "mkdir '" << dir.File("running") << "' 2>/dev/null || exit 3\n"
                        << "echo >>'" << dir.File("started") << "'\n"
                        << "while [ ! -e '" << dir.File("finish") << "' ]; do sleep 0.02; done\n"
                        << "rmdir '" << dir.File("running") << "'\n"
                        << "echo 'replay reproduced: points 5, guests 1, coins 0, moves 0, daily '" << today << "\n";
    chmod(game.c_str(), 0755);
    auto checker = std::make_unique<ReplayChecker>(game, "", 30, ReplayCheckLimits{1, 1});
    ReplayChecker& checks = *checker;
    Boards boards = Boards::Load(TOBBERLY_BOARD_FILE);
    auto store = std::make_unique<SqliteStore>(dir.File("boards.sqlite3"), boards.Names());
    BoardService service(std::move(boards), std::move(store), nullptr);
    service.SetReplayChecker(std::move(checker));

    const std::string replay = std::string("tobberly-replay 1\ndaily ") + today + "\nresult points 5 guests 1\n";
    auto post = [&](const std::string& name) {
        return std::async(std::launch::async, [&service, &replay, name] {
            return service.Handle("POST", "/lb/tob-dk-w-71c4e2/add-replay/" + name, "127.0.0.1", replay).status;
        });
    };
    auto waitFor = [](auto condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    };

    std::future<int> first = post("Ann");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dir.File("started")); })) << "the check never started";
    std::future<int> second = post("Bob");
    ASSERT_TRUE(waitFor([&] { return checks.CurrentLoad().waiting == 1; }));

    const Reply busy = service.Handle("POST", "/lb/tob-dk-w-71c4e2/add-replay/Cid", "127.0.0.1", replay);
    EXPECT_EQ(busy.status, 503);
    EXPECT_NE(busy.body->find("busy"), std::string::npos) << *busy.body;
    EXPECT_EQ(busy.retryAfterSeconds, ReplayChecker::kBusyRetryAfterSeconds);
    EXPECT_EQ(checks.CurrentLoad().running, 1);
    EXPECT_EQ(checks.CurrentLoad().waiting, 1);

    std::ofstream(dir.File("finish")) << "";
    EXPECT_EQ(first.get(), 200);
    EXPECT_EQ(second.get(), 200) << "the waiting post is checked once the first is done, never beside it";
    EXPECT_EQ(checks.CurrentLoad().running + checks.CurrentLoad().waiting, 0);
    const std::string daily = *service.Handle("GET", "/lb/tob-dk-r-71c4e2/pipe", "127.0.0.1").body;
    EXPECT_NE(daily.find("Ann|5|"), std::string::npos) << daily;
    EXPECT_NE(daily.find("Bob|5|"), std::string::npos) << daily;
    EXPECT_EQ(daily.find("Cid"), std::string::npos) << daily;
    std::ifstream started(dir.File("started"));
    EXPECT_EQ(std::count(std::istreambuf_iterator<char>(started), {}, '\n'), 2) << "the busy post started a game";
}

// How the game's end reads: 0 takes the score and day the game says it reproduced, and only if
// they are the ones the file claims (a crafted file can hold lines the game reads and the server's
// quick look does not); 1 (not the day's run, or another score) and 2 (a replay it cannot read)
// refuse it; a crash, any other status or a game that does not say what it reproduced is the
// server's trouble, not the player's, and asks the client to try again.
TEST(DailyBoardServiceTest, WhatTheGameSaysItReproducedDecidesTheVerdict) {
    test::TempDir dir;
    const std::string replay = "tobberly-replay 1\ndaily 2026-12-24\nresult points 5 guests 1\n";
    const struct {
        const char* game;
        int status;
    } cases[] = {
        {"echo 'replay reproduced: points 5, guests 1, coins 0, moves 3, daily 2026-12-24'", 200},
        {"echo 'replay reproduced: points 4, guests 1, coins 0, moves 3, daily 2026-12-24'", 422},
        {"echo 'replay reproduced: points 5, guests 1, coins 0, moves 3, daily 2026-11-02'", 422},
        {"echo 'replay reproduced: points 5, guests 1, coins 0, moves 3'", 422},
        {"exit 0", 503},
        {"exit 1", 422},
        {"exit 2", 422},
        {"exit 3", 503},
        {"kill -SEGV $$", 503},
    };
    for (const auto& c : cases) {
        const std::string game = dir.File("game.sh");
        std::ofstream(game) << "#!/bin/sh\necho 'tobberly: what the game says' >&2\n" << c.game << "\n";
        chmod(game.c_str(), 0755);
        ReplayChecker checker(game, "");
        const ReplayChecker::Verdict verdict = checker.Check(replay, "2026-12-24", "2026-12-23");
        EXPECT_EQ(verdict.status, c.status) << c.game << ": " << verdict.reason;
        EXPECT_EQ(verdict.accepted, c.status == 200) << c.game;
        EXPECT_EQ(verdict.points, 5);
    }
}

}  // namespace
}  // namespace board
