/*
 * Decides for each client address whether a request may go ahead, topping up its bucket for the
 * time since the last request and then taking a token. Addresses are spread by hash over shards
 * with a mutex each, so requests contend only within a shard.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <functional>

namespace board {

// A burst below 1 is raised to 1, since a bucket that cannot hold a whole token would refuse every
// request.
RateLimiter::RateLimiter(double perSecond, double burst, bool limitLoopback)
    : m_perSecond(perSecond), m_burst(std::max(1.0, burst)), m_limitLoopback(limitLoopback) {
}

bool RateLimiter::IsLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (m_perSecond <= 0 || (!m_limitLoopback && IsLoopback(address))) {
        return true;
    }
    Shard& shard = m_shards[std::hash<std::string>{}(address) % kShards];
    std::lock_guard lock(shard.mutex);
    auto [it, fresh] = shard.buckets.try_emplace(address);
    Bucket& bucket = it->second;
    if (fresh) {
        bucket.tokens = m_burst;
    } else {
        const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
        // At 20 a second an empty bucket holds 10 tokens after half a second. Threads may get the
        // lock in another order than they read the clock, so a negative time counts as 0.
        bucket.tokens = std::min(m_burst, bucket.tokens + std::max(0.0, elapsed) * m_perSecond);
    }
    // Moved forward on a refusal too, because the time up to `now` has already been turned into
    // tokens.
    bucket.updated = now;
    const bool allowed = bucket.tokens >= 1.0;
    if (allowed) {
        bucket.tokens -= 1.0;
    }
    if (fresh && shard.buckets.size() > kPruneAbove) {
        Prune(shard, now);
    }
    return allowed;
}

size_t RateLimiter::TrackedAddresses() {
    size_t count = 0;
    for (Shard& shard : m_shards) {
        std::lock_guard lock(shard.mutex);
        count += shard.buckets.size();
    }
    return count;
}

void RateLimiter::Prune(Shard& shard, Clock::time_point now) {
    std::erase_if(shard.buckets, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
        // A full bucket behaves just like a new one, so dropping it changes no later answer.
        return entry.second.tokens + elapsed * m_perSecond >= m_burst;
    });
}

}  // namespace board
