#pragma once
// Glyph pictures for the UI: FreeType draws each glyph once per pixel size into one atlas (an
// 8-bit coverage picture) that the UI renderer uploads as a texture. Fonts are found by name
// in the system DejaVu folder ("DejaVuSans", "DejaVuSans-Bold"); HarfBuzz shapes with the same
// files, so its glyph ids are FreeType's.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text/GlyphShaper.h"

namespace engine::desktop {

// Where the UI's fonts live (fonts-dejavu-core).
inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* kDefaultFont = "DejaVuSans";

// One glyph in the atlas: its rectangle there (pixels) and where it sits from the pen on the
// baseline (pixels, y up).
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
};

// A loaded font: the shaper's face and FreeType's, and the line metrics per pixel size.
struct FontFace;

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The font of that name; an unknown name gives the default font (warned once). Null only
    // when not even the default font can be read.
    FontFace* Face(const std::string& name);
    // HarfBuzz's view of a face, for shaping.
    static const text::Font& Shaper(const FontFace& face);
    static int UnitsPerEm(const FontFace& face);
    // Line metrics at a pixel size: ascender (above the baseline) and the distance between
    // baselines, in pixels.
    void LineMetrics(FontFace& face, int pixelSize, float& ascender, float& lineHeight);

    // The glyph drawn at that pixel size, drawn into the atlas on first use. A full atlas
    // starts over (every glyph is drawn again as it is asked for) and `generation` changes.
    const AtlasGlyph& Glyph(FontFace& face, uint32_t glyphId, int pixelSize);

    // Coverage, kSize x kSize; row 0 is texture row 0 (v = 0), a glyph's top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Changes whenever pixels change; the renderer uploads when it differs from the last.
    int version() const { return version_; }
    int generation() const { return generation_; }

private:
    void Clear();

    void* library_ = nullptr;  // FT_Library
    std::map<std::string, std::unique_ptr<FontFace>> faces_;
    std::map<std::tuple<FontFace*, uint32_t, int>, AtlasGlyph> glyphs_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int version_ = 0, generation_ = 0;
};

}  // namespace engine::desktop
