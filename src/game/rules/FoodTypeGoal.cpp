/*
 * Converts food kinds between enum values, food keys and pacing-data member names by position in
 * two tables. The key table starts at value 1 and the name table at value 0, so only the key
 * lookups shift by one.
 */
#include "game/rules/FoodTypeGoal.h"

namespace tob {

namespace {
// The position is the enum value, so a new kind must take the same place here as in the enum.
constexpr std::array<std::string_view, 8> kMemberNames = {"None",    "CharSiewBao", "SiuMai",     "HarGow",
                                                          "EggTart", "EggRoll",     "SpongeCake", "ChickenFeet"};
}

std::string FoodKeyOf(FoodTypeGoal type) {
    const int value = static_cast<int>(type);
    if (value < static_cast<int>(FoodTypeGoal::SiuMai) || value > static_cast<int>(FoodTypeGoal::ChickenFeet)) {
        return std::string(food::kCharSiewBao);
    }
    // SiuMai has value 2, so it reads entry 1, "SiewMai".
    return std::string(food::kAllKeys[static_cast<size_t>(value - 1)]);
}

FoodTypeGoal FoodTypeOfKey(std::string_view key) {
    const int index = FoodKeyIndex(key);
    if (index < 0) {
        return FoodTypeGoal::None;
    }
    // Undoes the shift in FoodKeyOf: index 1 becomes value 2.
    return static_cast<FoodTypeGoal>(index + 1);
}

int FoodKeyIndex(std::string_view key) {
    for (size_t i = 0; i < food::kAllKeys.size(); ++i) {
        if (food::kAllKeys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string FoodTypeGoalName(FoodTypeGoal type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= static_cast<int>(kMemberNames.size())) {
        return std::string(kMemberNames[0]);
    }
    return std::string(kMemberNames[static_cast<size_t>(value)]);
}

FoodTypeGoal FoodTypeGoalFromName(std::string_view name) {
    for (size_t i = 0; i < kMemberNames.size(); ++i) {
        if (kMemberNames[i] == name) {
            return static_cast<FoodTypeGoal>(i);
        }
    }
    return FoodTypeGoal::None;
}

}  // namespace tob
