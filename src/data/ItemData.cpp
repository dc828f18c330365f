/*
 * Builds an item from one JSON record; each Read names a key and the default that stands in when
 * its value is missing or mistyped.
 */
#include "data/ItemData.h"

#include "data/JsonRecordReader.h"

namespace tob {

ItemData ItemData::Project() const {
    return *this;
}

ItemData ItemData::FromJson(JsonRecordReader& in) {
    ItemData item;
    in.Read("name", item.name, "");
    in.Read("value", item.value, 0);
    in.Read("effect", item.effect, "");
    in.Read("rarity", item.rarity, 0);
    in.Read("sprite", item.sprite, "");
    return item;
}

}  // namespace tob
