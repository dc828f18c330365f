#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// What came back from one request. `networkError` means no HTTP answer arrived at all (refused,
// unknown host, timeout, bad URL, ...) and `error` says what happened. Otherwise `status` is
// whatever the server answered, 4xx and 5xx included, with the body text.
struct HttpResult {
    bool networkError = false;
    long status = 0;
    std::string body;
    std::string error;
};

struct HttpOptions {
    // Zero or less means no limit.
    float connectTimeoutSeconds = 5;
    float totalTimeoutSeconds = 10;
    // A larger answer is abandoned and reported as a network error.
    size_t maxBodyBytes = 8 * 1024 * 1024;
};

// How a request takes CancelAll. A Screen request is aborted and forgotten. A Delivered request
// (a score post, say) still runs to its end: only its callback is dropped, and its answer is
// logged like any other.
enum class HttpScope { Screen, Delivered };

// HTTP GET and POST on one background thread. Callbacks never run on that thread: finished requests
// wait in a queue until the frame loop calls Poll(), which runs their callbacks on its own
// thread in the order the requests finished. Get, Poll, Pending and CancelAll belong to that
// one thread too.
class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    // Stops the worker at once (a transfer in progress is aborted); callbacks not yet delivered
    // are dropped without being called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http and https URLs are fetched; anything else comes back as a network error, through
    // Poll like every other result. Returns the request's id.
    uint64_t Get(std::string url, std::function<void(const HttpResult&)> onDone, HttpScope scope = HttpScope::Screen);
    // The same as a POST of `body` as text/plain.
    uint64_t Post(std::string url, std::string body, std::function<void(const HttpResult&)> onDone,
                  HttpScope scope = HttpScope::Screen);
    void Poll();
    // Requests not finished yet (a Delivered request counts until its answer is in, even after
    // CancelAll dropped its callback).
    size_t Pending() const;
    // Forgets every request made so far: their callbacks are never called, and Screen requests
    // are aborted or never sent. Used when the screen that asked goes away.
    void CancelAll();

private:
    // The browser build's fetch events hand finished work over through Deliver.
    friend struct HttpFetchEvents;
    void Deliver(uint64_t id, HttpResult result);

    struct Request {
        uint64_t id = 0;
        std::string url;
        HttpScope scope = HttpScope::Screen;
        std::optional<std::string> body;  // a POST when set
    };
    struct Finished {
        uint64_t id = 0;
        HttpResult result;
    };
    struct Waiting {
        std::function<void(const HttpResult&)> onDone;
        // Method, host and path only: query strings may carry keys, so full URLs stay out of logs.
        std::string label;
        HttpScope scope = HttpScope::Screen;
    };

    uint64_t Start(std::string url, std::optional<std::string> body, std::function<void(const HttpResult&)> onDone,
                   HttpScope scope);
    // Both kinds of client share these. Admit gives a request its id, callback and log label;
    // a URL that cannot be fetched is answered at once with a network error saying why
    // (delivered by Poll like any other) and must not be sent. RunCallbacks hands finished
    // requests to their callbacks.
    uint64_t Admit(std::function<void(const HttpResult&)> onDone, std::string label, bool usable,
                   const std::string& error, HttpScope scope);
    void RunCallbacks(std::vector<Finished>& batch);
    void WorkerLoop();
    bool Cancelled(uint64_t id, HttpScope scope) const {
        return scope == HttpScope::Screen && id < m_cancelledBelow;
    }
    HttpResult Perform(void* curl, const Request& request);

    HttpOptions m_options;
    uint64_t m_nextId = 1;
    std::map<uint64_t, Waiting> m_waiting;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_requests;
    std::vector<Finished> m_finished;
    std::atomic<bool> m_stop{false};
    // Screen requests with a smaller id were cancelled; the worker aborts or skips them.
    std::atomic<uint64_t> m_cancelledBelow{0};
    std::thread m_worker;
};

}  // namespace eng
