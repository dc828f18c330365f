/*
 * Writes one fixed error-level line and keeps no state.
 */
#include "data/ChefRepository.h"

#include "platform/Log.h"

namespace tob {

void ChefRepository::DisplayTest() {
    eng::Log::Error(kDisplayTestLine);
}

}  // namespace tob
