#pragma once
// Reads binary object-graph streams (MS-NRBF) that our writer produced, treating every file as
// untrusted: only the record kinds we write are accepted, lengths, counts and nesting are
// bounded, and no type named by the file is ever looked up. A rejected stream gives nullopt and
// one warning that says why; the caller logs its own failure line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/Value.h"

namespace engine::nrbf {

// Bounds on what a file may make the reader hold.
inline constexpr size_t kMaxStringBytes = size_t{64} << 20;
inline constexpr int32_t kMaxArrayLength = 1 << 20;
inline constexpr int32_t kMaxMemberCount = 4096;
// Objects, strings, members and elements of the whole stream together.
inline constexpr size_t kMaxValueCount = size_t{1} << 20;
// Objects inside objects below the root.
inline constexpr int kMaxDepth = 64;

// The text of a stream whose root is a string (our save file, or one .NET wrote).
std::optional<std::string> ReadStringRoot(std::span<const uint8_t> bytes);

// What is left of the root string of a damaged string-root stream (one cut short, or broken
// after its text): the bytes of the text that are there, within the same bounds. Empty when the
// stream does not begin as a string-root stream.
std::string SalvageStringRoot(std::span<const uint8_t> bytes);

// The root of a stream we wrote with WriteGraph (or WriteStringRoot).
std::optional<Value> ReadGraph(std::span<const uint8_t> bytes);

}  // namespace engine::nrbf
