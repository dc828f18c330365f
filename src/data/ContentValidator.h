#pragma once

#include <string>
#include <vector>

namespace eng {
class Resources;
}  // namespace eng

namespace tob {

// Loads the five content files from these resources and checks everything the game relies on:
// each file's shape and every key's type; names unique in each file; the chefs' levels (a price
// for every level, every per-level array as long as upgradeCosts, foodAmountBuff below 100),
// precedences running 0, 1, 2, ..., and speech for every chef and guest; the seven food keys
// exactly once each; the four items; the chefs of the first-run profile; at least one guest and
// one hazard; and every picture or template path, which must be a registered template or a
// picture under art/ (a guest's template counts as present when its Waiting picture is).
// Appends one line per problem, naming file, record and key (the caller prints them; they are not
// logged), and returns true when there is none.
bool ValidateContent(const eng::Resources& resources, std::vector<std::string>& problems);

// The same checks for one of the five files alone ("heroes", "foods", "guests", "hazards",
// "items"): no file's checks depend on another file, so together they are ValidateContent.
// An unknown name is a problem of its own.
bool ValidateContentFile(const eng::Resources& resources, const std::string& file, std::vector<std::string>& problems);

}  // namespace tob
