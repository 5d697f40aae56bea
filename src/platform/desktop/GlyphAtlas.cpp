/*
 * Draws glyphs with FreeType into one coverage picture and remembers where each one lies. Face
 * loads a font once by name and hands out the FontFace that the other calls take; Glyph looks up
 * face, glyph and size together and draws on a miss, packing glyphs in rows. When no room is left
 * the whole picture is wiped, so rectangles read earlier hold only while the generation stays the
 * same.
 */
#include "platform/desktop/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <set>

#include "platform/runtime/Log.h"

namespace engine::desktop {

struct FontFace {
    std::unique_ptr<text::Font> shaper;
    FT_Face face = nullptr;
    int pixelSize = 0;  // the size FreeType is set to
};

namespace {

FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }

// A FreeType face holds one current size, so metrics and glyphs must be read after a call to this;
// repeating the same size costs nothing.
void SetSize(FontFace& f, int pixelSize) {
    if (f.pixelSize == pixelSize) return;
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize));
    f.pixelSize = pixelSize;
}

}  // namespace

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<size_t>(kSize) * kSize, 0) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) Log::Error("FreeType did not start: no text will draw");
    library_ = lib;
}

// Faces belong to the library, so they are released before it.
GlyphAtlas::~GlyphAtlas() {
    for (auto& [name, f] : faces_)
        if (f && f->face) FT_Done_Face(f->face);
    faces_.clear();
    if (library_) FT_Done_FreeType(Lib(library_));
}

FontFace* GlyphAtlas::Face(const std::string& requested) {
    const std::string name = requested.empty() ? kDefaultFont : requested;
    if (auto it = faces_.find(name); it != faces_.end()) {
        if (it->second) return it->second.get();
        return name == kDefaultFont ? nullptr : Face(kDefaultFont);
    }
    std::unique_ptr<FontFace> f;
    // Names are file names in the font folder; nothing else is opened.
    const bool plainName = name.find('/') == std::string::npos && name.find("..") == std::string::npos;
    if (library_ && plainName) {
        const std::string path = std::string(kFontFolder) + "/" + name + ".ttf";
        auto shaper = text::Font::FromFile(path);
        FT_Face face = nullptr;
        if (shaper && FT_New_Face(Lib(library_), path.c_str(), 0, &face) == 0) {
            f = std::make_unique<FontFace>();
            f->shaper = std::move(shaper);
            f->face = face;
        }
    }
    if (!f) {
        Log::Warning("Font " + name + " not found in " + kFontFolder +
                     (name == kDefaultFont ? "" : "; using the default"));
        // The null entry remembers the failure: the next request for this name goes to the default
        // without trying the disk or warning again.
        faces_[name] = nullptr;
        return name == kDefaultFont ? nullptr : Face(kDefaultFont);
    }
    return (faces_[name] = std::move(f)).get();
}

const text::Font& GlyphAtlas::Shaper(const FontFace& face) { return *face.shaper; }
int GlyphAtlas::UnitsPerEm(const FontFace& face) { return face.shaper->UnitsPerEm(); }

void GlyphAtlas::LineMetrics(FontFace& face, int pixelSize, float& ascender, float& lineHeight) {
    SetSize(face, pixelSize);
    // FreeType gives these in 1/64 pixel: 1216 becomes 19.
    ascender = face.face->size->metrics.ascender / 64.0f;
    lineHeight = face.face->size->metrics.height / 64.0f;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++version_;
}

const AtlasGlyph& GlyphAtlas::Glyph(FontFace& face, uint32_t glyphId, int pixelSize) {
    const auto key = std::make_tuple(&face, glyphId, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    SetSize(face, pixelSize);
    if (FT_Load_Glyph(face.face, glyphId, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face.face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = w;
        g.height = h;
        if (w > 0 && h > 0 && w + 2 <= kSize && h + 2 <= kSize) {
            // Shelves, one pixel apart so that filtering never reaches a neighbour.
            if (shelfX_ + w + 1 > kSize) {
                shelfX_ = 0;
                shelfY_ += shelfHeight_ + 1;
                shelfHeight_ = 0;
            }
            if (shelfY_ + h + 1 > kSize) {
                // After the wipe the second call finds room, since the test above let through only
                // glyphs that fit an empty atlas.
                Clear();
                return Glyph(face, glyphId, pixelSize);
            }
            // A 10x12 glyph on an empty atlas takes x 1 to 10 and y 1 to 12; the next starts at x
            // 12, and a new shelf would begin at shelfY_ 14.
            g.x = shelfX_ + 1;
            g.y = shelfY_ + 1;
            for (int row = 0; row < h; ++row)
                std::memcpy(&pixels_[static_cast<size_t>(g.y + row) * kSize + g.x], bm.buffer + row * bm.pitch,
                            static_cast<size_t>(w));
            shelfX_ += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h + 1);
            ++version_;
        } else {
            g.width = g.height = 0;  // blank (a space) or too large to keep
        }
    }
    // Blank and failed glyphs are stored too, so they are not loaded again until a wipe. The
    // reference points into the map and dies with the next Clear.
    return glyphs_[key] = g;
}

}  // namespace engine::desktop
