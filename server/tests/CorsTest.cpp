// Which origins --allow-origin takes, and which pages then may read the answers.

#include <gtest/gtest.h>

#include "Cors.h"

namespace board {
namespace {

TEST(CorsTest, OriginsAreTakenAsBrowsersSendThem) {
    // Scheme and host must be lower case, and a port, once its colon is there, must be a number in
    // range: 99999 exceeds the highest TCP port, 65535.
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"*", true},
        {"http://127.0.0.1:8080", true},
        {"https://tobberly.example", true},
        {"http://[::1]:8080", true},
        {"http://phone-host.lan", true},
        {"http://127.0.0.1:8080/", false},  // a path: never what a browser sends
        {"http://127.0.0.1:8080/lb/", false},
        {"HTTP://host", false},
        {"http://Host", false},  // browsers send the host in lower case
        {"ftp://host", false},
        {"host:8080", false},
        {"http://", false},
        {"http://:8080", false},
        {"http://host:", false},
        {"http://host:99999", false},
        {"http://host:80x", false},
        {"http://[::1:8080", false},
        {"", false},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<std::string> origin = CorsPolicy::ParseOrigin(c.text, error);
        EXPECT_EQ(origin.has_value(), c.taken) << c.text;
        // The error must be empty exactly when an origin comes back, so each refusal has a reason.
        // The string is new for each case, so no earlier message can linger in it.
        EXPECT_EQ(error.empty(), c.taken) << c.text << ": " << error;
    }
}

TEST(CorsTest, OnlyTheOriginsAllowedMayRead) {
    CorsPolicy none;
    EXPECT_FALSE(none.AllowedOrigin("http://127.0.0.1:8080"));

    CorsPolicy some;
    some.Allow("http://127.0.0.1:8080");
    // A second Allow adds to the first and does not replace it. The answer is the one origin that
    // asked, since Access-Control-Allow-Origin can name only one.
    some.Allow("http://192.168.1.20:8080");
    EXPECT_EQ(some.AllowedOrigin("http://192.168.1.20:8080"), "http://192.168.1.20:8080");
    EXPECT_EQ(some.AllowedOrigin("http://127.0.0.1:8080"), "http://127.0.0.1:8080");
    EXPECT_FALSE(some.AllowedOrigin("http://127.0.0.1:8081"));
    // This starts with an allowed origin, so comparing prefixes would wrongly let it in; the whole
    // text must match.
    EXPECT_FALSE(some.AllowedOrigin("http://127.0.0.1:8080.evil.example"));
    EXPECT_FALSE(some.AllowedOrigin(""));  // not a cross-origin page: nothing to allow
    EXPECT_FALSE(some.AllowedOrigin("null"));

    CorsPolicy any;
    any.Allow("*");
    // With "*" allowed, the answer is the star itself, not the origin that asked.
    EXPECT_EQ(any.AllowedOrigin("http://anywhere.example"), "*");
}

}  // namespace
}  // namespace board
