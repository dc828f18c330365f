/*
 * Derives a day's run from its date string alone, so that a replay can be checked without stored
 * data. Day formats the date, Seed hashes it, and Chef counts days since 1970 and takes turns
 * through the chef list. IsTheDaysRun works out the same values again and compares them with the
 * replay, so changing the hash, the chef list or its order makes earlier replays fail.
 */
#include "game/rules/DailyKitchen.h"

#include <cstdio>

#include "data/HeroRepository.h"
#include "platform/Random.h"

namespace tob::daily {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last. For
    // 1970-01-01 this gives year 1969, day 306 of that year and 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

bool ParseDay(const std::string& day, long& days) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char tail = 0;
    // The extra %c catches leftovers that still fit ten characters: "2024-1-05x" reads four fields
    // and is refused.
    if (day.size() != 10 || std::sscanf(day.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3 || m < 1 || m > 12 ||
        d < 1 || d > 31) {
        return false;
    }
    days = DaysFromCivil(y, m, d);
    return true;
}

}  // namespace

std::string Day(std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return buffer;
}

uint64_t Seed(const std::string& day) {
    // FNV-1a over a fixed prefix and the day: the same on every device.
    uint64_t hash = 0xcbf29ce484222325ull;
    // The prefix is part of the hash; another text would give each day another seed.
    for (char c : "tobberly daily kitchen " + day) {
        // Without the cast, a byte above 127 would hash differently where char is signed.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

std::string Chef(const std::string& day, const std::vector<std::string>& chefsByPrecedence) {
    long days = 0;
    if (chefsByPrecedence.empty() || !ParseDay(day, days)) {
        return "";
    }
    const long n = static_cast<long>(chefsByPrecedence.size());
    // The second modulo keeps days before 1970 in range: with 3 chefs, day -1 gives -1, then 2.
    return chefsByPrecedence[static_cast<size_t>(((days % n) + n) % n)];
}

std::vector<std::string> ChefsByPrecedence() {
    std::vector<std::string> chefs;
    if (HeroRepository* heroes = HeroRepository::Instance()) {
        for (const auto& hero : heroes->GetHeroesByPrecedence()) {
            chefs.push_back(hero->name);
        }
    }
    return chefs;
}

// The reason is written just on failure; on success it keeps what the caller had in it.
bool IsTheDaysRun(const Replay& replay, const std::vector<std::string>& chefsByPrecedence, std::string& why) {
    const std::string chef = Chef(replay.daily, chefsByPrecedence);
    if (chef.empty()) {
        why = "the daily line \"" + replay.daily + "\" is not a day";
        return false;
    }
    const eng::Random::State state = eng::Random::StateOfSeed(Seed(replay.daily));
    bool same = true;
    for (int i = 0; i < 4; ++i) {
        same = same && state.words[i] == replay.state[i];
    }
    if (!same) {
        why = "its state is not the seed of " + replay.daily;
        return false;
    }
    if (replay.chef != chef || replay.level != kLevel) {
        why = "the chef of " + replay.daily + " is " + chef + " at level " + std::to_string(kLevel) + ", not " +
              replay.chef + " at level " + std::to_string(replay.level);
        return false;
    }
    return true;
}

}  // namespace tob::daily
