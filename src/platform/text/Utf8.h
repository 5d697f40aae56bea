#pragma once
// UTF-8 decoding and encoding for the text shapers, and cutting a text to a length.
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

// Code points of well-formed UTF-8; nullopt for overlong forms, surrogates, values past
// U+10FFFF, stray continuation bytes or a cut-off sequence.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t codePoint);

// The first `limit` characters (code points) of a UTF-8 text, never cutting one in two; the
// whole text when limit <= 0 or the text is shorter.
std::string TruncateUtf8(const std::string& text, int limit);

}  // namespace engine::text
