#pragma once

#include <string>

namespace tob {

class JsonRecordReader;

// One hazard of data/hazards.json. The three effects are handed to the hazard on its card.
struct HazardData {
    std::string name;
    int tier = 0;
    // The hazard's card template.
    std::string sprite;
    int healthEffect = 0;
    int coinsEffect = 0;
    int foodEffect = 0;

    HazardData Project() const;

    static HazardData FromJson(JsonRecordReader& in);
};

}  // namespace tob
