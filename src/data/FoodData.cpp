/*
 * Fills a food record key by key through the reader, with an empty string or 0 as each key's
 * fallback, and copies it whole.
 */
#include "data/FoodData.h"

#include "data/JsonRecordReader.h"

namespace tob {

FoodData FoodData::Project() const {
    return *this;
}

FoodData FoodData::FromJson(JsonRecordReader& in) {
    FoodData food;
    in.Read("name", food.name, "");
    in.Read("value", food.value, 0);
    in.Read("effect", food.effect, "");
    in.Read("rarity", food.rarity, 0);
    in.Read("sprite", food.sprite, "");
    return food;
}

}  // namespace tob
