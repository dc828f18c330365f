#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ScriptRunner.h"

namespace tob::script {

// The game's script commands, read once from their words: a command that parses holds every
// value it needs, checked, and running it reads nothing from the words again.

// A board position as the script wrote it (the words name it in messages).
struct BoardSlot {
    int row = 0;
    int col = 0;
    std::string rowText;
    std::string colText;
};

struct OrderLine {
    std::string food;
    int amount = 0;
};

// tap ROW COL
struct Tap {
    BoardSlot slot;
};
// set hero health H [max M]
struct SetHeroHealth {
    int health = 0;
    std::optional<int> maxHealth;
};
// set hero food KEY N
struct SetHeroFood {
    std::string food;
    int amount = 0;
};
// set card ROW COL food KEY AMOUNT
struct PutFood {
    BoardSlot slot;
    std::string food;
    int amount = 0;
};
// set card ROW COL guest KEY:N[,KEY:N[,KEY:N]] timer T [max M]   (M is T when not given)
struct PutGuest {
    BoardSlot slot;
    std::vector<OrderLine> order;
    int timer = 0;
    int maxTimer = 0;
};
// set card ROW COL hazard timer T
struct PutHazard {
    BoardSlot slot;
    int timer = 0;
};
// set card ROW COL cookie
struct PutCookie {
    BoardSlot slot;
};
// set card ROW COL reward Coin|Heart|Points VALUE
struct PutReward {
    BoardSlot slot;
    std::string reward;
    int value = 0;
};
// set card ROW COL empty
struct ClearSlot {
    BoardSlot slot;
};
// set profile currentHero NAME
struct SetProfileHero {
    std::string hero;
};
// set profile FIELD N, for the profile's whole-number fields
struct SetProfileNumber {
    std::string field;
    int value = 0;
};
// set setting KEY VALUE
struct SetSetting {
    std::string key;
    std::string value;
};

using GameCommand = std::variant<Tap, SetHeroHealth, SetHeroFood, PutFood, PutGuest, PutHazard, PutCookie, PutReward,
                                 ClearSlot, SetProfileHero, SetProfileNumber, SetSetting>;

// The command `tap` or `set` stands for; none, and `error` says why, when its words are not one.
std::optional<GameCommand> ParseGameCommand(const ScriptCommand& command, std::string& error);

// The number the words of a whole number stand for (all of it, nothing more).
std::optional<int> ParseInt(const std::string& text);

}  // namespace tob::script
