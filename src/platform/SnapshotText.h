#pragma once

#include <functional>
#include <string>

#include "platform/Object.h"

namespace eng {

// Marks a text a player reads that matters to the screen (a dialogue line, a score, an answer),
// under a stable key. The script runner puts every active one into a snapshot's "texts".
class SnapshotText : public Component {
public:
    std::string key;
    std::function<std::string()> read;

    std::string Value() const {
        return read ? read() : std::string();
    }
};

}  // namespace eng
