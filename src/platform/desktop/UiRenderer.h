#pragma once
// Draws the widget tree over the 3D picture: the draw list's batches with their textures
// (sprites read from PNG assets once, the glyph atlas, cameras' render textures), scissor
// clips and stencil states.
#include <map>
#include <string>

#include "platform/desktop/GlResources.h"
#include "platform/desktop/GlyphAtlas.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/UiDrawList.h"

namespace engine {
class Runtime;
}

namespace engine::desktop {

class UiRenderer {
public:
    explicit UiRenderer(Runtime& runtime);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the bound framebuffer of width x height pixels. `renderTextures` are the
    // cameras' pictures by name.
    void Draw(int width, int height, const std::map<std::string, GLuint>& renderTextures, RenderStats& stats);

private:
    GLuint Sprite(const std::string& path);
    GLuint Atlas();

    Runtime& runtime_;
    GlProgram program_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    GLuint white_ = 0, atlasTexture_ = 0;
    int atlasVersion_ = -1;
    std::map<std::string, GLuint> sprites_;  // 0 for a sprite that could not be read
    GlyphAtlas atlas_;
    TextCache texts_;
};

}  // namespace engine::desktop
