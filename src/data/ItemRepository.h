#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataSources.h"
#include "data/ItemData.h"
#include "data/ProblemLog.h"
#include "data/SharedList.h"
#include "data/Singleton.h"

namespace tob {

// The items of the content file (the fortune cookie and its three rewards), loaded when the
// service is created.
class ItemRepository : public Singleton<ItemRepository> {
public:
    static constexpr const char* kDefaultFileName = "items";
    // The fortune cookie's name is compared exactly elsewhere in the game.
    static constexpr const char* kFortuneCookie = "FortuneCookie";
    // The rewards, matched without regard to case.
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kHeart = "heart";
    static constexpr const char* kPoints = "points";

    ItemRepository();
    explicit ItemRepository(DataSources sources);

    std::vector<std::shared_ptr<const ItemData>> Items;
    std::string ItemsFileName = kDefaultFileName;

    // The stored item whose name equals itemName without regard to case; itemFilter is not used.
    // Null, logged, when there is none.
    std::shared_ptr<const ItemData> GetItemByName(const std::string& itemName,
                                                  const SharedList<std::string>& itemFilter = {}) const;
    // Copies of the coin, heart and points items with value set to the amount; nothing, logged,
    // when the file lacks the item.
    std::optional<ItemData> GetCoin(int coinAmount) const;
    std::optional<ItemData> GetHP(int hpAmount) const;
    std::optional<ItemData> GetPoints(int pointsAmount) const;

    // Duplicate names, and the four items the game asks for; the content check runs them too.
    static void CheckItems(const std::vector<ItemData>& items, const std::string& file, ProblemLog& problems);

protected:
    void OnCreate() override;

private:
    std::optional<ItemData> RewardWithValue(const char* name, int amount) const;

    DataSources m_sources;
};

}  // namespace tob
