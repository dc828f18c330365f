#pragma once

#include <array>
#include <string>

namespace tob {

class JsonRecordReader;

// One food kind of data/foods.json.
struct FoodData {
    // The seven food kinds, named everywhere by these keys and compared exactly.
    static constexpr std::array<const char*, 7> kFoodKeys = {"CharSiewBao", "SiewMai",    "HaGow",      "EggTart",
                                                             "SpringRoll",  "SpongeCake", "ChickenFeet"};

    // The food key: one of "CharSiewBao", "SiewMai", "HaGow", "EggTart", "SpringRoll",
    // "SpongeCake", "ChickenFeet".
    std::string name;
    int value = 0;
    std::string effect;
    int rarity = 0;
    // The food's picture and also its card template.
    std::string sprite;

    FoodData Project() const;

    static FoodData FromJson(JsonRecordReader& in);
};

}  // namespace tob
