/*
 * Turns the server's command-line arguments into an Options value, starting from the defaults and
 * overwriting fields as flags are met. ParseOptions walks the arguments once, left to right, and
 * passes numbers and addresses to two strict helpers that accept a text only when the whole of it
 * fits. The first bad argument ends the walk with a message in `error` and no options. The check
 * that compares several settings runs after the walk, so the order of the flags does not matter to
 * it.
 */
#include "Options.h"

#include <charconv>
#include <string>

namespace board {

// The defaults quoted here are plain text repeated from the initialisers in Options.h, so a change
// to one has to be made in the other.
const char* const kUsage =
    "usage: tobberly-board [--listen HOST:PORT] [--store sqlite:PATH | redis://HOST:PORT] [--boards FILE]\n"
    "                      [--threads N] [--rate-limit PER_SECOND] [--rate-burst N] [--rate-limit-loopback]\n"
    "                      [--replay-checker EXE [--checker-assets DIR] [--replay-checks N] [--replay-queue N]]\n"
    "  --listen HOST:PORT     address to serve (default 127.0.0.1:8090; port 0 picks a free one)\n"
    "  --store sqlite:PATH    keep the boards in an SQLite file (default sqlite:tobberly-board.sqlite3)\n"
    "  --store redis://H:P    keep the boards in Redis, shared by any number of servers\n"
    "  --boards FILE          the boards and their codes (default: boards.json of the server)\n"
    "  --threads N            connections served at once (default 64)\n"
    "  --rate-limit N         requests a second allowed per client address, 0 for no limit (default 20)\n"
    "  --rate-burst N         requests allowed at once per client address (default 60)\n"
    "  --rate-limit-loopback  limit loopback clients too (they are exempt by default)\n"
    "  --replay-checker EXE   the game's executable, run headless to check daily replays\n"
    "  --checker-assets DIR   the game's assets folder for the checker (default: the checker's own)\n"
    "  --replay-checks N      daily replays checked at once (default 2)\n"
    "  --replay-queue N       daily posts that may wait for a check; more are answered 503 (default 8)\n";

namespace {

// std::from_chars skips no leading spaces and takes no plus sign, and the test of `end` turns down
// trailing text: "64" passes, while "64x", " 64" and "" fail. `out` may already be changed when
// trailing text makes the answer false.
template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// "HOST:PORT" or "[V6HOST]:PORT".
bool ParseHostPort(const std::string& text, std::string& host, int& port) {
    // Splitting at the last colon leaves the colons of an IPv6 address in the host: "[::1]:8090"
    // gives "[::1]" and "8090".
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    host = text.substr(0, colon);
    // The brackets only mark where the address ends, so "[::1]" becomes "::1". A bare "[]" becomes
    // empty and fails the check below.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return !host.empty() && ParseNumber(text.substr(colon + 1), port) && port >= 0 && port <= 65535;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error, bool& help) {
    Options options;
    help = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            // Help ends the walk at once, so later arguments are not looked at, but a bad argument
            // before it has already been reported.
            help = true;
            return options;
        }
        if (flag == "--rate-limit-loopback") {
            options.rateLimitLoopback = true;
            continue;
        }
        // Checking the name before asking for a value reports a misspelt last flag as unknown, not
        // as lacking a value. It also lets the final else below assume a rate flag, so a new flag
        // with a value must be added both here and to the chain.
        if (flag != "--listen" && flag != "--store" && flag != "--boards" && flag != "--threads" &&
            flag != "--rate-limit" && flag != "--rate-burst" && flag != "--replay-checker" &&
            flag != "--checker-assets" && flag != "--replay-checks" && flag != "--replay-queue") {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& text = arguments[++i];
        const std::string problem = flag + " " + text + ": ";
        if (flag == "--listen") {
            if (!ParseHostPort(text, options.host, options.port)) {
                error = problem + "expected HOST:PORT";
                return std::nullopt;
            }
        } else if (flag == "--store") {
            if (text.starts_with("sqlite:") && text.size() > 7) {
                options.storeKind = "sqlite";
                options.sqlitePath = text.substr(7);
            } else if (text.starts_with("redis://")) {
                std::string rest = text.substr(8);
                if (!rest.empty() && rest.back() == '/') {
                    rest.pop_back();
                }
                options.storeKind = "redis";
                // ParseHostPort lets port 0 through because it means "pick a free one" when
                // listening; there is no such meaning when connecting, so it is refused here.
                if (!ParseHostPort(rest, options.redisHost, options.redisPort) || options.redisPort == 0) {
                    error = problem + "expected redis://HOST:PORT";
                    return std::nullopt;
                }
            } else {
                error = problem + "expected sqlite:PATH or redis://HOST:PORT";
                return std::nullopt;
            }
        } else if (flag == "--boards") {
            options.boardsPath = text;
        } else if (flag == "--replay-checker") {
            options.replayChecker = text;
        } else if (flag == "--checker-assets") {
            options.checkerAssets = text;
        } else if (flag == "--replay-checks") {
            if (!ParseNumber(text, options.replayChecks) || options.replayChecks < 1 || options.replayChecks > 256) {
                error = problem + "expected a number from 1 to 256";
                return std::nullopt;
            }
        } else if (flag == "--replay-queue") {
            if (!ParseNumber(text, options.replayQueue) || options.replayQueue < 0 || options.replayQueue > 4096) {
                error = problem + "expected a number from 0 to 4096";
                return std::nullopt;
            }
        } else if (flag == "--threads") {
            if (!ParseNumber(text, options.threads) || options.threads < 1 || options.threads > 4096) {
                error = problem + "expected a number from 1 to 4096";
                return std::nullopt;
            }
        } else {
            // Only the two rate flags get this far, and the reference lets one parse and one range
            // check serve both.
            double& target = flag == "--rate-limit" ? options.ratePerSecond : options.rateBurst;
            if (!ParseNumber(text, target) || target < 0) {
                error = problem + "expected a number of requests, 0 or more";
                return std::nullopt;
            }
        }
    }
    // A post waiting for its check holds a connection thread: some must be left for the rest.
    if (!options.replayChecker.empty() && options.replayChecks + options.replayQueue >= options.threads) {
        // Equal numbers are refused too: with the default 2 checks and 8 waiting, --threads 10
        // ends here and 11 passes. The range checks above keep the sum to 4352 at most, so it
        // cannot overflow.
        error = "--replay-checks and --replay-queue (" + std::to_string(options.replayChecks + options.replayQueue) +
                " together) must be fewer than --threads (" + std::to_string(options.threads) +
                "): each daily post being checked or waiting holds a connection thread";
        return std::nullopt;
    }
    return options;
}

}  // namespace board
