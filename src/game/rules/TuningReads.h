#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/rules/FoodTypeGoal.h"

namespace tob::tuning {

// Typed reads from a tuning section: a missing key leaves the value as it is (the constructor
// default); a key of the wrong shape leaves it too and logs an error naming the section and key.
void Read(const nlohmann::json& section, const char* sectionName, const char* key, int& value);
void Read(const nlohmann::json& section, const char* sectionName, const char* key, float& value);
void Read(const nlohmann::json& section, const char* sectionName, const char* key, bool& value);
// An integer pair is [x, y].
void Read(const nlohmann::json& section, const char* sectionName, const char* key, IntPair& value);
void Read(const nlohmann::json& section, const char* sectionName, const char* key, FloatPair& value);

}  // namespace tob::tuning
