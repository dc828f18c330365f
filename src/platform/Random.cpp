/*
 * Holds one process-wide generator with two separate streams: four words that deal the game's
 * numbers, and one word for draws that only affect looks. Seeding fills both from a single number,
 * and the game's integer and float draws shape the raw 64-bit output of Next(). Saving and
 * restoring cover the four words alone, so the cosmetic stream and the remembered seed stay as
 * they were.
 */
#include "platform/Random.h"

#include <chrono>
#include <utility>

namespace eng {

namespace {

// splitmix64 seeds xoshiro256** — small, fast and identical on every platform.
struct Generator {
    uint64_t seed = 1;
    uint64_t s[4] = {1, 2, 3, 4};
    uint64_t cosmetic = 1;
};

// Built on first use, so it already exists when autoSeed calls Seed during static initialisation.
Generator& Gen() {
    static Generator gen;
    return gen;
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63: at 0 the right shift would be by 64, which is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

struct AutoSeed {
    AutoSeed() {
        Random::Seed(1);
    }
} autoSeed;

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator& gen = Gen();
    gen.seed = seed;
    uint64_t x = seed;
    for (uint64_t& word : gen.s) {
        word = SplitMix(x);
    }
    gen.cosmetic = SplitMix(x);
}

// Has to fill its words in the same order as Seed, or the two would disagree.
Random::State Random::StateOfSeed(uint64_t seed) {
    State state;
    uint64_t x = seed;
    for (uint64_t& word : state.words) {
        word = SplitMix(x);
    }
    return state;
}

Random::State Random::SaveState() {
    State state;
    for (int i = 0; i < 4; ++i) {
        state.words[i] = Gen().s[i];
    }
    return state;
}

void Random::RestoreState(const State& state) {
    Generator& gen = Gen();
    for (int i = 0; i < 4; ++i) {
        gen.s[i] = state.words[i];
    }
    // xoshiro must not run from all zeros; a saved state never is.
    if ((gen.s[0] | gen.s[1] | gen.s[2] | gen.s[3]) == 0) {
        gen.s[0] = 1;
    }
}

float Random::CosmeticRange(float min, float max) {
    const uint64_t bits = SplitMix(Gen().cosmetic) >> 40;  // 24 bits, exact in a float
    return min + (max - min) * (static_cast<float>(bits) / static_cast<float>((1u << 24) - 1));
}

uint64_t Random::CurrentSeed() {
    return Gen().seed;
}

uint64_t Random::FreshSeed() {
    auto now = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::random_device device;
    uint64_t x = now ^ (static_cast<uint64_t>(device()) << 32) ^ device();
    return SplitMix(x) % 1000000000ull;
}

uint64_t Random::Next() {
    uint64_t* s = Gen().s;
    // The result comes from the old state, and t keeps the old s[1], which the steps below
    // overwrite.
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::RangeInclusive(int min, int max) {
    if (max < min) {
        std::swap(min, max);
    }
    // 64-bit arithmetic holds even the full int range, whose span is 2^32. For 1 to 6 the span is
    // 6 and the limit UINT64_MAX - 3, a multiple of 6, so the top four draws are thrown back.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = Next();
    while (draw >= limit) {
        draw = Next();
    }
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

int Random::RangeExclusive(int min, int max) {
    if (max <= min) {
        return min;
    }
    return RangeInclusive(min, max - 1);
}

float Random::Value() {
    // 24 random bits give every float in [0, 1] on an even grid, 1 included.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace eng
