#pragma once
// Writes binary object-graph streams (MS-NRBF, the .NET BinaryFormatter format).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/nrbf/Value.h"

namespace engine::nrbf {

// Neither writer writes what the reader would refuse: a string longer than kMaxStringBytes
// gives no bytes and an error.

// The save file: a stream whose only object is the text (header, one string, end).
std::vector<uint8_t> WriteStringRoot(std::string_view text);

// A single-record file: the root object and everything it holds, nested objects and arrays as
// further objects of the graph. The root must be an Object (a string root is written as by
// WriteStringRoot); any other root logs an error and gives no bytes.
std::vector<uint8_t> WriteGraph(const Value& root);

}  // namespace engine::nrbf
