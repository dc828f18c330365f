#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "data/Replay.h"

namespace tob {

// The daily kitchen: one run a UTC day, the same for every player — the day's seed, the day's
// chef (the chefs take turns by day) at level 0.
namespace daily {

inline constexpr int kLevel = 0;
// The settings key holding the last day whose run was counted for the board.
inline constexpr const char* kCountedDayKey = "dailyCountedDay";

// The daily board on the board server (at the leaderboards' base address).
inline constexpr const char* kBoardWriteCode = "tob-dk-w-71c4e2";
inline constexpr const char* kBoardReadCode = "tob-dk-r-71c4e2";
// The name posted when the player has not chosen one yet.
inline constexpr const char* kUnnamedPlayer = "Chef";

// "YYYY-MM-DD" of the UTC day of `now`.
std::string Day(std::time_t now);
uint64_t Seed(const std::string& day);
// The day's chef among the chefs in precedence order (empty when there are none or the day is
// not a date).
std::string Chef(const std::string& day, const std::vector<std::string>& chefsByPrecedence);
// The names of the loaded chefs in precedence order.
std::vector<std::string> ChefsByPrecedence();
// Whether a replay is that day's daily run: its state is the day's seed, its chef and level the
// day's. The reason when not.
bool IsTheDaysRun(const Replay& replay, const std::vector<std::string>& chefsByPrecedence, std::string& why);

}  // namespace daily
}  // namespace tob
