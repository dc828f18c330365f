#pragma once

#include <string>

namespace eng {

// This install's anonymous identifier: 32 lowercase hex characters, kept in `device_id` in the
// data directory. Made once from the system's entropy source (never from the game's seeded
// generator, which would hand every seeded run the same id) and reused from then on. A file
// that does not hold a valid id is replaced with a fresh one.
std::string GetOrCreateDeviceId(const std::string& dataDirectory);

}  // namespace eng
