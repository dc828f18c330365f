#pragma once

#include <string>

#include "data/Replay.h"

namespace tob::daily {

// The counted daily run goes to the daily board with its replay, and is kept in the data folder
// (daily-pending.tobreplay) until the server has answered it: when the answer does not come (no
// connection, the player left the screen first, a busy server's 503), the menu posts it again
// the next time it opens, for as long as the server still takes that day's runs (today and
// yesterday, UTC). A post the server refuses (any other 4xx) is not tried again. A run whose post
// is still on its way, or whose answer a screen change dropped, waits for the next session.
void PostRun(const Replay& run);
// Posts the kept run again, if there is one.
void PostPendingRun();
// The kept run's file in the data folder.
std::string PendingRunPath();

}  // namespace tob::daily
