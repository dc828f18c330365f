#include "platform/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <curl/curl.h>

#include "platform/Log.h"

namespace eng {

namespace {

void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("curl could not start: ") + curl_easy_strerror(code));
        }
    });
}

long ToMilliseconds(float seconds) {
    if (!(seconds > 0.0f)) {
        return 0;
    }
    // At least one millisecond: zero would mean "no limit" to curl.
    return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}

// Checks a URL before it goes to the worker and names it for the log without its query.
// Returns false (with `error` filled) for anything that is not a usable http/https URL.
bool DescribeUrl(const std::string& url, std::string& label, std::string& error) {
    CURLU* parsed = curl_url();
    if (!parsed) {
        error = "out of memory parsing the URL";
        return false;
    }
    const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    if (code != CURLUE_OK) {
#if LIBCURL_VERSION_NUM >= 0x075000
        error = std::string("bad URL: ") + curl_url_strerror(code);
#else
        error = "bad URL";
#endif
        curl_url_cleanup(parsed);
        return false;
    }
    auto part = [parsed](CURLUPart which) {
        char* text = nullptr;
        std::string out;
        if (curl_url_get(parsed, which, &text, 0) == CURLUE_OK && text) {
            out = text;
        }
        curl_free(text);
        return out;
    };
    const std::string scheme = part(CURLUPART_SCHEME);
    const std::string host = part(CURLUPART_HOST);
    const std::string port = part(CURLUPART_PORT);
    const std::string path = part(CURLUPART_PATH);
    curl_url_cleanup(parsed);
    label = "GET " + scheme + "://" + host + (port.empty() ? "" : ":" + port) + path;
    if (scheme != "http" && scheme != "https") {
        error = "unsupported scheme \"" + scheme + "\" (only http and https)";
        return false;
    }
    return true;
}

struct BodySink {
    std::string* body = nullptr;
    size_t limit = 0;
    bool tooLarge = false;
};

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

struct AbortCheck {
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<uint64_t>* cancelledBelow = nullptr;
    uint64_t id = 0;
};

// curl calls this regularly during a transfer; a non-zero answer aborts it.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* check = static_cast<const AbortCheck*>(user);
    if (check->stop->load() || check->id < check->cancelledBelow->load()) {
        return 1;
    }
    return 0;
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : m_options(options) {
    EnsureCurlReady();
    m_worker = std::thread([this] { WorkerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

uint64_t HttpClient::Get(std::string url, std::function<void(const HttpResult&)> onDone) {
    return Start(std::move(url), std::nullopt, std::move(onDone));
}

uint64_t HttpClient::Post(std::string url, std::string body, std::function<void(const HttpResult&)> onDone) {
    return Start(std::move(url), std::move(body), std::move(onDone));
}

uint64_t HttpClient::Start(std::string url, std::optional<std::string> body,
                           std::function<void(const HttpResult&)> onDone) {
    std::string label;
    std::string error;
    const bool usable = DescribeUrl(url, label, error);
    const uint64_t id = Admit(std::move(onDone), label, usable, error);
    if (!usable) {
        return id;
    }
    std::lock_guard lock(m_mutex);
    m_requests.push_back(Request{id, std::move(url), std::move(body)});
    m_wake.notify_one();
    return id;
}

void HttpClient::Poll() {
    std::vector<Finished> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_finished);
    }
    RunCallbacks(batch);
}

void HttpClient::CancelAll() {
    m_waiting.clear();
    m_cancelledBelow = m_nextId;
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_finished.clear();
}

void HttpClient::WorkerLoop() {
    CURL* curl = curl_easy_init();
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
        if (request.id < m_cancelledBelow) {
            continue;
        }
        HttpResult result;
        if (curl) {
            result = Perform(curl, request);
        } else {
            result.networkError = true;
            result.error = "curl could not make a transfer handle";
        }
        std::lock_guard lock(m_mutex);
        if (m_stop) {
            break;
        }
        if (request.id >= m_cancelledBelow) {
            m_finished.push_back(Finished{request.id, std::move(result)});
        }
    }
    if (curl) {
        curl_easy_cleanup(curl);
    }
}

HttpResult HttpClient::Perform(void* handle, const Request& request) {
    CURL* curl = static_cast<CURL*>(handle);
    // Reset rather than a new handle per request: the handle keeps its connection cache.
    curl_easy_reset(curl);

    HttpResult result;
    BodySink sink{&result.body, m_options.maxBodyBytes, false};
    AbortCheck check{&m_stop, &m_cancelledBelow, request.id};
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_slist* headers = nullptr;
    if (request.body) {
        headers = curl_slist_append(headers, "Content-Type: text/plain; charset=utf-8");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
    }
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // No signals: they are process-wide and this runs off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(m_options.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ToMilliseconds(m_options.totalTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tobberly");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &check);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    // The handle outlives this call; it must not keep pointers into this frame.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    curl_slist_free_all(headers);

    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        return result;
    }
    result.networkError = true;
    result.body.clear();
    if (sink.tooLarge) {
        result.error = "answer larger than " + std::to_string(m_options.maxBodyBytes) + " bytes";
    } else {
        result.error = curl_easy_strerror(code);
        if (errorText[0] != '\0') {
            result.error += std::string(": ") + errorText;
        }
    }
    return result;
}

}  // namespace eng
