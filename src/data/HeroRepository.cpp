/*
 * Loads the chefs of the content file, checks and partly mends them, then answers lookups by name,
 * precedence or level. OnCreate reads plain records, CheckHeroes reports bad content and rewrites
 * foodAmountBuff and precedence where needed, and Seal turns the result into the read-only Heroes
 * list that the lookups search. Lookups that apply upgrades take a copy through Project and end in
 * ApplyLevel, which fills in level, health and next price; ApplyUpgrades runs before it when the
 * level has to come from the profile.
 */
#include "data/HeroRepository.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "data/BaseRepository.h"
#include "data/RecordLookup.h"
#include "data/UserSettingsRepository.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace tob {

namespace {

// The per-level arrays and how each is named in the file.
struct PerLevelSize {
    const char* key;
    size_t size;
};

// Collects only the lengths, so CheckLevels can treat int and float arrays alike in one loop. A
// per-level array added to HeroData needs a row here, or its missing levels go unreported.
std::vector<PerLevelSize> PerLevelSizes(const HeroData& hero) {
    return {
        {"Charisma", hero.Charisma.size()},
        {"Fortune", hero.Fortune.size()},
        {"Luck", hero.Luck.size()},
        {"pointsEarnedBuff", hero.pointsEarnedBuff.size()},
        {"coinsEarnedBuff", hero.coinsEarnedBuff.size()},
        {"cookieHeartSpawnBuff", hero.cookieHeartSpawnBuff.size()},
        {"cookiePointSpawnBuff", hero.cookiePointSpawnBuff.size()},
        {"hazardTimerBuff", hero.hazardTimerBuff.size()},
        {"guestTimerBuff", hero.guestTimerBuff.size()},
        {"foodAmountBuff", hero.foodAmountBuff.size()},
    };
}

// Pairs a list's key with whether it is empty, so that CheckSpeech needs one loop and one message
// for the three lists.
struct DialogueList {
    const char* key;
    bool empty;
};

// Takes the length of upgradeCosts as the number of levels and measures the other arrays against
// it. It only reports; the record stays as loaded.
void CheckLevels(const HeroData& hero, const std::string& place, ProblemLog& problems) {
    const size_t levels = hero.upgradeCosts.size();
    if (levels == 0) {
        problems.Report(place + ": key \"upgradeCosts\" is empty; the chef has one level and its prices read 0");
    }
    for (size_t level = 0; level < levels; ++level) {
        if (hero.upgradeCosts[static_cast<int>(level)] < 0) {
            problems.Report(place + ": key \"upgradeCosts\": entry " + std::to_string(level) + " is negative");
        }
    }
    // When levels is 0 each array passes the size test, so levels - 1 below is computed only for
    // levels of 1 or more and cannot wrap round.
    for (const PerLevelSize& array : PerLevelSizes(hero)) {
        if (array.size >= levels) {
            continue;
        }
        // With 5 levels and 3 entries this reads "levels 3 to 4 read its last entry". An empty
        // array has no last entry, hence the separate wording.
        const std::string missing = array.size == 0 ? "every level reads 0"
                                                    : "levels " + std::to_string(array.size) + " to " +
                                                          std::to_string(levels - 1) + " read its last entry";
        problems.Report(place + ": key \"" + array.key + "\" has " + std::to_string(array.size) + " entries for " +
                        std::to_string(levels) + " levels (the length of \"upgradeCosts\"); " + missing);
    }
}

// Caps the entries in a copy of the values and reports each one by level: 5, 100, 120 becomes 5,
// 99, 99 with entries 1 and 2 reported.
void CheckFoodAmountBuff(HeroData& hero, const std::string& place, ProblemLog& problems) {
    std::vector<int> values = hero.foodAmountBuff.Values();
    bool mended = false;
    for (size_t level = 0; level < values.size(); ++level) {
        if (values[level] <= HeroRepository::kMaxFoodAmountBuff) {
            continue;
        }
        problems.Report(
            place + ": key \"foodAmountBuff\": entry " + std::to_string(level) + " is " +
            std::to_string(values[level]) + ", above " + std::to_string(HeroRepository::kMaxFoodAmountBuff) +
            " (a food card would never stop growing); read as " + std::to_string(HeroRepository::kMaxFoodAmountBuff));
        values[level] = HeroRepository::kMaxFoodAmountBuff;
        mended = true;
    }
    // The copy has to be put back as a new list, or the capped values would be lost; a chef with
    // nothing to cap keeps its list.
    if (mended) {
        hero.foodAmountBuff = SharedList<int>(std::move(values));
    }
}

void CheckSpeech(const HeroData& hero, const std::string& place, ProblemLog& problems) {
    const DialogueList lists[] = {
        {"StartDialogue", hero.StartDialogue.empty()},
        {"HappyDialogue", hero.HappyDialogue.empty()},
        {"AngryDialogue", hero.AngryDialogue.empty()},
    };
    for (const DialogueList& list : lists) {
        if (list.empty) {
            problems.Report(place + ": key \"" + list.key + "\" has no lines; the chef says nothing there");
        }
    }
}

// Precedences must run 0, 1, 2, ...: the selection screens step through them by 1 and take a
// chef's place in the sorted list as its precedence. Anything else is numbered again.
void CheckPrecedence(std::vector<HeroData>& heroes, const std::string& file, ProblemLog& problems) {
    // Sorts indexes rather than the chefs, so the records keep their file order and order[place]
    // is still the record number for the message. Precedences 2, 0, 2 give the order 1, 0, 2:
    // record 1 keeps 0, record 0 changes from 2 to 1, and record 2 keeps 2.
    std::vector<size_t> order(heroes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return heroes[a].precedence < heroes[b].precedence; });
    for (size_t place = 0; place < order.size(); ++place) {
        HeroData& hero = heroes[order[place]];
        const int wanted = static_cast<int>(place);
        if (hero.precedence == wanted) {
            continue;
        }
        problems.Report(ProblemLog::RecordPlace(file, order[place], hero.name) + ": key \"precedence\" is " +
                        std::to_string(hero.precedence) +
                        ", but precedences must run 0, 1, 2, ... without gaps or repeats; taken as " +
                        std::to_string(wanted) + " (its place in precedence order, ties in file order)");
        // Changing precedence here cannot disturb the order, because the sort that reads it has
        // already finished.
        hero.precedence = wanted;
    }
}

}  // namespace

HeroRepository::HeroRepository() : HeroRepository(DataSources::Current()) {}

HeroRepository::HeroRepository(DataSources sources) : m_sources(std::move(sources)) {}

// Serves the messages; the file itself is read through the bare HeroesFileName.
std::string HeroRepository::FilePath() const {
    return BaseRepositoryCore::ContentPath(HeroesFileName);
}

// The checks must come before Seal, since they change records and Heroes holds them as const.
void HeroRepository::OnCreate() {
    BaseRepository<HeroData> baseRepo(m_sources);
    std::vector<HeroData> heroes = baseRepo.GetGameData(HeroesFileName);
    ProblemLog problems;
    CheckHeroes(heroes, FilePath(), problems);
    Heroes = RecordLookup::Seal(std::move(heroes));
}

void HeroRepository::CheckHeroes(std::vector<HeroData>& heroes, const std::string& file, ProblemLog& problems) {
    RecordLookup::ReportDuplicateNames(heroes, file, problems);
    for (size_t i = 0; i < heroes.size(); ++i) {
        HeroData& hero = heroes[i];
        const std::string place = ProblemLog::RecordPlace(file, i, hero.name);
        // A health below the minimum is reported but not raised, unlike foodAmountBuff and
        // precedence, which are mended.
        if (hero.health < kMinHealth) {
            problems.Report(place + ": key \"health\" is " + std::to_string(hero.health) + "; a chef needs at least " +
                            std::to_string(kMinHealth));
        }
        CheckLevels(hero, place, problems);
        CheckFoodAmountBuff(hero, place, problems);
        CheckSpeech(hero, place, problems);
    }
    // Runs after the loop because a gap or repeat shows only when all the chefs are compared.
    CheckPrecedence(heroes, file, problems);
}

// Sorts a copy of the pointer list: Heroes keeps its file order, while the records themselves are
// shared with the caller.
std::vector<std::shared_ptr<const HeroData>> HeroRepository::GetHeroesByPrecedence() const {
    std::vector<std::shared_ptr<const HeroData>> sorted = Heroes;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->precedence < b->precedence; });
    return sorted;
}

std::optional<HeroData> HeroRepository::GetHeroWithUpgradesByName(const std::string& name) const {
    const std::shared_ptr<const HeroData> hero = RecordLookup::FindByName(Heroes, name, true);
    if (!hero) {
        eng::Log::Error(FilePath() + ": no chef is named \"" + name + "\"");
        return std::nullopt;
    }
    // Project gives a copy to fill in, so the player's level never reaches the shared record.
    return ApplyUpgrades(hero->Project());
}

// Stops at the first match, which is the only one as long as Heroes holds what CheckPrecedence
// numbered.
std::optional<HeroData> HeroRepository::GetHeroWithUpgradesByPrecedence(int precedence) const {
    for (const auto& hero : Heroes) {
        if (hero->precedence == precedence) {
            return ApplyUpgrades(hero->Project());
        }
    }
    eng::Log::Error(FilePath() + ": no chef has the precedence " + std::to_string(precedence) + " (there are " +
                    std::to_string(Heroes.size()) + " chefs, numbered from 0)");
    return std::nullopt;
}

// Hands out the stored record itself, so its health is the level-0 value and its heroLevel and
// nextUpgradeCost are not filled in from the profile. The result is null when the name matches no
// chef, so callers must test it.
std::shared_ptr<const HeroData> HeroRepository::GetCurrentActiveHero() const {
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    const std::string current = profile ? profile->UserData.currentHero : "";
    const std::shared_ptr<const HeroData> hero = RecordLookup::FindByName(Heroes, current, false);
    if (!hero) {
        eng::Log::Error(FilePath() + ": no chef is named exactly \"" + current +
                        "\", the chef in use in the profile (key \"currentHero\")");
    }
    return hero;
}

int HeroRepository::GetMaxPrecedence() const {
    if (Heroes.empty()) {
        eng::Log::Error(FilePath() + ": no chefs loaded; the largest precedence reads 0");
        return 0;
    }
    // Starting from the first chef needs a non-empty list, which the early return above ensures.
    int largest = Heroes.front()->precedence;
    for (const auto& hero : Heroes) {
        largest = std::max(largest, hero->precedence);
    }
    return largest;
}

// Goes straight to ApplyLevel with the caller's level and skips ApplyUpgrades, so the profile is
// not consulted. A level below kOwnedLevel gives the chef in its locked state.
std::optional<HeroData> HeroRepository::GetHeroAtLevel(const std::string& name, int level) const {
    const std::shared_ptr<const HeroData> hero = RecordLookup::FindByName(Heroes, name, true);
    if (!hero) {
        eng::Log::Error(FilePath() + ": no chef is named \"" + name + "\"");
        return std::nullopt;
    }
    return ApplyLevel(hero->Project(), level);
}

HeroData HeroRepository::ApplyUpgrades(HeroData hero) const {
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    // Without a profile service the chef counts as locked. The name is read here, before the next
    // statement moves hero away.
    const int level = profile ? profile->GetUpgradesForHero(hero.name) : HeroUpgrades::kLockedLevel;
    return ApplyLevel(std::move(hero), level);
}

// Expects a fresh copy whose health is still the level-0 value, because the level is added to it;
// passing a result in again would add the level twice.
HeroData HeroRepository::ApplyLevel(HeroData hero, int level) const {
    // The last index of upgradeCosts, or -1 when it is empty. The test for lastLevel >= 0 further
    // down keeps the "beyond its last level" warning from firing for a chef that has no levels
    // listed.
    const int lastLevel = static_cast<int>(hero.upgradeCosts.size()) - 1;
    if (level < HeroUpgrades::kOwnedLevel) {
        // hero is a copy and has no place in Heroes, so the stored record is looked up again to
        // give IndexOf a pointer it can find. The exact match fits because the name was copied
        // from that record.
        const auto stored = RecordLookup::FindByName(Heroes, hero.name, false);
        eng::Log::Warning(ProblemLog::RecordPlace(FilePath(), RecordLookup::IndexOf(Heroes, stored.get()), hero.name) +
                          ": key \"name\" is not in the profile's \"heroUpgrades\", so the chef is locked: level " +
                          std::to_string(HeroUpgrades::kLockedLevel) +
                          ", level-0 health and the unlock price upgradeCosts[0]");
        hero.heroLevel = HeroUpgrades::kLockedLevel;
        hero.nextUpgradeCost = hero.upgradeCosts[0];
        return hero;
    }
    if (level > lastLevel && lastLevel >= 0) {
        eng::Log::Warning(FilePath() + ": chef \"" + hero.name + "\" is at level " + std::to_string(level) +
                          " in the profile, beyond its last level " + std::to_string(lastLevel) +
                          " (key \"upgradeCosts\"); its per-level values read the last level");
    }
    // Only the price lookup is capped, not the level. With 5 costs, level 7 and health 3,
    // heroLevel is 7, health is 10 and the price is upgradeCosts[4].
    hero.heroLevel = level;
    // The saturating sum stops at the end of the int range instead of overflowing when the stored
    // level is huge.
    hero.health = eng::SaturatingAdd(hero.health, level);
    hero.nextUpgradeCost = hero.upgradeCosts[std::min(level, lastLevel)];
    return hero;
}

}  // namespace tob
