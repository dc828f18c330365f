/*
 * Checks the form of an allowed origin and matches request origins against the allowed ones.
 * ParseOrigin returns a valid origin unchanged and stores nothing; Allow stores without checking,
 * so the caller has to parse first. AllowedOrigin compares exact text, which is why the form is
 * checked so strictly.
 */
#include "Cors.h"

#include <algorithm>
#include <cctype>

namespace board {

std::optional<std::string> CorsPolicy::ParseOrigin(std::string_view origin, std::string& error) {
    if (origin == "*") {
        return std::string(origin);
    }
    size_t rest = 0;
    if (origin.starts_with("http://")) {
        rest = 7;
    } else if (origin.starts_with("https://")) {
        rest = 8;
    } else {
        error = "an origin starts with http:// or https://";
        return std::nullopt;
    }
    const std::string_view hostPort = origin.substr(rest);
    if (hostPort.empty()) {
        error = "an origin names a host";
        return std::nullopt;
    }
    // A host name, an IPv4 address or a bracketed IPv6 address, then an optional :PORT. Browsers
    // send origins in lower case and without a path, so an origin given otherwise would never match.
    const size_t colon = hostPort.rfind(':');
    // The last colon may lie inside an IPv6 address, so it marks the port only when there is no
    // bracket.
    const bool bracketed = hostPort.front() == '[';
    // One past the end of the host: 3 for "a.b:80" and 5 for "[::1]:8080". With no ']' find gives
    // npos, and adding 1 wraps it to 0, which the next check looks for.
    const size_t hostEnd = bracketed                         ? hostPort.find(']') + 1
                           : colon == std::string_view::npos ? hostPort.size()
                                                             : colon;
    if (bracketed && hostEnd == 0) {
        error = "an IPv6 host needs its closing ]";
        return std::nullopt;
    }
    // Walks only what is between the brackets, if there are any.
    for (size_t i = bracketed ? 1 : 0; i < (bracketed ? hostEnd - 1 : hostEnd); ++i) {
        const char c = hostPort[i];
        const bool allowed = std::islower(static_cast<unsigned char>(c)) ||
                             std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' ||
                             (bracketed && c == ':');
        if (!allowed) {
            error = "an origin is the scheme, a lower-case host and an optional :PORT, with no path";
            return std::nullopt;
        }
    }
    // Catches ":80", where the host ends at 0, and "[]", where it ends at 2.
    if (hostEnd == (bracketed ? 2u : 0u)) {
        error = "an origin names a host";
        return std::nullopt;
    }
    if (hostEnd < hostPort.size()) {
        const std::string_view port = hostPort.substr(hostEnd);
        // The length and digit tests must precede stoi: they leave it one to five digits, at most
        // 99999, so it cannot throw.
        if (port.size() < 2 || port.size() > 6 || port[0] != ':' ||
            !std::all_of(port.begin() + 1, port.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
            std::stoi(std::string(port.substr(1))) > 65535) {
            error = "an origin's port is :1 to :65535, with no path after it";
            return std::nullopt;
        }
    }
    return std::string(origin);
}

std::optional<std::string> CorsPolicy::AllowedOrigin(std::string_view origin) const {
    for (const std::string& allowed : m_origins) {
        // Matches even a request without an Origin header, unlike a listed origin, and the answer
        // is "*" itself.
        if (allowed == "*") {
            return allowed;
        }
        if (!origin.empty() && allowed == origin) {
            return allowed;
        }
    }
    return std::nullopt;
}

}  // namespace board
