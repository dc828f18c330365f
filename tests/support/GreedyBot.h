#pragma once

#include "game/rules/BotWorth.h"

// The balance tests' bot is the game's own (src/game/rules): the lab and the tests judge by one worth.
namespace testing_support {
using tob::BotView;
using tob::GreedyWorth;
}  // namespace testing_support
