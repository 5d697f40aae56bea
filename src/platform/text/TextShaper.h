#pragma once
// Right-to-left text for a renderer that draws glyphs left to right: bidi reordering, Arabic
// letters joined into their presentation forms, optional vowel marks and Eastern Arabic digits.
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

struct ShapeOptions {
    bool keepVowelMarks = true;           // keep the harakat (tashkeel); else they are dropped
    bool useEasternArabicDigits = false;  // write 0..9 as U+0660..U+0669
};

// Longest input ShapeForDisplay accepts, in bytes.
inline constexpr size_t kMaxShapeInputBytes = 64 * 1024;

// The visual-order UTF-8 text, each line ('\n') shaped on its own. Text without right-to-left
// letters comes back unchanged (digits included). Invalid UTF-8 or input longer than
// kMaxShapeInputBytes gives nullopt and a warning. A shaped line without Arabic presentation
// forms (Hebrew, or a line of digits in an Arabic text) starts with U+200E, the left-to-right
// mark, which draws as nothing. A line already shaped (it holds presentation forms or starts with that mark) comes
// back as it is, so shaping twice equals shaping once.
std::optional<std::string> ShapeForDisplay(std::string_view utf8, const ShapeOptions& options = {});

// True when the text was shaped for display already (a line of it holds Arabic presentation
// forms or starts with the mark above).
bool IsShapedForDisplay(std::string_view utf8);

// True when the text holds a strong right-to-left letter (Hebrew, Arabic, ...). False for
// invalid UTF-8.
bool IsRightToLeft(std::string_view utf8);

}  // namespace engine::text
