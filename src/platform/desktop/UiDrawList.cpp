/*
 * Flattens the widget tree into one vertex list and the batches that slice it. BuildUiDrawList
 * walks the widgets, works out the clip of each and hands its images and texts to Builder, which
 * turns them into quads; AddQuad then appends them to the current batch or opens a new one. The
 * order of the walk becomes the order of drawing, so nothing is sorted. Texts pass through
 * TextCache, and asking for their glyphs also fills the atlas, which must be uploaded only after
 * the list is built.
 */
#include "platform/desktop/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetWalk.h"

namespace engine::desktop {
namespace {

// No rectangle yet means no limit, so the first mask is taken whole. Rectangles that do not meet
// give a size of 0, never a negative one: 0..10 against 20..30 has width 0.
std::optional<ui::Rect> Intersect(std::optional<ui::Rect> a, const ui::Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return ui::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The upright box around four mapped corners, since a batch's clip can only be an upright
// rectangle.
ui::Rect BoundsOf(const std::array<Vector2, 4>& corners) {
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (Vector2 p : corners) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Only alpha changes; the colour is not multiplied by it, as the blending in UiRenderer does that.
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

UiStencil StencilOf(const ui::Graphic& graphic) {
    const Material& m = graphic.GetMaterialForRendering();
    return {m.GetInt("_Stencil"), m.GetInt("_StencilComp"), m.GetInt("_StencilOp")};
}

// Holds references only, for the length of one BuildUiDrawList call.
struct Builder {
    UiDrawList& list;
    GlyphAtlas& atlas;
    TextCache& texts;
    const std::set<std::string>& renderTextures;

    void AddImage(const ui::Image& image, const ui::WidgetFrame& frame, float alpha,
                  const std::optional<ui::Rect>& clip) {
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        ui::Rect r = frame.rect;
        // Rectangle and u range shrink together, so the picture is cut and not squeezed: a fill of
        // 0.25 on a width of 200 draws 50 pixels with u from 0 to 0.25.
        r.width *= fill;
        UiTexture texture;
        Vector2 uvMin{0, 0}, uvMax{fill, 1};
        if (image.sprite.empty()) {
            texture = {UiTexture::Kind::White, ""};
        } else if (renderTextures.count(image.sprite)) {
            texture = {UiTexture::Kind::RenderTexture, image.sprite};
        } else {
            // Pictures are stored top row first: v = 0 is their top edge.
            texture = {UiTexture::Kind::Sprite, image.sprite};
            uvMin = {0, 1};
            uvMax = {fill, 0};
        }
        list.AddQuad(ui::MapCorners(frame.toScreen, r), uvMin, uvMax, Faded(image.color, alpha), texture, clip,
                     StencilOf(image));
    }

    void AddText(const ui::Text& text, const ui::WidgetFrame& frame, float alpha, const std::optional<ui::Rect>& clip) {
        if (text.text.empty()) return;
        const ui::Affine2& m = frame.toScreen;
        // Text is laid out at its final size on screen, so glyphs are not stretched afterwards.
        // With a = 1.5 and b = 0, a font size of 14 becomes 21 and a width of 100 becomes 150.
        const float scale = std::sqrt(m.a * m.a + m.b * m.b);
        if (scale <= 1e-6f) return;
        TextStyle style{text.font, static_cast<int>(std::lround(text.fontSize * scale)), text.alignment, text.richText,
                        text.color};
        // Must come before the layout, which would raise a size of 0 to 1.
        if (style.pixelSize < 1) return;
        const TextBlock& block =
            texts.Get(atlas, text.text, style, frame.rect.width * scale, frame.rect.height * scale);
        if (!block.face) return;
        // Unturned text lands on whole pixels, as the glyphs were drawn.
        const bool upright = m.b == 0 && m.c == 0;
        const float k = GlyphAtlas::kSize;
        const UiStencil stencil = StencilOf(text);
        for (const PlacedGlyph& g : block.glyphs) {
            const AtlasGlyph& a = atlas.Glyph(*block.face, g.glyphId, block.pixelSize);
            // Blanks such as a space have no pixels; the layout has already moved the pen past
            // them.
            if (a.width == 0) continue;
            float x0 = g.x + a.left, y1 = g.y + a.top;
            // Back from screen pixels to the widget's own units, because MapCorners applies the
            // scale again.
            ui::Rect local{frame.rect.x + x0 / scale, frame.rect.y + (y1 - a.height) / scale, a.width / scale,
                           a.height / scale};
            auto corners = ui::MapCorners(m, local);
            if (upright) {
                // All four corners move by the same amount, so the glyph keeps its size.
                Vector2 shift{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
                for (Vector2& p : corners) p = p + shift;
            }
            // Atlas rows run downwards, so the quad's lower edge takes the larger v.
            list.AddQuad(corners, {a.x / k, (a.y + a.height) / k}, {(a.x + a.width) / k, a.y / k},
                         Faded(g.color, alpha), {UiTexture::Kind::Glyphs, ""}, clip, stencil);
        }
    }
};

}  // namespace

void UiDrawList::AddQuad(const std::array<Vector2, 4>& c, Vector2 uvMin, Vector2 uvMax, Color color,
                         const UiTexture& texture, const std::optional<ui::Rect>& clip, const UiStencil& stencil) {
    // A clear quad shows nothing, unless it marks the stencil.
    const bool marksStencil = stencil.compare != static_cast<int>(CompareFunction::Disabled) &&
                              stencil.operation != static_cast<int>(StencilOp::Keep);
    if (color.a <= 0 && !marksStencil) return;
    // Only the last batch may grow. Joining an earlier one would change what covers what: sprite,
    // text, same sprite makes three batches.
    if (batches.empty() || !(batches.back().texture == texture) || batches.back().clip != clip ||
        !(batches.back().stencil == stencil))
        batches.push_back({texture, clip, stencil, vertices.size(), 0});
    const UiVertex ll{c[0], {uvMin.x, uvMin.y}, color}, ul{c[1], {uvMin.x, uvMax.y}, color},
        ur{c[2], {uvMax.x, uvMax.y}, color}, lr{c[3], {uvMax.x, uvMin.y}, color};
    // Two triangles sharing the diagonal from lower left to upper right.
    vertices.insert(vertices.end(), {ll, ul, ur, ll, ur, lr});
    batches.back().vertexCount += 6;
}

const TextBlock& TextCache::Get(GlyphAtlas& atlas, const std::string& text, const TextStyle& style, float width,
                                float height) {
    // The key holds whatever shapes the block, colour included, since glyphs store theirs. Canvas
    // alpha is left out and applied at drawing, so a fade reuses the layout. Sizes are rounded:
    // widths 199.6 and 200.4 share an entry. The atlas is not in the key, so a cache must stay
    // with one atlas.
    std::string key = text;
    key += '\x1f' + style.font + '\x1f' + std::to_string(style.pixelSize) + ',' +
           std::to_string(static_cast<int>(style.alignment)) + ',' + (style.richText ? '1' : '0') + ',' +
           std::to_string(std::lround(width)) + ',' + std::to_string(std::lround(height)) + ',' +
           std::to_string(style.color.r) + ',' + std::to_string(style.color.g) + ',' + std::to_string(style.color.b) +
           ',' + std::to_string(style.color.a);
    if (auto it = blocks_.find(key); it != blocks_.end()) return it->second;
    // Counters and clocks change every second: keep the cache from growing without end.
    if (blocks_.size() > 4000) blocks_.clear();
    return blocks_[key] = LayoutText(atlas, text, style, width, height);
}

UiDrawList BuildUiDrawList(const Runtime& runtime, Vector2 screenSize, GlyphAtlas& atlas, TextCache& texts,
                           const std::set<std::string>& renderTextures) {
    UiDrawList list;
    Builder builder{list, atlas, texts, renderTextures};
    ui::WalkWidgets(runtime, screenSize, [&](const ui::WidgetVisit& visit) {
        if (!visit.hasRect) return;
        std::optional<ui::Rect> clip;
        for (const ui::ScreenClip& c : visit.clips)
            clip = Intersect(clip, BoundsOf(ui::MapCorners(c.screenToLocal.Inverse(), c.rect)));
        // Leaves out this widget only; the walk goes on.
        if (clip && (clip->width <= 0 || clip->height <= 0)) return;
        for (const auto& component : visit.object.components()) {
            if (component->IsDestroyed() || !component->enabled()) continue;
            if (auto* image = dynamic_cast<const ui::Image*>(component.get()))
                builder.AddImage(*image, visit.frame, visit.alpha, clip);
            else if (auto* text = dynamic_cast<const ui::Text*>(component.get()))
                builder.AddText(*text, visit.frame, visit.alpha, clip);
        }
    });
    return list;
}

}  // namespace engine::desktop
