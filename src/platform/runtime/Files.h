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
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
bool Exists(const std::string& path);
bool CreateDirectories(const std::string& path);

}  // namespace engine::files
