/*
 * Loads the item records, reports names the game needs but the file lacks, and serves items by
 * name. OnCreate reads, checks and seals the list into Items; GetItemByName searches it and logs a
 * miss. GetCoin, GetHP and GetPoints all go through RewardWithValue, which sets the amount on a
 * copy.
 */
#include "data/ItemRepository.h"

#include <algorithm>
#include <utility>

#include "data/BaseRepository.h"
#include "data/RecordLookup.h"
#include "platform/Log.h"

namespace tob {

ItemRepository::ItemRepository() : ItemRepository(DataSources::Current()) {
}

ItemRepository::ItemRepository(DataSources sources) : m_sources(std::move(sources)) {
}

void ItemRepository::OnCreate() {
    BaseRepository<ItemData> baseRepo(m_sources);
    std::vector<ItemData> items = baseRepo.GetGameData(ItemsFileName);
    ProblemLog problems;
    CheckItems(items, BaseRepositoryCore::ContentPath(ItemsFileName), problems);
    Items = RecordLookup::Seal(std::move(items));
}

// Reports and changes nothing, so a missing item surfaces again as a failed lookup. The cookie
// must match exactly while the rewards may differ in case: "Coin" passes for "coin", but
// "fortunecookie" does not count as the cookie.
void ItemRepository::CheckItems(const std::vector<ItemData>& items, const std::string& file, ProblemLog& problems) {
    RecordLookup::ReportDuplicateNames(items, file, problems);
    const bool hasCookie =
        std::any_of(items.begin(), items.end(), [](const ItemData& item) { return item.name == kFortuneCookie; });
    if (!hasCookie) {
        problems.Report(file + ": no record has the name \"" + kFortuneCookie + "\" (spelled exactly)");
    }
    for (const char* reward : {kCoin, kHeart, kPoints}) {
        const bool present = std::any_of(items.begin(), items.end(), [&](const ItemData& item) {
            return RecordLookup::EqualIgnoringCase(item.name, reward);
        });
        if (!present) {
            problems.Report(file + ": no record has the name \"" + reward + "\"");
        }
    }
}

std::shared_ptr<const ItemData> ItemRepository::GetItemByName(const std::string& itemName,
                                                              const SharedList<std::string>& itemFilter) const {
    // Marks the parameter as deliberately unused, which keeps compilers from warning about it.
    static_cast<void>(itemFilter);
    std::shared_ptr<const ItemData> item = RecordLookup::FindByName(Items, itemName, true);
    if (!item) {
        eng::Log::Error(BaseRepositoryCore::ContentPath(ItemsFileName) + ": no item is named \"" + itemName + "\"");
    }
    return item;
}

// A miss has already been logged by GetItemByName, so this only passes on the empty result.
std::optional<ItemData> ItemRepository::RewardWithValue(const char* name, int amount) const {
    const std::shared_ptr<const ItemData> item = GetItemByName(name);
    if (!item) {
        return std::nullopt;
    }
    // The stored item is shared and const; setting value on a copy keeps one reward's amount out
    // of the next.
    ItemData copy = item->Project();
    copy.value = amount;
    return copy;
}

std::optional<ItemData> ItemRepository::GetCoin(int coinAmount) const {
    return RewardWithValue(kCoin, coinAmount);
}

std::optional<ItemData> ItemRepository::GetHP(int hpAmount) const {
    return RewardWithValue(kHeart, hpAmount);
}

std::optional<ItemData> ItemRepository::GetPoints(int pointsAmount) const {
    return RewardWithValue(kPoints, pointsAmount);
}

}  // namespace tob
