/*
 * Sends HTTP requests through libcurl on one worker thread and hands the results back to the
 * thread that asked. Start checks the URL, registers the request with Admit and queues it;
 * WorkerLoop takes it off the queue, runs Perform and puts the result in m_finished, which Poll
 * empties into RunCallbacks. The mutex guards m_requests and m_finished, while m_waiting is
 * touched only on the caller's thread and so needs no lock. m_stop and m_cancelledBelow are
 * atomics because curl's progress callback reads them in mid-transfer without the mutex.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <curl/curl.h>
#include <dlfcn.h>

#include "platform/Log.h"

namespace eng {

namespace {

// libcurl and what it pulls in are loaded on the first request, not at start-up: most runs never
// make one. The entry points are taken from the library by name, typed from its header.
struct CurlApi {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_strerror) url_strerror;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_free) free;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_reset) easy_reset;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// Stores null and returns false when the library has no such symbol, which ends the && chain in
// LoadCurl at the first one missing.
template <typename F>
bool Bind(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

std::optional<CurlApi> LoadCurl() {
    void* library = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}) {
        // RTLD_NOW resolves every symbol here, so a library with broken dependencies fails at this
        // point and the next name is tried, instead of failing in the middle of a request.
        // RTLD_LOCAL keeps its symbols out of the lookup of libraries loaded later.
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) {
            break;
        }
    }
    if (!library) {
        Log::Error(std::string("HTTP is not available: cannot load libcurl (") + dlerror() + ")");
        return std::nullopt;
    }
    CurlApi api{};
    bool bound =
        Bind(library, "curl_global_init", api.global_init) && Bind(library, "curl_easy_strerror", api.easy_strerror) &&
        Bind(library, "curl_url", api.url) && Bind(library, "curl_url_set", api.url_set) &&
        Bind(library, "curl_url_get", api.url_get) && Bind(library, "curl_url_strerror", api.url_strerror) &&
        Bind(library, "curl_url_cleanup", api.url_cleanup) && Bind(library, "curl_free", api.free) &&
        Bind(library, "curl_easy_init", api.easy_init) && Bind(library, "curl_easy_cleanup", api.easy_cleanup) &&
        Bind(library, "curl_easy_reset", api.easy_reset) && Bind(library, "curl_easy_setopt", api.easy_setopt) &&
        Bind(library, "curl_easy_perform", api.easy_perform) && Bind(library, "curl_easy_getinfo", api.easy_getinfo) &&
        Bind(library, "curl_slist_append", api.slist_append) &&
        Bind(library, "curl_slist_free_all", api.slist_free_all);
    if (!bound) {
        Log::Error("HTTP is not available: the libcurl found lacks an entry point we use");
        return std::nullopt;
    }
    // Has to succeed before any handle is made. Curl() keeps the result in a static, so this runs
    // once per process.
    const CURLcode code = api.global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        Log::Error(std::string("curl could not start: ") + api.easy_strerror(code));
        return std::nullopt;
    }
    return api;  // the library stays loaded for the life of the process
}

// Null when HTTP cannot work on this machine (said once in the log).
const CurlApi* Curl() {
    // Initialising a local static is thread-safe, so the calling thread and the worker can both
    // come through here. A failed load is remembered as well: later requests fail at once without
    // searching for the library again.
    static const std::optional<CurlApi> api = LoadCurl();
    return api ? &*api : nullptr;
}

// Converts a limit from HttpOptions: 5 gives 5000, and 0.0001 rounds to 0 and is raised to 1. The
// test is written as a negation so that NaN, like zero and negative values, gives 0.
long ToMilliseconds(float seconds) {
    if (!(seconds > 0.0f)) {
        return 0;
    }
    // At least one millisecond: zero would mean "no limit" to curl.
    return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}

// Checks a URL before it goes to the worker and names it for the log, method first, without its query.
// Returns false (with `error` filled) for anything that is not a usable http/https URL.
bool DescribeUrl(const std::string& url, const char* method, std::string& label, std::string& error) {
    // Set before anything can fail, because Start passes the label on to Admit even when the URL
    // is refused.
    label = std::string(method) + " (unreadable URL)";
    const CurlApi* loaded = Curl();
    if (!loaded) {
        error = "HTTP is not available here (libcurl could not be loaded)";
        return false;
    }
    const CurlApi& api = *loaded;
    CURLU* parsed = api.url();
    if (!parsed) {
        error = "out of memory parsing the URL";
        return false;
    }
    // With no flags curl does not guess a scheme, so a bare host name without one is refused here.
    const CURLUcode code = api.url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    if (code != CURLUE_OK) {
#if LIBCURL_VERSION_NUM >= 0x075000
        error = std::string("bad URL: ") + api.url_strerror(code);
#else
        error = "bad URL";
#endif
        api.url_cleanup(parsed);
        return false;
    }
    // Copies one part out as a string, empty when the URL does not have it. The text curl returns
    // is allocated by curl and must go back through its own free, which accepts null.
    auto part = [parsed, &api](CURLUPart which) {
        char* text = nullptr;
        std::string out;
        if (api.url_get(parsed, which, &text, 0) == CURLUE_OK && text) {
            out = text;
        }
        api.free(text);
        return out;
    };
    const std::string scheme = part(CURLUPART_SCHEME);
    const std::string host = part(CURLUPART_HOST);
    const std::string port = part(CURLUPART_PORT);
    const std::string path = part(CURLUPART_PATH);
    api.url_cleanup(parsed);
    // A POST to port 8080 of an http host with path /top and query n=3 is labelled with the
    // method, scheme, host, :8080 and /top. A user name, password or fragment is left out along
    // with the query.
    label = std::string(method) + " " + scheme + "://" + host + (port.empty() ? "" : ":" + port) + path;
    if (scheme != "http" && scheme != "https") {
        error = "unsupported scheme \"" + scheme + "\" (only http and https)";
        return false;
    }
    return true;
}

// Where OnBody collects the answer. tooLarge lets Perform tell a body over the limit from other
// write failures.
struct BodySink {
    std::string* body = nullptr;
    size_t limit = 0;
    bool tooLarge = false;
};

// Returning fewer bytes than were offered makes curl abort the transfer. The limit is tested
// before appending, so the body never grows past it: with a limit of 10 and 8 bytes held, a chunk
// of 2 is taken and a chunk of 3 is refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->limit) {
        sink->tooLarge = true;
        return 0;
    }
    sink->body->append(data, bytes);
    return bytes;
}

// What OnProgress needs to decide whether one transfer should go on. The pointers lead to the
// client's own atomics, so a stop or cancel made on another thread is seen while the transfer
// runs.
struct AbortCheck {
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<uint64_t>* cancelledBelow = nullptr;
    uint64_t id = 0;
    bool cancellable = true;
};

// curl calls this regularly during a transfer; a non-zero answer aborts it.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* check = static_cast<const AbortCheck*>(user);
    // Stopping the client aborts every kind of request; cancelling aborts only Screen ones, for
    // which Perform sets cancellable.
    if (check->stop->load() || (check->cancellable && check->id < check->cancelledBelow->load())) {
        return 1;
    }
    return 0;
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : m_options(options) {
}

// The flag is set under the mutex so that the worker cannot miss it between testing its wait
// condition and falling asleep. The lock is released before the join because the worker needs it
// to finish. With no request ever queued there is no thread to join.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

uint64_t HttpClient::Get(std::string url, std::function<void(const HttpResult&)> onDone, HttpScope scope) {
    return Start(std::move(url), std::nullopt, std::move(onDone), scope);
}

uint64_t HttpClient::Post(std::string url, std::string body, std::function<void(const HttpResult&)> onDone,
                          HttpScope scope) {
    return Start(std::move(url), std::move(body), std::move(onDone), scope);
}

uint64_t HttpClient::Start(std::string url, std::optional<std::string> body,
                           std::function<void(const HttpResult&)> onDone, HttpScope scope) {
    std::string label;
    std::string error;
    // The first call loads libcurl on the caller's thread. It must come before url is moved into
    // the request below.
    const bool usable = DescribeUrl(url, body ? "POST" : "GET", label, error);
    const uint64_t id = Admit(std::move(onDone), label, usable, error, scope);
    // Admit has already queued the error as a finished result, so sending the request too would
    // answer it twice.
    if (!usable) {
        return id;
    }
    std::lock_guard lock(m_mutex);
    m_requests.push_back(Request{id, std::move(url), scope, std::move(body)});
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { WorkerLoop(); });  // the first request starts the worker
    }
    m_wake.notify_one();
    return id;
}

// The swap keeps the lock short and leaves it free while callbacks run; a callback may call Get or
// CancelAll, which lock the same non-recursive mutex. Results that arrive meanwhile wait for the
// next Poll.
void HttpClient::Poll() {
    std::vector<Finished> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_finished);
    }
    RunCallbacks(batch);
}

void HttpClient::CancelAll() {
    // Every id handed out so far is below m_nextId: after requests 1 to 3 this stores 4, which
    // cancels those three but not the next one. It is raised before the lock is taken, so a worker
    // that gets the mutex after the clean-up below already sees it and adds no stale result.
    m_cancelledBelow = m_nextId;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_requests, [](const Request& request) { return request.scope == HttpScope::Screen; });
    // What stays waiting is a Delivered request still on its way: its answer is only logged.
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        const uint64_t id = it->first;
        const bool onItsWay =
            it->second.scope == HttpScope::Delivered &&
            std::none_of(m_finished.begin(), m_finished.end(), [id](const Finished& f) { return f.id == id; });
        if (onItsWay) {
            it->second.onDone = nullptr;
            ++it;
        } else {
            it = m_waiting.erase(it);
        }
    }
    // Must come after the loop, which searches m_finished to tell answered requests from those
    // still on their way.
    m_finished.clear();
}

// Takes requests one at a time in the order they were queued, holding the mutex only to pop a
// request and to store its result, never during a transfer. One curl handle serves them all. On
// m_stop it leaves at once, and requests still queued are not sent.
void HttpClient::WorkerLoop() {
    const CurlApi* api = Curl();  // loaded already: a request got past DescribeUrl
    CURL* curl = api ? api->easy_init() : nullptr;
    while (true) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
            if (m_stop) {
                break;
            }
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        // CancelAll clears the queue itself, but this request had already left it.
        if (Cancelled(request.id, request.scope)) {
            continue;
        }
        HttpResult result;
        if (curl) {
            result = Perform(curl, request);
        } else {
            // Without a handle each request is still answered, so its callback runs and Pending
            // can fall back to zero.
            result.networkError = true;
            result.error = "curl could not make a transfer handle";
        }
        std::lock_guard lock(m_mutex);
        if (m_stop) {
            break;
        }
        // Tested again under the lock because CancelAll may have run during the transfer and
        // emptied m_finished already.
        if (!Cancelled(request.id, request.scope)) {
            m_finished.push_back(Finished{request.id, std::move(result)});
        }
    }
    if (curl) {
        api->easy_cleanup(curl);
    }
}

// Runs one transfer on the worker and blocks until it ends. The sink, the abort check and the
// error buffer live in this frame, and curl holds pointers to them until they are cleared after
// the transfer.
HttpResult HttpClient::Perform(void* handle, const Request& request) {
    const CurlApi& api = *Curl();
    CURL* curl = static_cast<CURL*>(handle);
    // Reset rather than a new handle per request: the handle keeps its connection cache.
    api.easy_reset(curl);

    HttpResult result;
    BodySink sink{&result.body, m_options.maxBodyBytes, false};
    AbortCheck check{&m_stop, &m_cancelledBelow, request.id, request.scope == HttpScope::Screen};
    char errorText[CURL_ERROR_SIZE] = {};

    api.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_slist* headers = nullptr;
    if (request.body) {
        headers = api.slist_append(headers, "Content-Type: text/plain; charset=utf-8");
        api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // Giving the size lets the body contain zero bytes. curl does not copy the data, so
        // request must stay alive until the transfer ends. The cast matters because easy_setopt is
        // variadic and reads exactly a curl_off_t.
        api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        api.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
    }
#if LIBCURL_VERSION_NUM >= 0x075500
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    api.easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // DescribeUrl saw only the first URL, so the protocol limits above also cover redirects. A
    // sixth redirect ends the transfer with an error.
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // No signals: they are process-wide and this runs off the main thread.
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(m_options.connectTimeoutSeconds));
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, ToMilliseconds(m_options.totalTimeoutSeconds));
    api.easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    api.easy_setopt(curl, CURLOPT_USERAGENT, "Tobberly");
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default; without this OnProgress would not run and a transfer
    // could not be aborted early.
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &check);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = api.easy_perform(curl);
    // The handle outlives this call; it must not keep pointers into this frame.
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    // curl uses the list without copying it, so it is freed only after the transfer. For a GET it
    // is null, which is accepted.
    api.slist_free_all(headers);

    // A 404 or 500 also ends up here, since curl is not told to treat such statuses as failures.
    if (code == CURLE_OK) {
        api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        return result;
    }
    result.networkError = true;
    // Part of the body may have arrived before the failure; a network error carries none of it.
    result.body.clear();
    // Asked first because curl itself would only report a write error.
    if (sink.tooLarge) {
        result.error = "answer larger than " + std::to_string(m_options.maxBodyBytes) + " bytes";
    } else {
        result.error = api.easy_strerror(code);
        if (errorText[0] != '\0') {
            result.error += std::string(": ") + errorText;
        }
    }
    return result;
}

}  // namespace eng
