#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The game's one random generator. Every draw of the game goes through it, so a seed plus an
// input script reproduces a run exactly. The draws are defined here, not by the standard
// library's distributions (whose results differ between library versions).
class Random {
public:
    // The whole state of the generator: a run's replay keeps it, so the run can be dealt again
    // from the point it started, whatever came before it.
    struct State {
        uint64_t words[4] = {0, 0, 0, 0};
        bool operator==(const State&) const = default;
    };

    static void Seed(uint64_t seed);
    static State SaveState();
    // The state Seed(seed) starts from, without touching the generator.
    static State StateOfSeed(uint64_t seed);
    static void RestoreState(const State& state);
    static uint64_t CurrentSeed();
    // A fresh seed from the system, for runs that were given none.
    static uint64_t FreshSeed();

    // A whole number from min to max, both included (max < min swaps them).
    static int RangeInclusive(int min, int max);
    // A whole number from min (included) to max (excluded); min when max <= min.
    static int RangeExclusive(int min, int max);
    // A float from min to max, both included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();

    // A float from min to max for looks only (shakes and the like). These draws come from a
    // stream of their own, so how many frames an effect lasts never changes what is dealt next.
    static float CosmeticRange(float min, float max);

private:
    static uint64_t Next();
};

}  // namespace eng
