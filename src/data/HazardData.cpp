/*
 * Fills a hazard record key by key through the reader, with 0 as the fallback for the tier and the
 * three effects, and copies it whole.
 */
#include "data/HazardData.h"

#include "data/JsonRecordReader.h"

namespace tob {

HazardData HazardData::Project() const {
    return *this;
}

HazardData HazardData::FromJson(JsonRecordReader& in) {
    HazardData hazard;
    in.Read("name", hazard.name, "");
    in.Read("tier", hazard.tier, 0);
    in.Read("sprite", hazard.sprite, "");
    in.Read("healthEffect", hazard.healthEffect, 0);
    in.Read("coinsEffect", hazard.coinsEffect, 0);
    in.Read("foodEffect", hazard.foodEffect, 0);
    return hazard;
}

}  // namespace tob
