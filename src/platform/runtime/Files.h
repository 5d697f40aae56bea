#pragma once
// File helpers. Writes that must survive a crash go through AtomicWrite.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::files {

// Writes a temporary file in the same folder, flushes and fsyncs it, then renames it over
// the target: a crash at any moment leaves the old content or the new, never a torn file.
bool AtomicWrite(const std::string& path, std::span<const uint8_t> bytes);
bool AtomicWrite(const std::string& path, const std::string& text);
// The one way the game reads a file. Never throws: a missing file, a directory, a path with a
// NUL byte, a read error or a file larger than kMaxReadBytes give nullopt; every case but a
// missing file also logs a warning that says why.
inline constexpr size_t kMaxReadBytes = size_t{512} << 20;
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
// Removes the temporary files that AtomicWrite leaves in `folder` when the process dies mid-write;
// gives how many were removed. Only for start-up, before anything writes into the folder.
int RemoveStaleTemporaryFiles(const std::string& folder);
bool Exists(const std::string& path);
// Moves a file that would not load out of the way ("<path>.damaged-<UTC time>"), so that no
// later write overwrites what the player had. Gives the new path, or "" when nothing moved.
std::string KeepAside(const std::string& path);
bool CreateDirectories(const std::string& path);

}  // namespace engine::files
