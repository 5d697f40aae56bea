#pragma once
// Glyph shaping with HarfBuzz, for the renderer: text already in visual order (ShapeForDisplay)
// becomes glyph ids and advances, laid out left to right.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace engine::text {

struct Glyph {
    uint32_t glyphId = 0;  // 0: the font has no glyph for this text
    uint32_t cluster = 0;  // byte offset of the text it came from
    int32_t xAdvance = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
};

struct ShapedRun {
    std::vector<Glyph> glyphs;
    int32_t width = 0;  // sum of the advances
};

// A font face loaded from TrueType/OpenType bytes. Positions are in font units.
class Font {
public:
    // Null, with a warning, when the bytes hold no usable face.
    static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> bytes);
    static std::unique_ptr<Font> FromFile(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int UnitsPerEm() const;
    // The glyph the font draws for a code point, 0 when it has none.
    uint32_t GlyphFor(char32_t codePoint) const;

private:
    Font() = default;
    friend std::optional<ShapedRun> ShapeGlyphs(const Font&, std::string_view);
    std::vector<uint8_t> bytes_;  // the blob points into these
    hb_blob_t* blob_ = nullptr;
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

// Shapes visual-order UTF-8 left to right. Nullopt, with a warning, for invalid UTF-8 or
// input longer than kMaxShapeInputBytes.
std::optional<ShapedRun> ShapeGlyphs(const Font& font, std::string_view visualUtf8);

}  // namespace engine::text
