/*
 * Turns one JSON object into a chef record and makes the copies that upgrades are applied to. The
 * lists fall back to empty here, and the length and content checks are left to HeroRepository,
 * which compares the per-level lists with upgradeCosts once the whole record is read.
 */
#include "data/HeroData.h"

#include "data/JsonRecordReader.h"

namespace tob {

HeroData HeroData::Project() const {
    HeroData copy = *this;
    // Whatever level the file gave is dropped, so a copy starts at 0 until ApplyUpgrades sets the
    // profile's level.
    copy.heroLevel = 0;
    return copy;
}

HeroData HeroData::FromJson(JsonRecordReader& in) {
    HeroData hero;
    in.Read("heroLevel", hero.heroLevel, 0);
    in.Read("health", hero.health, 0);
    in.Read("name", hero.name, "");
    in.Read("sprite", hero.sprite, "");
    in.Read("weapon", hero.weapon, "");
    in.Read("effect", hero.effect, "");
    in.Read("description", hero.description, "");
    in.Read("upgradeCosts", hero.upgradeCosts, {});
    in.Read("Charisma", hero.Charisma, {});
    in.Read("Fortune", hero.Fortune, {});
    in.Read("Luck", hero.Luck, {});
    in.Read("pointsEarnedBuff", hero.pointsEarnedBuff, {});
    in.Read("coinsEarnedBuff", hero.coinsEarnedBuff, {});
    in.Read("cookieHeartSpawnBuff", hero.cookieHeartSpawnBuff, {});
    in.Read("cookiePointSpawnBuff", hero.cookiePointSpawnBuff, {});
    in.Read("hazardTimerBuff", hero.hazardTimerBuff, {});
    in.Read("guestTimerBuff", hero.guestTimerBuff, {});
    in.Read("foodAmountBuff", hero.foodAmountBuff, {});
    in.Read("weaponFilter", hero.weaponFilter, {});
    in.Read("itemFilter", hero.itemFilter, {});
    // ApplyUpgrades overwrites this value in both of its branches.
    in.Read("nextUpgradeCost", hero.nextUpgradeCost, 0);
    in.Read("precedence", hero.precedence, 0);
    in.Read("objectlocation", hero.objectlocation, "");
    in.Read("StartDialogue", hero.StartDialogue, {});
    in.Read("HappyDialogue", hero.HappyDialogue, {});
    in.Read("AngryDialogue", hero.AngryDialogue, {});
    return hero;
}

}  // namespace tob
