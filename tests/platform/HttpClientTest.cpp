/*
 * Runs HttpClient against a real server on loopback and checks its delivery rules. Get and Post
 * hand the work to the background, and answers reach their callbacks only when the test's own
 * thread calls Poll, so the tests poll in a loop as the game's frames would. The /slow route holds
 * its answer for up to three seconds, and the tests for timeouts, cancelling and destruction
 * require an end within two, which shows that the client gave up by itself. Clients are locals of
 * the test body, so they are gone before the fixture's server shuts down.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Log.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

float SecondsSince(Clock::time_point start) {
    return std::chrono::duration<float>(Clock::now() - start).count();
}

// A server on loopback. /slow holds its answer until the test ends (or three seconds pass), so a
// client that does not give up by itself would hang visibly.
class LocalServer {
public:
    // Routes are registered and the port is bound before the thread starts, so m_port is fixed
    // before the server runs. It then waits up to five seconds for the server to come up; it does
    // not report a failure itself, so users must check Running.
    LocalServer() {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, dumplings", "text/plain");
        });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        m_server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("kitchen on fire", "text/plain");
        });
        m_server.Get("/count", [this](const httplib::Request&, httplib::Response& res) {
            ++m_counted;
            res.set_content("counted", "text/plain");
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Handlers run on the server's own threads, so m_release is read under the mutex. The
            // predicate also covers a release that came before the wait began, whose notification
            // would otherwise be missed.
            std::unique_lock lock(m_mutex);
            m_released.wait_for(lock, std::chrono::seconds(3), [this] { return m_release; });
            res.set_content("too late", "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!m_server.is_running() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The order matters: the flag is set and the waiters are woken before stop and join, so a
    // handler still inside /slow returns at once instead of holding up the join for the rest of
    // its three seconds.
    ~LocalServer() {
        {
            // The inner block frees the mutex before the notification, so a woken handler can take
            // it straight away.
            std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_released.notify_all();
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The port is still negative if binding failed, so both conditions are needed.
    bool Running() const {
        return m_port > 0 && m_server.is_running();
    }
    int Counted() const {
        return m_counted;
    }

private:
    httplib::Server m_server;
    int m_port = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    // Raised on server threads and read on the test's thread, hence atomic.
    std::atomic<int> m_counted{0};
};

// A port that is bound but never listens: connecting to it is refused, and nobody else can take
// it while the test runs.
class DeadPort {
public:
    DeadPort() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname then reads back which it was.
        address.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    // Closing the socket gives the port up, so the object must live as long as requests are being
    // sent to it.
    ~DeadPort() {
        ::close(m_socket);
    }
    int Port() const {
        return m_port;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// The server is a member, so each test gets a new one with its own port and a count that starts at
// zero.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Running());
        Log::TakeRecent();
    }

    // Polls like the frame loop until `done` holds or the time runs out.
    static bool PollUntil(HttpClient& client, const std::function<bool()>& done, float seconds = 5.0f) {
        const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
        // The condition is tested before the clock, so an answer that came in the last Poll still
        // counts, and a condition that already holds returns true without polling.
        while (!done()) {
            if (Clock::now() > deadline) {
                return false;
            }
            client.Poll();
            // Leaves the processor to the client's worker and the server's threads between polls.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // One request, polled to its end; the callback must come on this thread.
    static std::optional<HttpResult> Fetch(HttpClient& client, const std::string& url) {
        std::optional<HttpResult> got;
        const std::thread::id self = std::this_thread::get_id();
        client.Get(url, [&got, self](const HttpResult& result) {
            EXPECT_EQ(std::this_thread::get_id(), self);
            got = result;
        });
        // The outcome is ignored because an empty result already says that nothing came within
        // five seconds; callers must test has_value before reading it.
        PollUntil(client, [&got] { return got.has_value(); });
        return got;
    }

    LocalServer m_server;
};

}  // namespace

TEST_F(HttpClientTest, AnswersArriveOnlyThroughPoll) {
    HttpClient client;
    std::optional<HttpResult> got;
    const std::thread::id self = std::this_thread::get_id();
    client.Get(m_server.Url("/hello"), [&](const HttpResult& result) {
        EXPECT_EQ(std::this_thread::get_id(), self);
        got = result;
    });
    // Counts as pending until its callback has been delivered, not until the transfer ends; it
    // drops to 0 only after the polling below.
    EXPECT_EQ(client.Pending(), 1u);
    // Plenty of time for the worker to finish; without Poll nothing may be delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(got.has_value());

    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_FALSE(got->networkError) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello, dumplings");
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersNotNetworkErrors) {
    HttpClient client;
    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    // The status and the body must come through unchanged, so that a caller can tell a server that
    // answered with an error from one that could not be reached.
    for (const Case& c : std::vector<Case>{{"/missing", 404, "no such page"}, {"/broken", 500, "kitchen on fire"}}) {
        SCOPED_TRACE(c.path);
        const std::optional<HttpResult> got = Fetch(client, m_server.Url(c.path));
        ASSERT_TRUE(got.has_value());
        EXPECT_FALSE(got->networkError) << got->error;
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->body, c.body);
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
    // Declared first so that the port stays taken for the whole request.
    const DeadPort dead;
    HttpClient client;
    const std::optional<HttpResult> got = Fetch(client, "http://127.0.0.1:" + std::to_string(dead.Port()) + "/x");
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->networkError);
    // Status 0 stands for no answer at all.
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    HttpOptions options;
    // The limit is a tenth of the server's three second hold, and the 2 s bound below lies between
    // the two, which leaves room for a busy machine.
    options.totalTimeoutSeconds = 0.3f;
    HttpClient client(options);
    const auto start = Clock::now();
    const std::optional<HttpResult> got = Fetch(client, m_server.Url("/slow"));
    const float took = SecondsSince(start);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->networkError);
    EXPECT_NE(got->error.find("Timeout"), std::string::npos) << got->error;
    EXPECT_LT(took, 2.0f) << "the server held the answer for three seconds";
}

TEST_F(HttpClientTest, UnusableUrlsFailThroughPoll) {
    HttpClient client;
    // The first two are well-formed but use schemes the client must refuse; the others have no
    // usable host. Each must fail in the same way as a broken connection, so callers need only one
    // error path.
    for (const std::string url : {"ftp://127.0.0.1/file", "file:///etc/hostname", "not a url", "", "http://"}) {
        SCOPED_TRACE("url \"" + url + "\"");
        bool called = false;
        HttpResult got;
        client.Get(url, [&](const HttpResult& result) {
            called = true;
            got = result;
        });
        // A callback from inside Get would run before the caller has finished its own set-up.
        EXPECT_FALSE(called) << "never from inside Get";
        ASSERT_TRUE(PollUntil(client, [&] { return called; }));
        EXPECT_TRUE(got.networkError);
        EXPECT_FALSE(got.error.empty());
    }
}

TEST_F(HttpClientTest, OversizedBodyIsAbandoned) {
    HttpOptions options;
    // The body "hello, dumplings" is 16 bytes, well over the limit of 5. The request then ends as
    // a network error, and the part already received is not handed out.
    options.maxBodyBytes = 5;
    HttpClient client(options);
    const std::optional<HttpResult> got = Fetch(client, m_server.Url("/hello"));
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->networkError);
    EXPECT_TRUE(got->body.empty());
}

TEST_F(HttpClientTest, QueryStringsStayOutOfTheLog) {
    HttpClient client;
    // The server matches routes by path alone, so the query does not stop /hello from answering.
    const std::optional<HttpResult> got = Fetch(client, m_server.Url("/hello?key=SECRET123"));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, 200);
    bool named = false;
    for (const std::string& line : Log::TakeRecent()) {
        EXPECT_EQ(line.find("SECRET123"), std::string::npos) << line;
        // Collected over all lines, since one line with the path is enough, while the check above
        // applies to each line.
        named = named || line.find("/hello") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the request should still be logged by host and path";
}

// The log line of a request and of its answer name the method it was sent with.
TEST_F(HttpClientTest, TheLogNamesEachRequestsMethod) {
    HttpClient client;
    std::optional<HttpResult> posted;
    client.Post(m_server.Url("/echo"), "har gow", [&posted](const HttpResult& result) { posted = result; });
    ASSERT_TRUE(PollUntil(client, [&posted] { return posted.has_value(); }));
    EXPECT_EQ(posted->status, 200);
    EXPECT_EQ(posted->body, "har gow");
    ASSERT_TRUE(Fetch(client, m_server.Url("/hello")).has_value());
    std::vector<std::string> lines;
    for (const std::string& line : Log::TakeRecent()) {
        if (line.find("/echo") != std::string::npos || line.find("/hello") != std::string::npos) {
            lines.push_back(line);
        }
    }
    // Two requests with two lines each, one when sent and one when answered. Lines about anything
    // else were filtered out above.
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
        const bool post = line.find("/echo") != std::string::npos;
        EXPECT_NE(line.find(post ? "HTTP POST http://" : "HTTP GET http://"), std::string::npos) << line;
    }
}

TEST_F(HttpClientTest, CallbacksMayStartNewRequests) {
    HttpClient client;
    std::vector<long> statuses;
    // The inner Get runs while Poll is still delivering the outer answer, so Poll has to cope with
    // its list of requests growing under it.
    client.Get(m_server.Url("/missing"), [&](const HttpResult& first) {
        statuses.push_back(first.status);
        client.Get(m_server.Url("/hello"), [&](const HttpResult& second) { statuses.push_back(second.status); });
    });
    ASSERT_TRUE(PollUntil(client, [&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses, (std::vector<long>{404, 200}));
}

TEST_F(HttpClientTest, CancelAllDropsEverythingAndAbortsTheTransfer) {
    HttpClient client;
    int called = 0;
    client.Get(m_server.Url("/slow"), [&](const HttpResult&) { ++called; });
    client.Get(m_server.Url("/hello"), [&](const HttpResult&) { ++called; });
    // Fails without any transfer, so this covers a failure that is waiting to be delivered when
    // the cancel comes.
    client.Get("ftp://nowhere/", [&](const HttpResult&) { ++called; });
    // Gives the slow transfer time to start, so that the cancel meets one in flight and not just a
    // queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.CancelAll();
    EXPECT_EQ(client.Pending(), 0u);

    // The slow transfer must be abandoned, not waited out, for the next request to be quick.
    const auto start = Clock::now();
    const std::optional<HttpResult> after = Fetch(client, m_server.Url("/hello"));
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->status, 200);
    EXPECT_LT(SecondsSince(start), 2.0f);
    // One more poll, to catch a cancelled answer that would turn up late.
    client.Poll();
    EXPECT_EQ(called, 0);
}

// A score post must reach the server even when the player leaves the screen that sent it, also
// when it was still queued behind a transfer that the screen change aborts.
TEST_F(HttpClientTest, DeliveredRequestsOutliveCancelAll) {
    HttpClient client;
    int called = 0;
    client.Get(m_server.Url("/slow"), [&](const HttpResult&) { ++called; });
    client.Get(
        m_server.Url("/count"), [&](const HttpResult&) { ++called; }, HttpScope::Delivered);
    client.Get(
        m_server.Url("/count"), [&](const HttpResult&) { ++called; }, HttpScope::Delivered);
    // Lets /slow get under way first, so the two delivered requests can be cancelled while still
    // queued behind it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.CancelAll();
    // The slow request is dropped from the count at once, while the two delivered ones stay
    // pending until they are done.
    EXPECT_EQ(client.Pending(), 2u);
    // The 2 s limit is shorter than the server's hold, so requests stuck behind an unaborted /slow
    // would run out of time.
    ASSERT_TRUE(PollUntil(
        client, [&] { return client.Pending() == 0; }, 2.0f));
    EXPECT_EQ(m_server.Counted(), 2);
    // Delivered requests keep going but lose their callbacks, since whatever those refer to may
    // have gone with the screen.
    EXPECT_EQ(called, 0);
}

TEST_F(HttpClientTest, DestructorAbortsPromptlyWithoutCalling) {
    int called = 0;
    float took = 0;
    {
        // Held by pointer so that reset can run the destructor between two clock readings. The
        // variables the callbacks touch are declared outside the block and outlive the client.
        auto client = std::make_unique<HttpClient>();
        client->Get(m_server.Url("/slow"), [&](const HttpResult&) { ++called; });
        client->Get(m_server.Url("/hello"), [&](const HttpResult&) { ++called; });
        // Waits until /slow is in flight, so the destructor has a running transfer to abort as
        // well as the second request.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto start = Clock::now();
        client.reset();
        took = SecondsSince(start);
    }
    EXPECT_EQ(called, 0);
    EXPECT_LT(took, 2.0f) << "the server held the answer for three seconds";
    std::printf("[ info ] HttpClient destructor with a transfer in flight took %.3f s\n", static_cast<double>(took));
}
