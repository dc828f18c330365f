#pragma once

#include <string>

#include "data/SharedList.h"

namespace tob {

class JsonRecordReader;

// One chef of data/heroes.json. Arrays marked per level are indexed by the chef's upgrade level,
// 0 first; upgradeCosts has one entry per level (entry L is the price of the upgrade from L to
// L + 1, entry 0 also the unlock price) and every per-level array at least as many.
struct HeroData {
    // Filled in by the chef queries that apply upgrades; the file's value is not used.
    int heroLevel = 0;
    // Health at level 0; with upgrades applied, health + level.
    int health = 0;
    // Unique key of the chef, stored in the profile.
    std::string name;
    // Portrait template of the selection cards and the current-chef display.
    std::string sprite;
    std::string weapon;
    // Handed to the chef on the board when a run starts.
    std::string effect;
    std::string description;
    SharedList<int> upgradeCosts;
    SharedList<int> Charisma;
    SharedList<int> Fortune;
    SharedList<int> Luck;
    SharedList<float> pointsEarnedBuff;
    SharedList<float> coinsEarnedBuff;
    SharedList<int> cookieHeartSpawnBuff;
    SharedList<int> cookiePointSpawnBuff;
    SharedList<int> hazardTimerBuff;
    SharedList<int> guestTimerBuff;
    SharedList<int> foodAmountBuff;
    SharedList<std::string> weaponFilter;
    SharedList<std::string> itemFilter;
    // Filled in by the chef queries that apply upgrades: the price of the next upgrade.
    int nextUpgradeCost = 0;
    // Place in the selection order: 0, 1, 2, ... without gaps or repeats.
    int precedence = 0;
    // Template of the chef on the board.
    std::string objectlocation;
    SharedList<std::string> StartDialogue;
    SharedList<std::string> HappyDialogue;
    SharedList<std::string> AngryDialogue;

    // A copy that shares the arrays, with heroLevel 0.
    HeroData Project() const;

    static HeroData FromJson(JsonRecordReader& in);
};

}  // namespace tob
