/*
 * Feeds the limiter addresses and times chosen by the tests, so refills can be worked out exactly
 * and nothing has to sleep. Each address draws on its own bucket of tokens, which starts full and
 * refills steadily. The tests cover that arithmetic, the exemption of loopback and the dropping of
 * idle addresses.
 */
#include <gtest/gtest.h>

#include "RateLimiter.h"

namespace board {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, BurstThenSteadyRatePerAddress) {
    // Two tokens a second, at most three held, loopback not limited.
    RateLimiter limiter(2, 3, false);
    const auto start = RateLimiter::Clock::time_point{} + 100s;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Allow("203.0.113.7", start)) << i;
    }
    EXPECT_FALSE(limiter.Allow("203.0.113.7", start));
    EXPECT_TRUE(limiter.Allow("203.0.113.8", start)) << "another address has its own bucket";
    EXPECT_FALSE(limiter.Allow("203.0.113.7", start + 400ms)) << "0.8 of a token is not enough";
    // The refusal at 400 ms cost nothing, so 0.6 s at 2 a second gives 1.2 tokens. This request
    // takes one, and the 0.2 left refuses the next.
    EXPECT_TRUE(limiter.Allow("203.0.113.7", start + 600ms));
    EXPECT_FALSE(limiter.Allow("203.0.113.7", start + 600ms));
    // A long pause refills up to the burst, not beyond.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Allow("203.0.113.7", start + 1h)) << i;
    }
    EXPECT_FALSE(limiter.Allow("203.0.113.7", start + 1h));
}

TEST(RateLimiterTest, LoopbackIsExemptUnlessAsked) {
    const auto now = RateLimiter::Clock::now();
    RateLimiter exempt(1, 1, false);
    RateLimiter strict(1, 1, true);
    for (const char* address : {"127.0.0.1", "127.3.2.1", "::1", "::ffff:127.0.0.1"}) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(exempt.Allow(address, now)) << address;
        }
        // With a burst of 1 and one fixed time, the second request finds no token. Each spelling
        // of loopback has its own bucket here.
        EXPECT_TRUE(strict.Allow(address, now)) << address;
        EXPECT_FALSE(strict.Allow(address, now)) << address;
    }
    EXPECT_FALSE(RateLimiter::IsLoopback("10.127.0.1"));
    EXPECT_FALSE(RateLimiter::IsLoopback("::ffff:10.0.0.1"));
}

TEST(RateLimiterTest, ForgetsIdleAddressesSoMemoryStaysBounded) {
    RateLimiter limiter(10, 2, true);
    const auto start = RateLimiter::Clock::time_point{} + 100s;
    for (int i = 0; i < 200000; ++i) {
        // One new address each millisecond, 200 seconds in all, and none returns. The bound below,
        // 16 * 4100 = 65600, is about a third of them, so it holds only if idle ones are dropped
        // along the way.
        limiter.Allow("2001:db8::" + std::to_string(i), start + std::chrono::milliseconds(i));
    }
    // Each address refills within 0.2 s, so only the latest few hundred need remembering; the
    // rest are dropped whenever a shard passes its threshold.
    EXPECT_LT(limiter.TrackedAddresses(), 16u * 4100u);
    EXPECT_GT(limiter.TrackedAddresses(), 0u);
}

}  // namespace
}  // namespace board
