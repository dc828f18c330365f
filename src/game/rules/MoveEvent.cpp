/*
 * Holds the one move event, built on the first call.
 */
#include "game/rules/MoveEvent.h"

namespace tob {

eng::Event<>& MoveEvent() {
    static eng::Event<> event{"Movement"};
    return event;
}

}  // namespace tob
