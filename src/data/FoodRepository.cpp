/*
 * Loads the food records once on creation, checks them and then keeps them as shared read-only
 * objects for lookup by name. Problems found by the check are reported but remove nothing, so the
 * stored list matches what the reader returned.
 */
#include "data/FoodRepository.h"

#include <algorithm>
#include <utility>

#include "data/BaseRepository.h"
#include "data/RecordLookup.h"
#include "platform/Log.h"

namespace tob {

FoodRepository::FoodRepository() : FoodRepository(DataSources::Current()) {
}

FoodRepository::FoodRepository(DataSources sources) : m_sources(std::move(sources)) {
}

void FoodRepository::OnCreate() {
    BaseRepository<FoodData> baseRepo(m_sources);
    std::vector<FoodData> foods = baseRepo.GetGameData(FoodsFileName);
    ProblemLog problems;
    CheckFoods(foods, BaseRepositoryCore::ContentPath(FoodsFileName), problems);
    // Must come last: the records are moved out of the local list, which the check above still
    // reads.
    Foods = RecordLookup::Seal(std::move(foods));
}

// Works in both directions, first for names outside the seven keys, then for keys without a
// record. A record spelled "Hagow" therefore gives two problems: an unknown name and a missing
// "HaGow".
void FoodRepository::CheckFoods(const std::vector<FoodData>& foods, const std::string& file, ProblemLog& problems) {
    RecordLookup::ReportDuplicateNames(foods, file, problems);
    for (size_t i = 0; i < foods.size(); ++i) {
        const auto& keys = FoodData::kFoodKeys;
        const bool known = std::any_of(keys.begin(), keys.end(), [&](const char* key) { return foods[i].name == key; });
        if (!known) {
            problems.Report(ProblemLog::RecordPlace(file, i, foods[i].name) +
                            ": key \"name\" is not one of the seven food keys (spelled exactly)");
        }
    }
    for (const char* key : FoodData::kFoodKeys) {
        const bool present =
            std::any_of(foods.begin(), foods.end(), [&](const FoodData& food) { return food.name == key; });
        if (!present) {
            problems.Report(file + ": no record has the name \"" + key + "\"; every food key needs one");
        }
    }
}

std::shared_ptr<const FoodData> FoodRepository::GetFoodByName(const std::string& itemName,
                                                              const SharedList<std::string>& itemFilter) const {
    static_cast<void>(itemFilter);
    // The last argument asks for a match without regard to case, looser than the exact comparison
    // in CheckFoods.
    std::shared_ptr<const FoodData> food = RecordLookup::FindByName(Foods, itemName, true);
    if (!food) {
        eng::Log::Error(BaseRepositoryCore::ContentPath(FoodsFileName) + ": no food is named \"" + itemName + "\"");
    }
    return food;
}

}  // namespace tob
