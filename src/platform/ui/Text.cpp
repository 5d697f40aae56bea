#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/runtime/Registry.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Text, MOTEL_METHOD(Text, SetText));

namespace {

// Widths in font sizes, each at least what DejaVu Sans gives the characters it stands for.
constexpr float kLineHeight = 1.25f;
constexpr float kSpaceWidth = 0.35f;
constexpr float kEllipsisWidth = 1.05f;
float GlyphWidth(unsigned char lead) {
    if (lead >= 0x80) return 1.05f;  // any other script: as wide as the widest Latin letter
    if ((lead >= 'A' && lead <= 'Z') || lead == 'm' || lead == 'w' || lead == '@' || lead == '%') return 1.05f;
    return 0.7f;
}
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where `text` must end to fit, greedy word wrapping as the layout does; npos when it fits whole.
// The last line leaves `lastLineSpare` free.
size_t CutPoint(std::string_view text, float size, float width, int maxLines, float lastLineSpare) {
    int line = 1;
    float x = 0;  // pen on the current line
    size_t i = 0;
    auto limit = [&] { return width - (line == maxLines ? lastLineSpare : 0); };
    while (i < text.size()) {
        if (text[i] == '\n') {
            if (++line > maxLines) return i;
            x = 0;
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            x += kSpaceWidth * size;
            ++i;
            continue;
        }
        size_t end = i;
        float word = 0;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') {
            if (!IsContinuation(text[end])) word += GlyphWidth(static_cast<unsigned char>(text[end])) * size;
            ++end;
        }
        if (x > 0 && x + word > limit()) {
            // The word goes to the next line, as the layout wraps it.
            if (++line > maxLines) return i;
            x = 0;
        }
        if (word > limit()) {
            // A word wider than a line stays whole in the layout: cut it where the line ends.
            float pen = 0;
            for (size_t k = i; k < end; ++k) {
                if (IsContinuation(text[k])) continue;
                pen += GlyphWidth(static_cast<unsigned char>(text[k])) * size;
                if (pen > limit()) return k;
            }
        }
        x += word;
        i = end;
    }
    return std::string_view::npos;
}

}  // namespace

std::string FitText(std::string_view text, int fontSize, float width, float height) {
    const float size = static_cast<float>(std::max(1, fontSize));
    const int maxLines = std::max(1, static_cast<int>(height / (size * kLineHeight)));
    if (CutPoint(text, size, width, maxLines, 0) == std::string_view::npos) return std::string(text);
    size_t cut = CutPoint(text, size, width, maxLines, kEllipsisWidth * size);
    cut = std::min(cut, text.size());
    while (cut > 0 && (text[cut - 1] == ' ' || text[cut - 1] == '\n')) --cut;
    return std::string(text.substr(0, cut)) + "\u2026";
}

std::string Text::CutToFit(std::string_view value) const {
    const RectTransform* area = gameObject().GetComponent<RectTransform>();
    if (!area) return std::string(value);
    const Rect r = area->rect();
    return FitText(value, fontSize, r.width, r.height);
}

}  // namespace engine::ui
