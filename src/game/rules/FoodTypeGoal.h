#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tob {

// An integer pair used as a range: a draw from (x, y) yields a whole number from x to y, both
// included.
struct IntPair {
    int x = 0;
    int y = 0;

    friend bool operator==(IntPair a, IntPair b) = default;
};

// A float pair; the level-length range of a level-up condition is given this way.
struct FloatPair {
    float x = 0;
    float y = 0;
};

// The seven food kinds as the pacing data numbers them. Three member names differ from the food
// keys, so a key is never derived from a member name: FoodKeyOf / FoodTypeOfKey are the one
// mapping.
enum class FoodTypeGoal : int32_t {
    None = 0,
    CharSiewBao = 1,
    SiuMai = 2,
    HarGow = 3,
    EggTart = 4,
    EggRoll = 5,
    SpongeCake = 6,
    ChickenFeet = 7,
};

namespace food {
inline constexpr std::string_view kCharSiewBao = "CharSiewBao";
inline constexpr std::string_view kSiewMai = "SiewMai";
inline constexpr std::string_view kHaGow = "HaGow";
inline constexpr std::string_view kEggTart = "EggTart";
inline constexpr std::string_view kSpringRoll = "SpringRoll";
inline constexpr std::string_view kSpongeCake = "SpongeCake";
inline constexpr std::string_view kChickenFeet = "ChickenFeet";

// Every food key, in the order of the FoodTypeGoal values 1 to 7.
inline constexpr std::array<std::string_view, 7> kAllKeys = {kCharSiewBao, kSiewMai,    kHaGow,      kEggTart,
                                                             kSpringRoll,  kSpongeCake, kChickenFeet};
}  // namespace food

// The food key of a kind. Anything outside 2 to 7 gives "CharSiewBao", as the kind draw wants.
std::string FoodKeyOf(FoodTypeGoal type);
// The kind of a food key (exact, case-sensitive match); None for a key outside the table.
FoodTypeGoal FoodTypeOfKey(std::string_view key);
// Index 0 to 6 of a food key in food::kAllKeys, or -1 for a key outside the table.
int FoodKeyIndex(std::string_view key);
// The member name as written in the pacing data ("SiuMai", "EggRoll", ...), and back. Unknown
// names give None.
std::string FoodTypeGoalName(FoodTypeGoal type);
FoodTypeGoal FoodTypeGoalFromName(std::string_view name);

}  // namespace tob
