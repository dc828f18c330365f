#pragma once

#include <string>

#include "data/SharedList.h"

namespace tob {

class JsonRecordReader;

// One guest look of data/guests.json.
struct GuestData {
    std::string name;
    // The guest's card template; its pictures are <GuestPrefabLocation>/Happy, /Waiting, /Angry.
    std::string GuestPrefabLocation;
    SharedList<std::string> IdleDialogue;
    SharedList<std::string> SuccessDialogue;
    SharedList<std::string> AngryDialogue;

    // A copy that shares the arrays.
    GuestData Project() const;

    static GuestData FromJson(JsonRecordReader& in);
};

}  // namespace tob
