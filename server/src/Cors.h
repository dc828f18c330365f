#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

// Which web pages of other origins may read the server's answers (cross-origin resource
// sharing). None by default: a page served from the same origin (a proxy in front of the server
// at /lb/) needs nothing, and browsers keep the answers from every other page.
class CorsPolicy {
public:
    // "*" or an origin as a browser sends it: http or https, a host, an optional port, no path
    // ("http://192.168.1.20:8080"). An empty optional when `origin` is neither; `error` says why.
    static std::optional<std::string> ParseOrigin(std::string_view origin, std::string& error);

    void Allow(std::string origin) {
        m_origins.push_back(std::move(origin));
    }
    bool Empty() const {
        return m_origins.empty();
    }

    // The Access-Control-Allow-Origin value for a request from `origin` (its Origin header,
    // empty when it had none), or nothing when that page may not read the answer.
    std::optional<std::string> AllowedOrigin(std::string_view origin) const;

    // The methods and headers a preflight (OPTIONS) may ask for: what the game's client sends.
    static constexpr const char* kMethods = "GET, POST";
    static constexpr const char* kHeaders = "Content-Type";
    static constexpr int kPreflightSeconds = 600;

private:
    std::vector<std::string> m_origins;
};

}  // namespace board
