#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataSources.h"
#include "data/HeroData.h"
#include "data/ProblemLog.h"
#include "data/Singleton.h"

namespace tob {

// The chefs of the content file, loaded when the service is created. Queries that apply the
// player's upgrades return copies with heroLevel, health and nextUpgradeCost filled in from the
// profile (UserSettingsRepository); the others hand out the stored records, read-only.
//
// Content errors have these results (each logged naming file, record and key): chefs whose
// precedences repeat or leave gaps are numbered again in precedence order (ties in file order), so
// precedence always equals the place in GetHeroesByPrecedence; a per-level array shorter than
// upgradeCosts reads its last entry for the missing levels; a foodAmountBuff of 100 or more reads
// as 99. A lookup that finds no chef logs the name it was given and returns nothing.
class HeroRepository : public Singleton<HeroRepository> {
public:
    static constexpr const char* kDefaultFileName = "heroes";
    // A food card adds a unit while a roll of 1 to 100 lies within the chef's foodAmountBuff, so
    // 100 would never stop.
    static constexpr int kMaxFoodAmountBuff = 99;
    static constexpr int kMinHealth = 1;

    HeroRepository();
    explicit HeroRepository(DataSources sources);

    std::vector<std::shared_ptr<const HeroData>> Heroes;
    std::string HeroesFileName = kDefaultFileName;

    // Every stored chef, by precedence ascending (equal ones in file order); no upgrades applied.
    std::vector<std::shared_ptr<const HeroData>> GetHeroesByPrecedence() const;
    // The chef whose name equals name without regard to case, with upgrades applied.
    std::optional<HeroData> GetHeroWithUpgradesByName(const std::string& name) const;
    // The chef at a given upgrade level, whatever the profile holds (a replay's chef).
    std::optional<HeroData> GetHeroAtLevel(const std::string& name, int level) const;
    // The chef at this precedence, with upgrades applied.
    std::optional<HeroData> GetHeroWithUpgradesByPrecedence(int precedence) const;
    // The stored chef whose name equals the profile's currentHero exactly (case matters).
    std::shared_ptr<const HeroData> GetCurrentActiveHero() const;
    // The largest precedence; 0 when there are no chefs (logged).
    int GetMaxPrecedence() const;

    // The checks (and mending) made when the file is loaded; the content check runs them too.
    static void CheckHeroes(std::vector<HeroData>& heroes, const std::string& file, ProblemLog& problems);

protected:
    void OnCreate() override;

private:
    // Fills heroLevel, health and nextUpgradeCost of a copy from the profile. A chef the profile
    // does not list is locked: heroLevel -1, its level-0 health, and nextUpgradeCost the unlock
    // price (upgradeCosts[0]).
    HeroData ApplyUpgrades(HeroData hero) const;
    HeroData ApplyLevel(HeroData hero, int level) const;
    std::string FilePath() const;

    DataSources m_sources;
};

}  // namespace tob
