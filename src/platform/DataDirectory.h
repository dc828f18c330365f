#pragma once

#include <optional>
#include <string>

namespace eng {

// Where the player's saves and settings live, in order of precedence: the `--data-dir` value,
// the TOBBERLY_DATA_DIR environment variable (when set and not empty), SDL's per-user folder.
// The directory is created if missing (a failure is logged; the path is returned anyway so the
// caller's writes report the problem where it matters). No trailing slash.
std::string ResolveDataDirectory(const std::optional<std::string>& commandLineOverride);

}  // namespace eng
