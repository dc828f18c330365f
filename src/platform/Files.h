#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

// Files on the local file system (data directory, saves, settings). Game resources are read
// through SDL instead, because on phones they live inside the package.

// The whole file, byte for byte; nothing when it cannot be opened or read.
std::optional<std::string> ReadText(const std::string& path);

// Replaces `path` so that a crash or power cut leaves either the old contents or the new ones,
// never a mix: the text goes to `path.tmp`, is flushed to the disk, then renamed over `path`,
// and the directory entry is flushed too. On failure `path` is untouched, the temporary file is
// removed and `error` (when given) says which path failed and why.
bool WriteTextAtomic(const std::string& path, std::string_view contents, std::string* error = nullptr);

// The suffix WriteTextAtomic writes to before the rename.
inline constexpr const char* kTemporarySuffix = ".tmp";

// Removes the files of `dir` (not of its subfolders) named `*.json.tmp`: what a save that was cut
// off before its rename leaves behind. Call it before anything in `dir` is written. Returns the
// paths removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& dir);

bool Exists(const std::string& path);
// The size in bytes of a regular file; nothing for a missing file or anything else.
std::optional<std::uintmax_t> FileSize(const std::string& path);
// Creates the directory and any missing parents; true when it exists as a directory afterwards.
bool MakeDirectories(const std::string& path);
// Moves `from` to `to`, replacing `to` if it exists.
bool Rename(const std::string& from, const std::string& to);
// Called after each successful WriteTextAtomic and Rename with the path that changed. The
// browser build uses it to copy the data directory to the browser's lasting storage. One
// observer at a time; an empty function removes it.
void SetChangeObserver(std::function<void(const std::string& path)> observer);

// `dir/name` with exactly one separator; `name` alone when `dir` is empty.
std::string Join(const std::string& dir, const std::string& name);

}  // namespace eng::files
