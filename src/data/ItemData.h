#pragma once

#include <string>

namespace tob {

class JsonRecordReader;

// One item of data/items.json: "FortuneCookie", "coin", "heart" and "points".
struct ItemData {
    std::string name;
    // The amount handed to the item on its card; the coin, heart and points queries set it.
    int value = 0;
    std::string effect;
    int rarity = 0;
    // The item's picture; for the fortune cookie, its card template.
    std::string sprite;

    ItemData Project() const;

    static ItemData FromJson(JsonRecordReader& in);
};

}  // namespace tob
