// The real executable over HTTP on loopback, with each store.

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace board {
namespace {

using test::Get;

constexpr const char* kWrite = "/lb/tob-ts-w-8b2d47/add-pipe/";
constexpr const char* kRead = "/lb/tob-ts-r-8b2d47/pipe";

// Reads board lines of the form name|score|... into a map, which drops their order, so tests that
// care about order look at the text itself. For "Bob|300|0||" the first bar is at 3 and the next
// at 7, so the score is the 7 - 3 - 1 = 3 characters from 4. A line without a bar is stored under
// itself, so an error text shows up as an odd entry.
std::map<std::string, std::string> ScoresByName(const std::string& board) {
    std::map<std::string, std::string> scores;
    std::istringstream in(board);
    for (std::string line; std::getline(in, line);) {
        const size_t bar = line.find('|');
        scores[line.substr(0, bar)] = line.substr(bar + 1, line.find('|', bar + 1) - bar - 1);
    }
    return scores;
}

// Runs each test against a server on SQLite and on a Redis started for the test.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so bodies may rely
        // on a Redis with a port.
        if (GetParam() == "redis") {
            if (!test::RedisProcess::Installed()) {
                GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): the Redis store "
                                "is NOT tested";
            }
            m_redis = std::make_unique<test::RedisProcess>(m_dir.Path());
            ASSERT_GT(m_redis->Port(), 0);
        }
    }

    std::vector<std::string> StoreArguments() const {
        if (GetParam() == "redis") {
            return {"--store", "redis://127.0.0.1:" + std::to_string(m_redis->Port())};
        }
        return {"--store", "sqlite:" + m_dir.File("boards.sqlite3")};
    }

    // Each call uses the same store arguments, so a second server in one test finds the data of
    // the first. The port is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::unique_ptr<test::ServerProcess> StartServer(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = StoreArguments();
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto server = std::make_unique<test::ServerProcess>(arguments);
        EXPECT_GT(server->Port(), 0);
        return server;
    }

    // Declared before m_redis so that it is destroyed after it: Redis works in this directory.
    test::TempDir m_dir;
    std::unique_ptr<test::RedisProcess> m_redis;
};

TEST_P(StoreTest, ServesTheBoardProtocol) {
    auto server = StartServer();
    httplib::Client client = server->Client();
    EXPECT_EQ(Get(client, "/lb/").status, 200);
    EXPECT_EQ(Get(client, kRead).body, "");
    EXPECT_EQ(Get(client, std::string(kWrite) + "Ann/120").status, 200);
    EXPECT_EQ(Get(client, std::string(kWrite) + "Bob/300").status, 200);
    // A lower score is no error: it is answered 200 with the board, where Ann still has 120.
    const test::Answer lower = Get(client, std::string(kWrite) + "Ann/5");
    EXPECT_EQ(lower.status, 200);
    EXPECT_EQ(ScoresByName(lower.body), (std::map<std::string, std::string>{{"Ann", "120"}, {"Bob", "300"}}));
    EXPECT_TRUE(lower.body.starts_with("Bob|300|0||")) << lower.body;
    // The name is sent percent-encoded and must come back decoded, as "été +". This score and the
    // next are the ends of the 32-bit signed range.
    EXPECT_EQ(Get(client, std::string(kWrite) + "%C3%A9t%C3%A9%20%2B/-2147483648").status, 200);
    EXPECT_EQ(Get(client, std::string(kWrite) + "Max/2147483647").status, 200);
    const test::Answer board = Get(client, kRead);
    EXPECT_EQ(board.status, 200);
    EXPECT_TRUE(board.body.starts_with("Max|2147483647|0||")) << board.body;
    EXPECT_NE(board.body.find("\nété +|-2147483648|0||"), std::string::npos) << board.body;
    // The escaped slash becomes part of the name once decoded, and such a name is refused.
    EXPECT_EQ(Get(client, std::string(kWrite) + "a%2Fb/1").status, 400);
    EXPECT_EQ(Get(client, "/lb/nope/pipe").status, 404);
}

TEST_P(StoreTest, BoardTextStopsAtTheThousandHighest) {
    auto server = StartServer();
    std::vector<std::thread> posters;
    std::atomic<int> failures = 0;
    // Thread t posts t, t + 8, t + 16 and so on below 1010, so the eight threads together post p0
    // to p1009 once each, with the number as the score.
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run; the rest
        // outlives them, as they are joined below. Each thread has its own client and so its own
        // connection.
        posters.emplace_back([&, t] {
            httplib::Client client = server->Client();
            for (int i = t; i < 1010; i += 8) {
                if (Get(client, std::string(kWrite) + "p" + std::to_string(i) + "/" + std::to_string(i)).status !=
                    200) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(failures, 0);
    httplib::Client client = server->Client();
    const httplib::Result plain = client.Get(kRead, {{"Accept-Encoding", "identity"}});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    const std::map<std::string, std::string> board = ScoresByName(plain->body);
    EXPECT_EQ(board.size(), 1000u);
    // Of 1010 scores the ten lowest, 0 to 9, fall off: p9 is the highest one dropped and p10 the
    // lowest one kept.
    EXPECT_EQ(board.count("p9"), 0u);
    EXPECT_EQ(board.count("p10"), 1u);
    EXPECT_EQ(board.count("p1009"), 1u);
    // As the game asks for it: gzip (never brotli, which would cost the server dearly), the same text.
    const httplib::Result packed = client.Get(kRead, {{"Accept-Encoding", "deflate, gzip, br, zstd"}});
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(packed->body, plain->body);
}

// Posters keep posting while the server is killed without warning; every post that was
// answered 200 must be on the board served by a new process on the same store.
TEST_P(StoreTest, AKilledServerLosesNoAcknowledgedScore) {
    auto server = StartServer();
    constexpr int kPosters = 8;
    constexpr int kPostsEach = 120;  // 960 names: all fit on the board
    constexpr int kKillAfter = 300;
    std::atomic<int> acknowledged = 0;
    std::mutex mutex;
    std::map<std::string, std::string> acked;
    std::vector<std::thread> posters;
    for (int t = 0; t < kPosters; ++t) {
        posters.emplace_back([&, t] {
            httplib::Client client = server->Client();
            for (int i = 0; i < kPostsEach; ++i) {
                const std::string name = "k" + std::to_string(t) + "-" + std::to_string(i);
                // Each post gets a score of its own, from 1000 to 1959: thread 3 at i = 2 sends
                // 1000 + 16 + 3 = 1019. A score stored under the wrong name would therefore be
                // noticed.
                const std::string score = std::to_string(1000 + i * kPosters + t);
                const test::Answer answer = Get(client, std::string(kWrite) + name + "/" + score);
                if (answer.status != 200) {
                    return;  // the server is gone
                }
                // The lock guards the map; the counter is atomic so that the main thread can poll
                // it without the lock. The map is filled first, so it holds at least as many names
                // as the counter says.
                std::lock_guard lock(mutex);
                acked[name] = score;
                ++acknowledged;
            }
        });
    }
    // The deadline turns a server that stops answering into a failed check below instead of an
    // endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (acknowledged < kKillAfter && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The kill comes while posts are under way, since 300 of 960 are enough to trigger it. The
    // joins must follow before acked is read without the lock.
    server->KillHard();
    for (std::thread& poster : posters) {
        poster.join();
    }
    // Without enough acknowledged posts, finding none missing would prove little.
    ASSERT_GE(acked.size(), static_cast<size_t>(kKillAfter));

    auto restarted = StartServer();
    httplib::Client client = restarted->Client();
    const std::map<std::string, std::string> board = ScoresByName(Get(client, kRead).body);
    size_t missing = 0;
    for (const auto& [name, score] : acked) {
        const auto found = board.find(name);
        if (found == board.end() || found->second != score) {
            ++missing;
        }
    }
    EXPECT_EQ(missing, 0u) << "of " << acked.size() << " acknowledged posts";
    // The board may hold more names than acked, because a post can be stored and its answer lost
    // in the kill. Only the number of names posted, 960, bounds it.
    EXPECT_LE(board.size(), static_cast<size_t>(kPosters * kPostsEach));
}

TEST_P(StoreTest, RateLimitAnswers429) {
    // The test's client connects over loopback, which is exempt from the limit unless
    // --rate-limit-loopback is given.
    auto server = StartServer({"--rate-limit", "0.1", "--rate-burst", "5", "--rate-limit-loopback"});
    httplib::Client client = server->Client();
    std::vector<int> statuses;
    for (int i = 0; i < 8; ++i) {
        statuses.push_back(Get(client, kRead).status);
    }
    // Five in the burst; the next token takes 10 s.
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 200, 200, 429, 429, 429}));
}

// The store's name becomes the end of each test's name, so a failure shows which store it came
// from.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

// Servers sharing one Redis each keep a copy of the board text; none may serve a stale one.
TEST(RedisScaleOutTest, ServersSharingRedisSeeEachOthersPosts) {
    if (!test::RedisProcess::Installed()) {
        GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): the Redis store is NOT tested";
    }
    test::TempDir dir;
    test::RedisProcess redis(dir.Path());
    ASSERT_GT(redis.Port(), 0);
    const std::vector<std::string> store = {"--store", "redis://127.0.0.1:" + std::to_string(redis.Port())};
    auto first = std::make_unique<test::ServerProcess>(store);
    auto second = std::make_unique<test::ServerProcess>(store);
    httplib::Client a = first->Client();
    httplib::Client b = second->Client();
    EXPECT_EQ(Get(b, kRead).body, "");  // b now holds the empty board
    EXPECT_EQ(Get(a, std::string(kWrite) + "Ann/120").status, 200);
    // The second server read the empty board just before, so this fails if it answers from its
    // copy without noticing the other server's post.
    EXPECT_EQ(ScoresByName(Get(b, kRead).body), (std::map<std::string, std::string>{{"Ann", "120"}}));
    EXPECT_EQ(Get(a, std::string(kWrite) + "Ann/300").status, 200);
    EXPECT_EQ(ScoresByName(Get(b, kRead).body), (std::map<std::string, std::string>{{"Ann", "300"}}));
    // The answer to a post must also hold what the other server wrote, not only the poster's own
    // score.
    const test::Answer posted = Get(b, std::string(kWrite) + "Bob/5");
    EXPECT_EQ(ScoresByName(posted.body), (std::map<std::string, std::string>{{"Ann", "300"}, {"Bob", "5"}}));
    EXPECT_EQ(Get(a, kRead).body, posted.body);

    // Without Redis a post is refused, not acknowledged, and the server keeps answering.
    redis.Stop();
    const test::Answer lost = Get(a, std::string(kWrite) + "Cid/9");
    EXPECT_EQ(lost.status, 503);
    EXPECT_EQ(lost.body, "the score was not saved; try again later\n");
    // Reads fail as well: with Redis gone, a server cannot tell whether its copy is still current,
    // so it does not serve it. The plain /lb/ check still answers 200, as it does not depend on
    // the store.
    EXPECT_EQ(Get(b, kRead).status, 503);
    EXPECT_EQ(Get(b, "/lb/").status, 200);
}

TEST(ServerProcessTest, PagesOfTheAllowedOriginsMayReadTheAnswers) {
    test::TempDir dir;
    // The option is repeated, and both origins must count: the loop below uses the second, the
    // preflight the first.
    test::ServerProcess server({"--store", "sqlite:" + dir.File("boards.sqlite3"), "--allow-origin",
                                "http://127.0.0.1:8080", "--allow-origin", "http://192.168.1.20:8080"});
    httplib::Client client = server.Client();
    const auto get = [&client](const std::string& path, const std::string& origin) {
        return client.Get(path.c_str(), httplib::Headers{{"Origin", origin}});
    };
    // Answers and refusals alike: the page tells a refusal from a network error.
    for (const char* path : {"/lb/", kRead, "/lb/nope/pipe"}) {
        const httplib::Result allowed = get(path, "http://192.168.1.20:8080");
        ASSERT_TRUE(allowed) << path;
        EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "http://192.168.1.20:8080") << path;
        // The answer differs by origin, so Vary has to say so; otherwise a cache could hand one
        // origin's answer to another.
        EXPECT_NE(allowed->get_header_value("Vary").find("Origin"), std::string::npos) << path;
        const httplib::Result other = get(path, "http://evil.example");
        ASSERT_TRUE(other) << path;
        // An origin that is not allowed gets the same status, only without the header; it is the
        // browser that then keeps the answer from the page.
        EXPECT_EQ(other->status, allowed->status) << path;
        EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin")) << path;
    }
    // Browsers send this OPTIONS request by themselves before a cross-origin POST whose content
    // type is not one of the simple ones, and send the POST only if the answer permits it.
    const auto preflight = [&client](const std::string& origin) {
        return client.Options("/lb/tob-dk-w-71c4e2/add-replay/Ann",
                              httplib::Headers{{"Origin", origin},
                                               {"Access-Control-Request-Method", "POST"},
                                               {"Access-Control-Request-Headers", "content-type"}});
    };
    const httplib::Result asked = preflight("http://127.0.0.1:8080");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, 204);
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
    EXPECT_NE(asked->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_NE(asked->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
    const httplib::Result refused = preflight("http://evil.example");
    ASSERT_TRUE(refused);
    // For other origins OPTIONS is just a method that is not served.
    EXPECT_EQ(refused->status, 405);
    EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
}

TEST(ServerProcessTest, ABadCommandLineOrBoardsFileIsRefusedByName) {
    test::TempDir dir;
    const std::string exe = TOBBERLY_BOARD_EXE;
    // Runs the server through the shell and returns its exit code with all it printed. The
    // redirection to the file comes before 2>&1 so that errors land there too, and each run
    // overwrites the last output. It returns only when the server exits, so it suits only command
    // lines that are refused.
    const auto run = [&](const std::string& arguments) {
        const std::string command = exe + " " + arguments + " >" + dir.File("out") + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(dir.File("out"));
        std::stringstream text;
        text << in.rdbuf();
        return std::pair{WEXITSTATUS(status), text.str()};
    };
    { std::ofstream(dir.File("bad.json")) << R"({"boards": [{"name": "a"}]})"; }
    // Port 0 lets the system pick a free port, so a port in use cannot be the cause of the
    // failure.
    const auto [badFileStatus, badFile] = run("--listen 127.0.0.1:0 --boards " + dir.File("bad.json"));
    EXPECT_NE(badFileStatus, 0);
    EXPECT_NE(badFile.find("bad.json: boards[0]: \"writeCode\""), std::string::npos) << badFile;
    const auto [badStoreStatus, badStore] = run("--store mysql://x");
    // A bad option value exits with exactly 2; a bad boards file or an unreachable store need only
    // be non-zero.
    EXPECT_EQ(badStoreStatus, 2);
    EXPECT_NE(badStore.find("--store mysql://x"), std::string::npos) << badStore;
    const auto [badOriginStatus, badOrigin] = run("--allow-origin http://host/lb/");
    EXPECT_EQ(badOriginStatus, 2);
    EXPECT_NE(badOrigin.find("--allow-origin http://host/lb/: "), std::string::npos) << badOrigin;
    // Port 1 on loopback normally has no listener, so the connection is refused at once.
    const auto [noRedisStatus, noRedis] = run("--listen 127.0.0.1:0 --store redis://127.0.0.1:1");
    EXPECT_NE(noRedisStatus, 0);
    EXPECT_NE(noRedis.find("redis://127.0.0.1:1: cannot connect"), std::string::npos) << noRedis;
}

}  // namespace
}  // namespace board
