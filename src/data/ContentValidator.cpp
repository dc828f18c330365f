/*
 * Checks the content files against the resources and gathers every problem as a line of text in
 * the caller's vector. A table pairs each file name with its check function; RunCheck gives that
 * function sources that hold only the given resources. Each check loads its records through
 * BaseRepository, runs the matching repository's static rules, then tests the resource paths with
 * PathCheck. Loading problems and rule problems land in the same vector, so its growth alone
 * decides the result.
 */
#include "data/ContentValidator.h"

#include <algorithm>

#include "data/BaseRepository.h"
#include "data/FoodRepository.h"
#include "data/GuestRepository.h"
#include "data/HazardRepository.h"
#include "data/HeroRepository.h"
#include "data/ItemRepository.h"
#include "data/ProblemLog.h"
#include "data/UserData.h"
#include "platform/Resources.h"

namespace tob {

namespace {

// A guest's template path names a folder of pictures; this one shows the guest on the board.
constexpr const char* kGuestBoardPicture = "/Waiting";

// Tests the resource paths of one file's records. It keeps references to the resources and the
// problem log, so both must outlive it; the file name is its own copy and only serves to label
// reports.
class PathCheck {
public:
    PathCheck(const eng::Resources& resources, std::string file, ProblemLog& problems)
        : m_resources(resources), m_file(std::move(file)), m_problems(problems) {
    }

    void Template(size_t index, const std::string& name, const char* key, const std::string& path) {
        // An empty path passes here and in the other two lookups, because NotEmpty reports it; a
        // record with an empty path thus gets one problem instead of two. Callers therefore pair
        // each lookup with NotEmpty.
        if (path.empty() || m_resources.HasTemplate(path)) {
            return;
        }
        Missing(index, name, key, path, "a registered template or a picture under art/");
    }

    void Picture(size_t index, const std::string& name, const char* key, const std::string& path) {
        if (path.empty() || m_resources.HasPicture(path)) {
            return;
        }
        Missing(index, name, key, path, "a picture under art/");
    }

    void GuestTemplate(size_t index, const std::string& name, const char* key, const std::string& path) {
        // A guest path is a folder, so the picture test appends the suffix: for "guests/a" it
        // looks for "guests/a/Waiting". The Happy and Angry pictures are not tested here.
        if (path.empty() || m_resources.HasTemplate(path) || m_resources.HasPicture(path + kGuestBoardPicture)) {
            return;
        }
        Missing(index, name, key, path,
                std::string("a registered template or the picture ") + path + kGuestBoardPicture + " under art/");
    }

    // An empty path is a content error of its own (the reader reports a missing key already).
    void NotEmpty(size_t index, const std::string& name, const char* key, const std::string& path) {
        if (path.empty()) {
            m_problems.Report(ProblemLog::RecordPlace(m_file, index, name) + ": key \"" + key +
                              "\" is empty; it needs a resource path");
        }
    }

private:
    void Missing(size_t index, const std::string& name, const char* key, const std::string& path,
                 const std::string& wanted) {
        m_problems.Report(ProblemLog::RecordPlace(m_file, index, name) + ": key \"" + key + "\": \"" + path +
                          "\" is not " + wanted);
    }

    const eng::Resources& m_resources;
    std::string m_file;
    ProblemLog& m_problems;
};

// Without this, an empty list would pass the per-record loops unnoticed, since they have nothing
// to visit.
void RequireRecords(size_t count, const std::string& file, const char* what, ProblemLog& problems) {
    if (count == 0) {
        problems.Report(file + ": no " + std::string(what) + "; the game needs at least one");
    }
}

void CheckChefs(const eng::Resources& resources, const DataSources& sources, ProblemLog& problems,
                std::vector<std::string>& collected) {
    const std::string file = BaseRepositoryCore::ContentPath(HeroRepository::kDefaultFileName);
    // Passing the collected list makes the reader add its own findings there, the same vector that
    // the problem log writes to.
    std::vector<HeroData> heroes =
        BaseRepository<HeroData>(sources).GetGameData(HeroRepository::kDefaultFileName, &collected);
    HeroRepository::CheckHeroes(heroes, file, problems);
    RequireRecords(heroes.size(), file, "chefs", problems);
    // Compares names exactly, case included, so a renamed or respelled chef in the file is
    // reported for each first-run entry that still uses the old name.
    for (const HeroUpgrades& owned : UserData::FirstRun().heroUpgrades) {
        const bool present = std::any_of(heroes.begin(), heroes.end(),
                                         [&](const HeroData& hero) { return hero.name == owned.heroName; });
        if (!present) {
            problems.Report(file + ": no chef is named \"" + owned.heroName +
                            "\" (spelled exactly), a chef every new profile owns");
        }
    }
    PathCheck paths(resources, file, problems);
    for (size_t i = 0; i < heroes.size(); ++i) {
        const HeroData& hero = heroes[i];
        paths.NotEmpty(i, hero.name, "sprite", hero.sprite);
        paths.NotEmpty(i, hero.name, "objectlocation", hero.objectlocation);
        paths.Template(i, hero.name, "sprite", hero.sprite);
        paths.Template(i, hero.name, "objectlocation", hero.objectlocation);
    }
}

void CheckFoodFile(const eng::Resources& resources, const DataSources& sources, ProblemLog& problems,
                   std::vector<std::string>& collected) {
    const std::string file = BaseRepositoryCore::ContentPath(FoodRepository::kDefaultFileName);
    // An empty list needs no separate test here: CheckFoods reports each of the seven keys as
    // missing, which gives seven problems.
    const std::vector<FoodData> foods =
        BaseRepository<FoodData>(sources).GetGameData(FoodRepository::kDefaultFileName, &collected);
    FoodRepository::CheckFoods(foods, file, problems);
    PathCheck paths(resources, file, problems);
    for (size_t i = 0; i < foods.size(); ++i) {
        // Used both as the food's picture and as its card template.
        paths.NotEmpty(i, foods[i].name, "sprite", foods[i].sprite);
        // Asks for a picture and not merely a template: a path that is registered only as a
        // template is reported, unlike the chefs' and hazards' paths.
        paths.Picture(i, foods[i].name, "sprite", foods[i].sprite);
    }
}

void CheckGuestFile(const eng::Resources& resources, const DataSources& sources, ProblemLog& problems,
                    std::vector<std::string>& collected) {
    const std::string file = BaseRepositoryCore::ContentPath(GuestRepository::kDefaultFileName);
    const std::vector<GuestData> guests =
        BaseRepository<GuestData>(sources).GetGameData(GuestRepository::kDefaultFileName, &collected);
    GuestRepository::CheckGuests(guests, file, problems);
    RequireRecords(guests.size(), file, "guests", problems);
    PathCheck paths(resources, file, problems);
    for (size_t i = 0; i < guests.size(); ++i) {
        paths.NotEmpty(i, guests[i].name, "GuestPrefabLocation", guests[i].GuestPrefabLocation);
        paths.GuestTemplate(i, guests[i].name, "GuestPrefabLocation", guests[i].GuestPrefabLocation);
    }
}

void CheckHazardFile(const eng::Resources& resources, const DataSources& sources, ProblemLog& problems,
                     std::vector<std::string>& collected) {
    const std::string file = BaseRepositoryCore::ContentPath(HazardRepository::kDefaultFileName);
    const std::vector<HazardData> hazards =
        BaseRepository<HazardData>(sources).GetGameData(HazardRepository::kDefaultFileName, &collected);
    HazardRepository::CheckHazards(hazards, file, problems);
    RequireRecords(hazards.size(), file, "hazards", problems);
    PathCheck paths(resources, file, problems);
    for (size_t i = 0; i < hazards.size(); ++i) {
        paths.NotEmpty(i, hazards[i].name, "sprite", hazards[i].sprite);
        // A hazard's path is its card template, so either a registered template or a picture under
        // art/ satisfies it.
        paths.Template(i, hazards[i].name, "sprite", hazards[i].sprite);
    }
}

void CheckItemFile(const eng::Resources& resources, const DataSources& sources, ProblemLog& problems,
                   std::vector<std::string>& collected) {
    const std::string file = BaseRepositoryCore::ContentPath(ItemRepository::kDefaultFileName);
    const std::vector<ItemData> items =
        BaseRepository<ItemData>(sources).GetGameData(ItemRepository::kDefaultFileName, &collected);
    ItemRepository::CheckItems(items, file, problems);
    PathCheck paths(resources, file, problems);
    for (size_t i = 0; i < items.size(); ++i) {
        paths.NotEmpty(i, items[i].name, "sprite", items[i].sprite);
        // The fortune cookie's picture path is also its card template.
        if (items[i].name == ItemRepository::kFortuneCookie) {
            paths.Template(i, items[i].name, "sprite", items[i].sprite);
        } else {
            paths.Picture(i, items[i].name, "sprite", items[i].sprite);
        }
    }
}

using FileCheck = void (*)(const eng::Resources&, const DataSources&, ProblemLog&, std::vector<std::string>&);

// One row of the check table. The file name is both the key that ValidateContentFile compares and,
// through the same repository constant, the file that the check loads.
struct NamedCheck {
    const char* file;
    FileCheck check;
};

// The order here is the order in which ValidateContent reports. A new content file needs a row
// here to be checked by either entry point.
constexpr NamedCheck kChecks[] = {
    {HeroRepository::kDefaultFileName, CheckChefs},      {FoodRepository::kDefaultFileName, CheckFoodFile},
    {GuestRepository::kDefaultFileName, CheckGuestFile}, {HazardRepository::kDefaultFileName, CheckHazardFile},
    {ItemRepository::kDefaultFileName, CheckItemFile},
};

// Builds fresh sources for each check, leaving the settings store null and the data directory
// empty, so the records come from the resources passed in and not from DataSources::Current. The
// log and the reader share one vector, which keeps problems in the order they were found.
void RunCheck(const eng::Resources& resources, const NamedCheck& check, std::vector<std::string>& problems) {
    DataSources sources;
    sources.Assets = &resources;
    ProblemLog log(&problems);
    check.check(resources, sources, log, problems);
}

}  // namespace

bool ValidateContent(const eng::Resources& resources, std::vector<std::string>& problems) {
    // The vector may already hold lines from earlier calls, so success is judged by growth: 2
    // lines before and 2 after returns true, 2 before and 3 after returns false. Nothing is
    // cleared, and a failing file does not stop the files after it.
    const size_t before = problems.size();
    for (const NamedCheck& check : kChecks) {
        RunCheck(resources, check, problems);
    }
    return problems.size() == before;
}

bool ValidateContentFile(const eng::Resources& resources, const std::string& file, std::vector<std::string>& problems) {
    const size_t before = problems.size();
    for (const NamedCheck& check : kChecks) {
        // An exact comparison with the bare name, so "foods" matches while "Foods" or "foods.json"
        // falls through to the unknown-name problem below.
        if (file == check.file) {
            RunCheck(resources, check, problems);
            return problems.size() == before;
        }
    }
    problems.push_back("no content file is named \"" + file + "\"");
    return false;
}

}  // namespace tob
