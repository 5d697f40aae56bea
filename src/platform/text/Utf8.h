#pragma once
// Strict UTF-8 decoding and encoding for the text shapers.
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

// Code points of well-formed UTF-8; nullopt for overlong forms, surrogates, values past
// U+10FFFF, stray continuation bytes or a cut-off sequence.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine::text
