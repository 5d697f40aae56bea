#pragma once
// What the UI renderer draws in one frame, worked out from the widget tree without OpenGL:
// textured, tinted quads in draw order, merged into batches that share a texture, a clip
// rectangle and a stencil state.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/TextLayout.h"
#include "platform/runtime/Math.h"
#include "platform/ui/UiGeometry.h"

namespace engine {
class Runtime;
}

namespace engine::desktop {

struct UiVertex {
    Vector2 position;  // screen pixels, origin lower-left
    Vector2 uv;
    Color color;
};

// Where a quad's picture comes from.
struct UiTexture {
    enum class Kind { White, Sprite, Glyphs, RenderTexture };
    Kind kind = Kind::White;
    std::string name;  // sprite asset path, or render texture name
    friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

// A stencil test and write, as a widget's material holds them ("_Stencil", "_StencilComp",
// "_StencilOp"): the numbers of CompareFunction (0: no test) and StencilOp.
struct UiStencil {
    int reference = 0;
    int compare = 0;
    int operation = 0;
    friend bool operator==(const UiStencil&, const UiStencil&) = default;
};

struct UiBatch {
    UiTexture texture;
    std::optional<ui::Rect> clip;  // screen pixels
    UiStencil stencil;
    size_t firstVertex = 0;
    size_t vertexCount = 0;  // two triangles a quad
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    // Corners lower-left, upper-left, upper-right, lower-right; uv as (u0, v0, u1, v1) with v0
    // at the lower edge.
    void AddQuad(const std::array<Vector2, 4>& corners, Vector2 uvMin, Vector2 uvMax, Color color,
                 const UiTexture& texture, const std::optional<ui::Rect>& clip, const UiStencil& stencil);
};

// Lays out texts once and keeps them while they do not change.
class TextCache {
public:
    const TextBlock& Get(GlyphAtlas& atlas, const std::string& text, const TextStyle& style, float width, float height);

private:
    std::map<std::string, TextBlock> blocks_;
};

// Everything the root canvases show, bottom first: images (a sprite or a plain colour, cut by
// fillAmount from the left; an image whose sprite names a camera's render texture shows that
// picture), texts, each tinted by its colour and the CanvasGroup alphas above it, clipped by
// the RectMask2D masks above it and stencilled as its material says.
UiDrawList BuildUiDrawList(const Runtime& runtime, Vector2 screenSize, GlyphAtlas& atlas, TextCache& texts,
                           const std::set<std::string>& renderTextures);

}  // namespace engine::desktop
