/*
 * Builds, reads, checks and writes the player's profile as JSON. ToText dumps the tree that ToJson
 * builds, to which each HeroUpgrades entry adds its own object; reading goes the other way,
 * through FromJson and a JsonRecordReader. FromJson takes numbers as they come, so
 * ClampToSaneRanges has to follow it before the values are relied on. The key strings in the
 * reading and writing halves must match, or a saved field comes back as its default.
 */
#include "data/UserData.h"

#include <algorithm>
#include <array>
#include <limits>

#include "data/JsonRecordReader.h"

namespace tob {

namespace {

// Used for a new profile and for a file without a currentHero key. It is also in kFirstRunChefs,
// so the chef in use on a first start has an entry and does not count as locked.
constexpr const char* kFirstRunHero = "Pavok";
// The chefs every new profile owns, in this order.
constexpr std::array<const char*, 6> kFirstRunChefs = {"Pavok", "Dravi", "Fenwa", "Rusko", "Ilvo", "Enzi"};
// Compact: no indentation, no line breaks.
constexpr int kCompactIndent = -1;

}  // namespace

HeroUpgrades HeroUpgrades::FromJson(JsonRecordReader& in) {
    HeroUpgrades entry;
    in.Read("heroName", entry.heroName, "");
    in.Read("upgradeLevel", entry.upgradeLevel, 0);
    return entry;
}

nlohmann::ordered_json HeroUpgrades::ToJson() const {
    nlohmann::ordered_json out;
    out["heroName"] = heroName;
    out["upgradeLevel"] = upgradeLevel;
    return out;
}

UserData UserData::FirstRun() {
    UserData profile;
    profile.currentHero = kFirstRunHero;
    for (const char* chef : kFirstRunChefs) {
        profile.heroUpgrades.push_back({chef, HeroUpgrades::kOwnedLevel});
    }
    return profile;
}

UserData UserData::FromJson(JsonRecordReader& in) {
    UserData profile;
    in.Read("currentHero", profile.currentHero, kFirstRunHero);
    in.Read("coins", profile.coins, 0);
    in.Read("coinsLastRound", profile.coinsLastRound, 0);
    in.Read("highestScore", profile.highestScore, 0);
    in.Read("totalScore", profile.totalScore, 0);
    in.Read("highestGuest", profile.highestGuest, 0);
    in.Read("totalGuest", profile.totalGuest, 0);
    in.ReadObjects("heroUpgrades", profile.heroUpgrades, {});
    return profile;
}

std::vector<std::string> UserData::ClampToSaneRanges() {
    std::vector<std::string> changes;
    auto clamp = [&changes](const std::string& key, int& value, int low, int high) {
        const int held = std::clamp(value, low, high);
        if (held != value) {
            // The message needs the old value, so it is built before the assignment. Coins of -5
            // are reported as -5 and then become 0.
            changes.push_back("key \"" + key + "\" was " + std::to_string(value) + ", out of range [" +
                              std::to_string(low) + ", " + std::to_string(high) + "]; read as " + std::to_string(held));
            value = held;
        }
    };
    constexpr int kMost = std::numeric_limits<int>::max();
    clamp("coins", coins, 0, kMost);
    clamp("coinsLastRound", coinsLastRound, 0, kMost);
    clamp("highestScore", highestScore, 0, kMost);
    clamp("totalScore", totalScore, 0, kMost);
    clamp("highestGuest", highestGuest, 0, kMost);
    clamp("totalGuest", totalGuest, 0, kMost);
    // The index goes into the key so that the message points at one entry: a level of 1200 in the
    // third is reported as heroUpgrades[2].upgradeLevel and becomes 1000.
    for (size_t i = 0; i < heroUpgrades.size(); ++i) {
        clamp("heroUpgrades[" + std::to_string(i) + "].upgradeLevel", heroUpgrades[i].upgradeLevel,
              HeroUpgrades::kOwnedLevel, HeroUpgrades::kMaxLevel);
    }
    return changes;
}

nlohmann::ordered_json UserData::ToJson() const {
    nlohmann::ordered_json out;
    out["currentHero"] = currentHero;
    out["coins"] = coins;
    out["coinsLastRound"] = coinsLastRound;
    out["highestScore"] = highestScore;
    out["totalScore"] = totalScore;
    out["highestGuest"] = highestGuest;
    out["totalGuest"] = totalGuest;
    // Made an array explicitly because a default-constructed value is null, and an empty list
    // would then be written as null instead of [].
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::array();
    for (const HeroUpgrades& entry : heroUpgrades) {
        upgrades.push_back(entry.ToJson());
    }
    out["heroUpgrades"] = std::move(upgrades);
    return out;
}

std::string UserData::ToText() const {
    // A name that is not valid UTF-8 is written with replacement characters rather than
    // failing the whole save.
    return ToJson().dump(kCompactIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tob
