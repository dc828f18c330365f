// HttpClient for the browser: the page's own XMLHttpRequest through emscripten_fetch. The
// browser runs the transfer; its answer arrives as an event on the page's one thread between
// frames and waits, like the desktop worker's, until the frame loop calls Poll(). Like the
// desktop worker, a client sends one request at a time, in the order they were made: a board
// read asked for after a score post must see that post.
#include "platform/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

#include "platform/Log.h"

namespace eng {

namespace {

// A request the browser is working on, by the fetch that carries it.
struct Flight {
    HttpClient* client = nullptr;  // null once nobody waits for the answer
    HttpClient* owner = nullptr;   // whose next request goes when this one ends (null once it is gone)
    uint64_t id = 0;
    std::chrono::steady_clock::time_point started;
    float timeoutSeconds = 0;
    size_t maxBodyBytes = 0;
    HttpScope scope = HttpScope::Screen;
};

std::map<emscripten_fetch_t*, Flight>& Flights() {
    static std::map<emscripten_fetch_t*, Flight> flights;
    return flights;
}

// Checks a URL and names it for the log, method first, without its query. False (with `error`
// filled) for anything that is not an absolute http or https URL with a host.
bool DescribeUrl(const std::string& url, const char* method, std::string& label, std::string& error) {
    label = std::string(method) + " (unreadable URL)";
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) {
        error = "bad URL: no scheme";
        return false;
    }
    std::string scheme = url.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t rest = schemeEnd + 3;
    const size_t pathStart = std::min(url.find_first_of("/?#", rest), url.size());
    const std::string authority = url.substr(rest, pathStart - rest);
    const size_t pathEnd = std::min(url.find_first_of("?#", pathStart), url.size());
    std::string path = url.substr(pathStart, pathEnd - pathStart);
    if (path.empty()) {
        path = "/";
    }
    // Credentials in the authority stay out of the log.
    const size_t at = authority.rfind('@');
    const std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    label = std::string(method) + " " + scheme + "://" + host + path;
    if (scheme != "http" && scheme != "https") {
        error = "unsupported scheme \"" + scheme + "\" (only http and https)";
        return false;
    }
    if (host.empty() || host.find_first_of(" \t\r\n") != std::string::npos ||
        url.find_first_of(" \t\r\n") != std::string::npos) {
        error = "bad URL: no usable host";
        return false;
    }
    return true;
}

// Closing a fetch does not stop the browser's transfer, which would later write into the freed
// fetch: a request nobody waits for any more runs to its end (its timeout bounds it) and its
// answer is dropped then.
void ForgetFlights(const HttpClient* client, bool keepDelivered) {
    for (auto& [fetch, flight] : Flights()) {
        if (flight.client == client && !(keepDelivered && flight.scope == HttpScope::Delivered)) {
            flight.client = nullptr;
        }
    }
}

bool Busy(const HttpClient* owner) {
    for (const auto& [fetch, flight] : Flights()) {
        if (flight.owner == owner) {
            return true;
        }
    }
    return false;
}

bool InFlight(const HttpClient* client, uint64_t id) {
    for (const auto& [fetch, flight] : Flights()) {
        if (flight.client == client && flight.id == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The browser's answer to a fetch, turned into a result for the client that asked.
struct HttpFetchEvents {
    static void Finished(emscripten_fetch_t* fetch) {
        auto found = Flights().find(fetch);
        if (found == Flights().end()) {
            return;  // a close in progress reports the fetch once more
        }
        const Flight flight = found->second;
        Flights().erase(found);
        HttpResult result;
        // Status 0: no HTTP answer at all (refused, unknown host, blocked by the browser, timed out).
        if (fetch->status == 0 || fetch->readyState < 4) {
            result.networkError = true;
            const double waited =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - flight.started).count();
            if (flight.timeoutSeconds > 0 && waited >= flight.timeoutSeconds * 0.95) {
                result.error = "timed out after " + std::to_string(static_cast<int>(std::lround(waited))) + " s";
            } else {
                result.error = "no answer (refused, unreachable or blocked)";
            }
        } else if (fetch->numBytes > flight.maxBodyBytes) {
            result.networkError = true;
            result.error = "answer larger than " + std::to_string(flight.maxBodyBytes) + " bytes";
        } else {
            result.status = fetch->status;
            if (fetch->data && fetch->numBytes > 0) {
                result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            }
        }
        emscripten_fetch_close(fetch);
        if (flight.client) {
            flight.client->Deliver(flight.id, std::move(result));
        }
        if (flight.owner) {
            Next(*flight.owner);
        }
    }

    // Sends the client's oldest waiting request when none of its own is on its way.
    static void Next(HttpClient& client) {
        while (!client.m_requests.empty() && !Busy(&client)) {
            HttpClient::Request request = std::move(client.m_requests.front());
            client.m_requests.pop_front();
            Send(client, request);
        }
    }

    // The body is handed to the browser within emscripten_fetch (the transfer copies it), so it
    // only has to live through this call.
    static void Send(HttpClient& client, const HttpClient::Request& request) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, request.body ? "POST" : "GET");
        if (request.body) {
            attr.requestData = request.body->data();
            attr.requestDataSize = request.body->size();
        }
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        // The browser has one limit per request; the total one bounds the connect phase too.
        const HttpOptions& options = client.m_options;
        const float limit =
            options.totalTimeoutSeconds > 0 ? options.totalTimeoutSeconds : options.connectTimeoutSeconds;
        attr.timeoutMSecs = limit > 0 ? static_cast<unsigned>(std::max(1L, std::lround(limit * 1000.0f))) : 0;
        attr.onsuccess = &HttpFetchEvents::Finished;
        attr.onerror = &HttpFetchEvents::Finished;
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
        if (!fetch) {
            HttpResult result;
            result.networkError = true;
            result.error = "the browser refused to start the request";
            client.Deliver(request.id, std::move(result));
            return;
        }
        Flights()[fetch] = Flight{
            &client, &client, request.id, std::chrono::steady_clock::now(), limit, options.maxBodyBytes, request.scope};
    }
};

HttpClient::HttpClient(HttpOptions options) : m_options(options) {
}

HttpClient::~HttpClient() {
    ForgetFlights(this, false);
    for (auto& [fetch, flight] : Flights()) {
        if (flight.owner == this) {
            flight.owner = nullptr;
        }
    }
}

void HttpClient::Deliver(uint64_t id, HttpResult result) {
    // Cancelled Screen requests are no longer waited for; a Delivered one is (to be logged).
    if (m_waiting.count(id) > 0) {
        m_finished.push_back(Finished{id, std::move(result)});
    }
}

// The browser runs every transfer to its end, so a Delivered request needs nothing more here.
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
    const bool usable = DescribeUrl(url, body ? "POST" : "GET", label, error);
    const uint64_t id = Admit(std::move(onDone), label, usable, error, scope);
    if (!usable) {
        return id;
    }
    m_requests.push_back(Request{id, std::move(url), scope, std::move(body)});
    HttpFetchEvents::Next(*this);
    return id;
}

void HttpClient::Poll() {
    std::vector<Finished> batch;
    batch.swap(m_finished);
    RunCallbacks(batch);
}

void HttpClient::CancelAll() {
    m_cancelledBelow = m_nextId;
    m_finished.clear();
    // A Screen request not sent yet never is.
    std::erase_if(m_requests, [](const Request& request) { return request.scope == HttpScope::Screen; });
    // What stays waiting is a Delivered request on its way or still to be sent: its answer is
    // only logged.
    auto queued = [this](uint64_t id) {
        return std::any_of(m_requests.begin(), m_requests.end(), [id](const Request& r) { return r.id == id; });
    };
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->second.scope == HttpScope::Delivered && (InFlight(this, it->first) || queued(it->first))) {
            it->second.onDone = nullptr;
            ++it;
        } else {
            it = m_waiting.erase(it);
        }
    }
    ForgetFlights(this, true);
}

}  // namespace eng
