#include "platform/text/TextShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/text/Utf8.h"

namespace engine::text {
namespace {

bool IsVowelMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

bool IsStrongRightToLeft(char32_t c) {
    FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

// Arabic presentation forms come out of shaping, never out of a keyboard: a line holding them
// is already in display order, and shaping it again would reverse it.
bool IsPresentationForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); }

// Put before a shaped line that holds no presentation form (Hebrew, or digits and Latin in an
// Arabic text): its letters look the same in either order, and shaping it again would reorder it
// (Eastern Arabic digits reorder around signs), so only this mark tells that it is shaped.
// It is the left-to-right mark: the line is now meant to be drawn left to right, and the mark
// draws as nothing.
constexpr char32_t kShapedMark = 0x200E;

bool AnyRightToLeft(const std::u32string& text) {
    for (char32_t c : text)
        if (IsStrongRightToLeft(c)) return true;
    return false;
}

// One line in logical order in, visual order out; false only when FriBidi fails (no memory).
bool ShapeLine(std::vector<FriBidiChar>& line) {
    const auto len = static_cast<FriBidiStrIndex>(line.size());
    if (len == 0) return true;
    std::vector<FriBidiCharType> types(len);
    std::vector<FriBidiBracketType> brackets(len);
    std::vector<FriBidiLevel> levels(len);
    std::vector<FriBidiArabicProp> arabic(len);
    fribidi_get_bidi_types(line.data(), len, types.data());
    fribidi_get_bracket_types(line.data(), len, types.data(), brackets.data());
    FriBidiParType baseDirection = FRIBIDI_PAR_ON;  // from the first strong letter
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &baseDirection, levels.data()))
        return false;
    fribidi_get_joining_types(line.data(), len, arabic.data());
    fribidi_join_arabic(types.data(), len, levels.data(), arabic.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, arabic.data(), line.data());
    if (!fribidi_reorder_line(flags, types.data(), len, 0, baseDirection, levels.data(), line.data(), nullptr))
        return false;
    // A ligature (lam-alef) leaves a filler where its second letter was.
    std::erase(line, FRIBIDI_CHAR_FILL);
    return true;
}

}  // namespace

std::optional<std::string> ShapeForDisplay(std::string_view utf8, const ShapeOptions& options) {
    if (utf8.size() > kMaxShapeInputBytes) {
        Log::Warning("Text not shaped: " + std::to_string(utf8.size()) + " bytes is longer than the limit of " +
                     std::to_string(kMaxShapeInputBytes));
        return std::nullopt;
    }
    std::optional<std::u32string> decoded = DecodeUtf8(utf8);
    if (!decoded) {
        Log::Warning("Text not shaped: it is not valid UTF-8");
        return std::nullopt;
    }
    if (!AnyRightToLeft(*decoded)) return std::string(utf8);

    std::string out;
    out.reserve(utf8.size() * 2);
    std::vector<FriBidiChar> line;
    size_t start = 0;
    while (start <= decoded->size()) {
        size_t end = decoded->find(U'\n', start);
        if (end == std::u32string::npos) end = decoded->size();
        size_t contentEnd = end;
        if (contentEnd > start && (*decoded)[contentEnd - 1] == U'\r') --contentEnd;

        line.clear();
        const bool alreadyShaped =
            (contentEnd > start && (*decoded)[start] == kShapedMark) ||
            std::any_of(decoded->begin() + start, decoded->begin() + contentEnd, IsPresentationForm);
        for (size_t i = start; i < contentEnd; ++i) {
            char32_t c = (*decoded)[i];
            if (!alreadyShaped) {
                if (!options.keepVowelMarks && IsVowelMark(c)) continue;
                if (options.useEasternArabicDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
            }
            line.push_back(static_cast<FriBidiChar>(c));
        }
        if (!alreadyShaped) {
            if (!ShapeLine(line)) {
                Log::Warning("Text not shaped: the bidi algorithm failed");
                return std::nullopt;
            }
            if (!line.empty() && std::none_of(line.begin(), line.end(), [](FriBidiChar c) {
                    return IsPresentationForm(static_cast<char32_t>(c));
                }))
                line.insert(line.begin(), kShapedMark);
        }
        for (FriBidiChar c : line) AppendUtf8(out, static_cast<char32_t>(c));
        for (size_t i = contentEnd; i < end; ++i) out.push_back('\r');
        if (end == decoded->size()) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

bool IsShapedForDisplay(std::string_view utf8) {
    std::optional<std::u32string> decoded = DecodeUtf8(utf8);
    if (!decoded) return false;
    for (size_t i = 0; i < decoded->size(); ++i) {
        const char32_t c = (*decoded)[i];
        if (IsPresentationForm(c) || (c == kShapedMark && (i == 0 || (*decoded)[i - 1] == U'\n'))) return true;
    }
    return false;
}

bool IsRightToLeft(std::string_view utf8) {
    std::optional<std::u32string> decoded = DecodeUtf8(utf8);
    return decoded && AnyRightToLeft(*decoded);
}

}  // namespace engine::text
