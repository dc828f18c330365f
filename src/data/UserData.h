#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tob {

class JsonRecordReader;

// The upgrade level of one chef the player owns. A chef without an entry is locked.
struct HeroUpgrades {
    // The level GetUpgradesForHero reports for a chef without an entry.
    static constexpr int kLockedLevel = -1;
    static constexpr int kOwnedLevel = 0;
    static constexpr int kLevelsPerUpgrade = 1;
    // Far beyond any chef's last level, and small enough that level-based sums cannot overflow.
    static constexpr int kMaxLevel = 1000;

    // A chef's name, matched exactly (case matters).
    std::string heroName;
    // 0 = owned, not upgraded; each upgrade adds 1.
    int upgradeLevel = 0;

    static HeroUpgrades FromJson(JsonRecordReader& in);
    nlohmann::ordered_json ToJson() const;

    friend bool operator==(const HeroUpgrades&, const HeroUpgrades&) = default;
};

// The player's progress, kept in "/userData.json" in the data directory. Fields are in file
// order; each field is also its JSON key.
struct UserData {
    std::string currentHero;
    int coins = 0;
    // Coins earned in the last run that earned any.
    int coinsLastRound = 0;
    int highestScore = 0;
    int totalScore = 0;
    int highestGuest = 0;
    int totalGuest = 0;
    // At most one entry per chef.
    std::vector<HeroUpgrades> heroUpgrades;

    // The profile of a first start: every counter 0, Pavok in use, the six chefs owned at level 0.
    static UserData FirstRun();

    // A file that lacks keys (older or hand-made) reads them as 0, the first-run chef and an
    // empty list of upgrades.
    static UserData FromJson(JsonRecordReader& in);
    // Puts read values back in range: negative counters become 0, upgrade levels are held
    // within [0, HeroUpgrades::kMaxLevel]. Returns one line per change, naming the key.
    std::vector<std::string> ClampToSaneRanges();
    // Keys in field order.
    nlohmann::ordered_json ToJson() const;
    // The file's text: compact, no spaces or line breaks.
    std::string ToText() const;

    friend bool operator==(const UserData&, const UserData&) = default;
};

}  // namespace tob
