/*
 * Turns the words of a script's tap and set commands into typed game commands, without touching
 * the game itself. ParseGameCommand picks a parser by the first word, and that parser checks the
 * word count before it reads a position, then checks keys, numbers and ranges. The outcome is
 * either a complete command or nothing plus a reason in error, so a half-valid line yields no
 * command. Numbers go through ParseInt, which accepts nothing but a whole number.
 */
#include "app/GameScriptCommands.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "data/FoodData.h"

namespace tob::script {

namespace {

// Rows and columns run from 0 to 2. The message in ParseSlot spells out that range, so both change
// together.
constexpr int kBoardSize = 3;
// The limit is also written out in ParseOrder's message and in the guest usage text.
constexpr int kMaxOrderLines = 3;

// The profile fields that hold whole numbers. ParseProfile repeats these names in its message for
// an unknown field.
const char* const kProfileIntFields[] = {"coins",      "coinsLastRound", "highestScore",
                                         "totalScore", "highestGuest",   "totalGuest"};

bool IsFoodKey(const std::string& key) {
    return std::find(FoodData::kFoodKeys.begin(), FoodData::kFoodKeys.end(), key) != FoodData::kFoodKeys.end();
}

// Joins the keys with commas for error messages, so they follow FoodData when a key is added.
std::string FoodKeyList() {
    std::string list;
    for (const char* key : FoodData::kFoodKeys) {
        list += list.empty() ? key : std::string(", ") + key;
    }
    return list;
}

bool IsProfileNumber(const std::string& field) {
    return std::any_of(std::begin(kProfileIntFields), std::end(kProfileIntFields),
                       [&](const char* name) { return field == name; });
}

// "KEY:N[,KEY:N[,KEY:N]]"; an empty result and a reason when the order is not one.
std::vector<OrderLine> ParseOrder(const std::string& text, std::string& error) {
    std::vector<OrderLine> lines;
    size_t start = 0;
    // The comparison includes the end of the text on purpose. After a trailing comma start equals
    // the size, and one more pass sees an empty part and rejects it, as it does for an empty
    // order.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t colon = part.find(':');
        if (colon == std::string::npos) {
            error = "order line \"" + part + "\" is not KEY:N";
            return {};
        }
        OrderLine line{part.substr(0, colon), 0};
        // Parsed here but judged after the food key, so a line with both wrong reports the key. A
        // second colon lands in the amount and fails there.
        std::optional<int> amount = ParseInt(part.substr(colon + 1));
        if (!IsFoodKey(line.food)) {
            error = "\"" + line.food + "\" is not a food key (" + FoodKeyList() + ")";
            return {};
        }
        if (!amount || *amount < 1) {
            error = "order amount \"" + part.substr(colon + 1) + "\" is not a whole number of at least 1";
            return {};
        }
        // Each food may appear once: "K:1,K:2" is refused, not added up to 3.
        for (const OrderLine& earlier : lines) {
            if (earlier.food == line.food) {
                error = "food \"" + line.food + "\" is ordered twice";
                return {};
            }
        }
        line.amount = *amount;
        lines.push_back(line);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // Counted after the loop, so a fault in a single line is reported before an order that is too
    // long.
    if (lines.empty() || static_cast<int>(lines.size()) > kMaxOrderLines) {
        error = "an order has 1 to 3 lines";
        return {};
    }
    return lines;
}

// The board position in a[first] and a[first + 1].
std::optional<BoardSlot> ParseSlot(const std::vector<std::string>& a, size_t first, std::string& error) {
    // Guards the two reads below; callers may pass a command that is too short.
    if (a.size() < first + 2) {
        error = "needs ROW COL";
        return std::nullopt;
    }
    int values[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
        std::optional<int> v = ParseInt(a[first + i]);
        if (!v || *v < 0 || *v >= kBoardSize) {
            error = "\"" + a[first + i] + "\" is not a board row or column (0 to 2)";
            return std::nullopt;
        }
        values[i] = *v;
    }
    // Keeps the words as written next to the numbers parsed from them.
    return BoardSlot{values[0], values[1], a[first], a[first + 1]};
}

// Sets the reason and gives the empty result in one expression. The reason is taken by value, so a
// caller can build it from error itself, as ParseCard does to add its prefix.
std::optional<GameCommand> Fail(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

// a: card ROW COL CONTENT ...
std::optional<GameCommand> ParseCard(const std::vector<std::string>& a, std::string& error) {
    std::optional<BoardSlot> slot = ParseSlot(a, 1, error);
    if (!slot) {
        return Fail(error, "set card: " + error);
    }
    // ParseSlot has only vouched for the words up to the column, so the content word needs its own
    // check.
    if (a.size() < 4) {
        return Fail(error, "set card ROW COL: needs a content (food, guest, hazard, cookie, reward, empty)");
    }
    const std::string& kind = a[3];
    if (kind == "food") {
        if (a.size() != 6) {
            return Fail(error, "set card ROW COL food KEY AMOUNT");
        }
        if (!IsFoodKey(a[4])) {
            return Fail(error, "\"" + a[4] + "\" is not a food key (" + FoodKeyList() + ")");
        }
        std::optional<int> amount = ParseInt(a[5]);
        if (!amount || *amount < 1) {
            return Fail(error, "food amount \"" + a[5] + "\" is not a whole number of at least 1");
        }
        return PutFood{*slot, a[4], *amount};
    }
    if (kind == "guest") {
        // Seven words without a maximum, nine with one. In "card 0 1 guest K:2 timer 5 max 8" the
        // order is a[4], the timer value a[6] and the maximum a[8]. The size check makes a[7] and
        // a[8] readable only in the longer form.
        if (a.size() != 7 && a.size() != 9) {
            return Fail(error, "set card ROW COL guest KEY:N[,KEY:N[,KEY:N]] timer T [max M]");
        }
        std::string orderError;
        std::vector<OrderLine> order = ParseOrder(a[4], orderError);
        // The reason decides, not the empty vector, and it is kept apart from error so that the
        // prefix can be added.
        if (!orderError.empty()) {
            return Fail(error, "guest order: " + orderError);
        }
        if (a[5] != "timer") {
            return Fail(error, "guest: expected \"timer\", found \"" + a[5] + "\"");
        }
        std::optional<int> timer = ParseInt(a[6]);
        if (!timer || *timer < 0) {
            return Fail(error, "guest timer \"" + a[6] + "\" is not a whole number of at least 0");
        }
        // Without "max" the guest starts with a full timer: the maximum equals the timer.
        int most = *timer;
        if (a.size() == 9) {
            std::optional<int> given = ParseInt(a[8]);
            if (a[7] != "max") {
                return Fail(error, "guest: expected \"max\", found \"" + a[7] + "\"");
            }
            // A given maximum may equal the timer but not be below it, and is at least 1. Timer 5
            // with max 5 passes; timer 5 with max 4 fails.
            if (!given || *given < 1 || *given < *timer) {
                return Fail(error,
                            "guest timer max \"" + a[8] + "\" is not a whole number of at least 1 and the timer");
            }
            most = *given;
        }
        return PutGuest{*slot, std::move(order), *timer, most};
    }
    if (kind == "hazard") {
        if (a.size() != 6 || a[4] != "timer") {
            return Fail(error, "set card ROW COL hazard timer T");
        }
        std::optional<int> timer = ParseInt(a[5]);
        if (!timer || *timer < 0) {
            return Fail(error, "hazard timer \"" + a[5] + "\" is not a whole number of at least 0");
        }
        return PutHazard{*slot, *timer};
    }
    // Neither content has parameters, so any further word is an error instead of being ignored.
    if (kind == "cookie" || kind == "empty") {
        if (a.size() != 4) {
            return Fail(error, "set card ROW COL " + kind + " takes nothing more");
        }
        if (kind == "cookie") {
            return PutCookie{*slot};
        }
        return ClearSlot{*slot};
    }
    if (kind == "reward") {
        // The reward names are matched with their capitals, unlike the lower-case content words. A
        // value of 0 is accepted.
        if (a.size() != 6 || (a[4] != "Coin" && a[4] != "Heart" && a[4] != "Points")) {
            return Fail(error, "set card ROW COL reward Coin|Heart|Points VALUE");
        }
        std::optional<int> value = ParseInt(a[5]);
        if (!value || *value < 0) {
            return Fail(error, "reward value \"" + a[5] + "\" is not a whole number of at least 0");
        }
        return PutReward{*slot, a[4], *value};
    }
    return Fail(error, "set card: unknown content \"" + kind + "\" (food, guest, hazard, cookie, reward, empty)");
}

std::optional<GameCommand> ParseHero(const std::vector<std::string>& a, std::string& error) {
    if (a.size() >= 2 && a[1] == "health") {
        if (a.size() != 3 && a.size() != 5) {
            return Fail(error, "set hero health H [max M]");
        }
        // Any whole number passes, including zero and negative ones; only the maximum has a lower
        // bound here.
        std::optional<int> health = ParseInt(a[2]);
        if (!health) {
            return Fail(error, "health \"" + a[2] + "\" is not a whole number");
        }
        if (a.size() == 3) {
            // The empty maximum records that the script gave none, which differs from giving a
            // number.
            return SetHeroHealth{*health, std::nullopt};
        }
        std::optional<int> most = ParseInt(a[4]);
        if (a[3] != "max" || !most || *most < 1) {
            return Fail(error, "set hero health H max M (M a whole number of at least 1)");
        }
        return SetHeroHealth{*health, *most};
    }
    if (a.size() >= 2 && a[1] == "food") {
        if (a.size() != 4) {
            return Fail(error, "set hero food KEY N");
        }
        if (!IsFoodKey(a[2])) {
            return Fail(error, "\"" + a[2] + "\" is not a food key (" + FoodKeyList() + ")");
        }
        // Zero is valid for the chef's food, whereas food on a board card needs at least 1.
        std::optional<int> amount = ParseInt(a[3]);
        if (!amount || *amount < 0) {
            return Fail(error, "food count \"" + a[3] + "\" is not a whole number of at least 0");
        }
        return SetHeroFood{a[2], *amount};
    }
    return Fail(error, "set hero: health or food");
}

std::optional<GameCommand> ParseProfile(const std::vector<std::string>& a, std::string& error) {
    if (a.size() != 3) {
        return Fail(error, "set profile FIELD VALUE");
    }
    // The one profile field that is text, so it is handled before the number fields and its value
    // is passed on unchecked.
    if (a[1] == "currentHero") {
        return SetProfileHero{a[2]};
    }
    if (!IsProfileNumber(a[1])) {
        return Fail(error, "set profile: unknown field \"" + a[1] +
                               "\" (currentHero, coins, coinsLastRound, highestScore, totalScore, highestGuest, "
                               "totalGuest)");
    }
    std::optional<int> value = ParseInt(a[2]);
    if (!value) {
        return Fail(error, "profile " + a[1] + " \"" + a[2] + "\" is not a whole number");
    }
    return SetProfileNumber{a[1], *value};
}

}  // namespace

// The whole text must be one number that fits an int. from_chars stops at the first character it
// cannot use, so "3x" is caught by the end check, while empty text, "+3", " 3" and overflow are
// turned down too. "-3" passes, so callers check the range.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Clears error first, so a reason left from an earlier command cannot be mistaken for this one's.
// Every name other than "tap" is read as a set command.
std::optional<GameCommand> ParseGameCommand(const ScriptCommand& command, std::string& error) {
    error.clear();
    const std::vector<std::string>& a = command.args;
    if (command.name == "tap") {
        if (a.size() != 2) {
            return Fail(error, "tap ROW COL");
        }
        std::optional<BoardSlot> slot = ParseSlot(a, 0, error);
        // ParseSlot has already put its reason in error, so it is passed on without a prefix.
        if (!slot) {
            return std::nullopt;
        }
        return Tap{*slot};
    }
    // Must come before the comparisons, which read a[0].
    if (a.empty()) {
        return Fail(error, "set: needs hero, card, profile or setting");
    }
    if (a[0] == "hero") {
        return ParseHero(a, error);
    }
    if (a[0] == "card") {
        return ParseCard(a, error);
    }
    if (a[0] == "profile") {
        return ParseProfile(a, error);
    }
    if (a[0] == "setting") {
        if (a.size() != 3) {
            return Fail(error, "set setting KEY VALUE");
        }
        // Key and value are handed over as text; neither is checked at this stage.
        return SetSetting{a[1], a[2]};
    }
    return Fail(error, "set: unknown fixture \"" + a[0] + "\" (hero, card, profile, setting)");
}

}  // namespace tob::script
