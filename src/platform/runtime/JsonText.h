#pragma once
// Parsing JSON text that comes from a file. Never throws.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

// Deeper nesting than any of our files holds. Copying, comparing or dumping a node recurses,
// so a node read from a file must never be deeper than this.
inline constexpr int kMaxJsonDepth = 64;

// The parsed text, or nullopt with the reason in `error` (when given): text that is not JSON,
// or arrays and objects nested deeper than kMaxJsonDepth.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine::json
