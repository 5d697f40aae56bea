/*
 * Converts between UTF-8 and code points and shortens text at character boundaries. DecodeUtf8 is
 * strict and rejects the whole text at the first malformed sequence, while AppendUtf8 and
 * TruncateUtf8 do no validation and rely on their input being well formed.
 */
#include "platform/text/Utf8.h"

namespace engine::text {

std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int extra;
        char32_t cp;
        char32_t minimum;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte gives the count of following bytes, the top bits of the value and the
            // smallest value that needs this length. For C3 A9, cp starts as 3 and becomes (3 <<
            // 6) | 0x29 = 0xE9.
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // The lead byte counts too: a three-byte form with two bytes left gives 2 <= 2 and is
        // refused before reading past the end.
        if (utf8.size() - i <= static_cast<size_t>(extra)) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            auto byte = static_cast<unsigned char>(utf8[i + k]);
            if ((byte & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (byte & 0x3F);
        }
        // C0 80 decodes to 0, below the minimum 0x80, so this overlong form is refused.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// With limit 2, "aéb" stops after three bytes and gives "aé".
std::string TruncateUtf8(const std::string& text, int limit) {
    if (limit <= 0) return text;
    size_t i = 0;
    for (int count = 0; i < text.size() && count < limit; ++count) {
        ++i;  // past the lead byte, then past its continuation bytes (10xxxxxx)
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

}  // namespace engine::text
