#pragma once
// File helpers. Writes that must survive a crash go through AtomicWrite.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// Writes a temporary file in the same folder, flushes and fsyncs it, then renames it over
// the target: a crash at any moment leaves the old content or the new, never a torn file.
bool AtomicWrite(const std::string& path, std::span<const uint8_t> bytes);
bool AtomicWrite(const std::string& path, const std::string& text);
// Opens a regular file with these open(2) flags and never blocks: a named pipe, a device or a
// directory in its place is refused (a pipe nobody writes to would hang the open, or the read,
// for good). Gives the descriptor, or -1 with the reason in `why` ("" when the file is missing).
// The one gate for every file the game reads or appends to.
int OpenRegular(const std::string& path, int flags, std::string& why);
// The one way the game reads a file. Never throws: a missing file, anything that is not a
// regular file, a path with a NUL byte, a read error or a file larger than kMaxReadBytes give
// nullopt; every case but a missing file also logs a warning that says why.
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
// The same, but the file stays where it is too (a hard link, else a durable copy): what replaces
// it afterwards can be written atomically, and a kill in between loses neither.
std::string KeepCopyAside(const std::string& path);
// The newest of the copies KeepAside and KeepCopyAside made of `path`; "" when there is none.
std::string NewestCopyAside(const std::string& path);
bool CreateDirectories(const std::string& path);

// Appends lines to files (logs of events). A file that a line cannot be written to is warned
// about once while the appender lives (its owner lives for one run); later failures stay quiet.
class LineAppender {
public:
    // Appends the line and a line feed with one write; false when it did not reach the file.
    bool Append(const std::string& path, std::string_view line);

private:
    std::set<std::string> warned_;
};

}  // namespace engine::files
