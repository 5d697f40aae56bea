#include "platform/runtime/JsonText.h"

namespace engine::json {
namespace {

// Whether arrays and objects nest deeper than kMaxJsonDepth; brackets inside strings are text.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error) {
    if (NestsTooDeep(text)) {
        if (error) *error = "arrays and objects are nested deeper than " + std::to_string(kMaxJsonDepth);
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& e) {
        // The library reports bad text by throwing; it stops here.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine::json
