/*
 * Keeps the books on requests between their start and their callback. Admit files each one in
 * m_waiting under a new id, and RunCallbacks matches finished results to those entries, logs them
 * and calls back. Only m_finished is locked here; m_waiting belongs to the calling thread.
 */
#include <utility>

#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace eng {

// Shared by the desktop client (HttpClient.cpp) and the browser's (web/HttpClientWeb.cpp).

uint64_t HttpClient::Admit(std::function<void(const HttpResult&)> onDone, std::string label, bool usable,
                           const std::string& error, HttpScope scope) {
    const uint64_t id = m_nextId++;
    if (label.empty()) {
        label = "GET (unreadable URL)";
    }
    Log::Info("HTTP " + label);
    m_waiting[id] = Waiting{std::move(onDone), std::move(label), scope};
    if (!usable) {
        HttpResult result;
        result.networkError = true;
        result.error = error;
        std::lock_guard lock(m_mutex);
        m_finished.push_back(Finished{id, std::move(result)});
    }
    return id;
}

void HttpClient::RunCallbacks(std::vector<Finished>& batch) {
    for (Finished& finished : batch) {
        // A callback may cancel everything or start new requests; look each one up afresh.
        const auto found = m_waiting.find(finished.id);
        if (found == m_waiting.end()) {
            continue;
        }
        // Moved out and erased before the call, because a callback that runs CancelAll would
        // otherwise destroy the function being executed.
        Waiting waiting = std::move(found->second);
        m_waiting.erase(found);
        const HttpResult& result = finished.result;
        if (result.networkError) {
            Log::Warning("HTTP " + waiting.label + " failed: " + result.error);
        } else {
            Log::Info("HTTP " + waiting.label + " answered " + std::to_string(result.status) + " (" +
                      std::to_string(result.body.size()) + " bytes)");
        }
        // Empty when CancelAll dropped the callback of a Delivered request.
        if (waiting.onDone) {
            waiting.onDone(result);
        }
    }
}

size_t HttpClient::Pending() const {
    return m_waiting.size();
}

}  // namespace eng
