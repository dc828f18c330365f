#pragma once

#include "data/Singleton.h"

namespace tob {

// Holds no data; the current-chef display calls DisplayTest once when it starts, which proves in
// the log that the display reached its services. Uses the default on-creation step.
class ChefRepository : public Singleton<ChefRepository> {
public:
    static constexpr const char* kDisplayTestLine = "display test is working";

    // Writes the error line "display test is working".
    void DisplayTest();
};

}  // namespace tob
