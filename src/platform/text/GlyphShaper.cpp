/*
 * Loads font bytes into HarfBuzz objects and turns visual-order text into glyph ids and positions.
 * A Font holds a chain in which the blob wraps the bytes, the face reads the blob and the font
 * reads the face. ShapeGlyphs runs a temporary buffer through that font and copies the results
 * out. No scale is set on the font, so results stay in font units and relate to a text size
 * through UnitsPerEm.
 */
#include "platform/text/GlyphShaper.h"

#include <hb.h>

#include <optional>

#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/text/TextShaper.h"
#include "platform/text/Utf8.h"

namespace engine::text {

std::unique_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes) {
    std::unique_ptr<Font> font(new Font());
    font->bytes_ = std::move(bytes);
    // The bytes must be in bytes_ before this call: the blob refers to that storage without
    // copying, so the vector must not change while the blob lives.
    font->blob_ = hb_blob_create(reinterpret_cast<const char*>(font->bytes_.data()),
                                 static_cast<unsigned>(font->bytes_.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    font->face_ = hb_face_create(font->blob_, 0);
    // HarfBuzz gives an empty face rather than an error for bytes that are not a font.
    if (hb_face_get_glyph_count(font->face_) == 0) {
        Log::Warning("Font not loaded: the data holds no font face");
        // font_ is still null here; the destructor copes, as HarfBuzz's destroy functions ignore
        // null.
        return nullptr;
    }
    font->font_ = hb_font_create(font->face_);
    return font;
}

std::unique_ptr<Font> Font::FromFile(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = files::ReadAll(path);
    if (!bytes) {
        Log::Warning("Font not loaded: cannot open " + path);
        return nullptr;
    }
    return FromBytes(std::move(*bytes));
}

Font::~Font() {
    // The members are destroyed after this body, so bytes_ outlives the blob that points into it.
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    hb_blob_destroy(blob_);
}

int Font::UnitsPerEm() const { return static_cast<int>(hb_face_get_upem(face_)); }

uint32_t Font::GlyphFor(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, codePoint, &glyph) ? glyph : 0;
}

std::optional<ShapedRun> ShapeGlyphs(const Font& font, std::string_view visualUtf8) {
    // The decoded text is thrown away; decoding serves purely as a validity check. The size limit
    // also keeps the casts to int below in range.
    if (visualUtf8.size() > kMaxShapeInputBytes || !DecodeUtf8(visualUtf8)) {
        Log::Warning("Glyphs not shaped: the text is too long or not valid UTF-8");
        return std::nullopt;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, visualUtf8.data(), static_cast<int>(visualUtf8.size()), 0,
                       static_cast<int>(visualUtf8.size()));
    // Fills in the script and language from the text; the direction it guesses is replaced next.
    hb_buffer_guess_segment_properties(buffer);
    // The text is already in visual order: a right-to-left direction would reverse it again.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(font.font_, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    ShapedRun run;
    run.glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // After hb_shape the codepoint field holds a glyph id, no longer a character. Advances of
        // 500 and 600 give a width of 1100.
        run.glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance, positions[i].x_offset,
                              positions[i].y_offset});
        run.width += positions[i].x_advance;
    }
    // The two arrays belong to the buffer, so it is released after the copy.
    hb_buffer_destroy(buffer);
    return run;
}

}  // namespace engine::text
