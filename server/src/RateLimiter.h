#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace board {

// A token bucket per client address: `perSecond` requests a second on average, bursts of up to
// `burst`. Memory stays bounded: addresses whose bucket has filled up again are forgotten.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perSecond <= 0 lets every request through.
    RateLimiter(double perSecond, double burst, bool limitLoopback);

    // Whether a request from `address` may go ahead at `now`; if so it uses up one token.
    bool Allow(const std::string& address, Clock::time_point now);

    static bool IsLoopback(const std::string& address);

    // How many addresses have a bucket now.
    size_t TrackedAddresses();

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    static constexpr size_t kShards = 16;
    static constexpr size_t kPruneAbove = 4096;

    void Prune(Shard& shard, Clock::time_point now);

    double m_perSecond;
    double m_burst;
    bool m_limitLoopback;
    std::array<Shard, kShards> m_shards;
};

}  // namespace board
