/*
 * Draws the UI over the current framebuffer with one shader and one vertex buffer. Draw has the
 * list of batches built first, uploads its vertices and the glyph atlas, then sets texture,
 * scissor and stencil for each batch in turn. Sprite textures are loaded the first time a batch
 * needs them and kept. Plain colours, pictures and text go through the same shader, with a white
 * pixel standing in where there is no picture. The constructor, Draw and the destructor all need
 * the OpenGL context to be current.
 */
#include "platform/desktop/UiRenderer.h"

#include <cstddef>

#include "platform/desktop/ImageFile.h"
#include "platform/render/Matrix4.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/ui/Canvas.h"

namespace engine::desktop {
namespace {

// The locations 0, 1 and 2 must match the attributes set up in the constructor.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uScreen * vec4(aPosition, 0.0, 1.0);
}
)";

// The discard looks at the texture's alpha before the tint. Its limit lies below 1/255, about
// 0.004, so the faintest step of an 8-bit picture is still drawn.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    // Clear parts of a picture leave the stencil alone, so a mask takes its sprite's shape;
    // a picture tinted fully clear still marks it (an unseen mask).
    if (t.a < 0.002) discard;
    fragColor = t * vColor;
}
)";

// The index is the number the material holds: 3 gives GL_EQUAL. Both 0 and numbers outside the
// table let everything pass.
GLenum StencilCompare(int c) {
    static const GLenum kCompare[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                      GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return c >= 0 && c <= 8 ? kCompare[c] : GL_ALWAYS;
}

// 2 gives GL_REPLACE. Numbers 3 and 4 stop at the ends of the range, while 6 and 7 wrap round;
// numbers outside the table change nothing.
GLenum StencilOperation(int op) {
    static const GLenum kOps[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                  GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return op >= 0 && op <= 7 ? kOps[op] : GL_KEEP;
}

// The caller owns the texture. It is left bound, which Atlas relies on to set the swizzle.
GLuint MakeTexture(int w, int h, GLenum internal, GLenum format, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are packed without padding. With the default alignment of 4, a one-byte-per-pixel row
    // of 5 would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    // There are no mipmaps, and the default minifying filter needs them: without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

UiRenderer::UiRenderer(Runtime& runtime) : runtime_(runtime), program_("ui", kUiVertex, kUiFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // The buffer must be bound before the attribute pointers are set, as the vertex array records
    // it with them. Draw can then refill the same buffer without setting them again.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    // White times the vertex colour is that colour, so plain rectangles need no shader of their
    // own.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, white);
}

// Frees what this class made. The render textures given to Draw belong to the caller and are not
// touched.
UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteTextures(1, &white_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    for (auto& [path, t] : sprites_)
        if (t) glDeleteTextures(1, &t);
}

// A failed load is stored as 0, so the file is not tried again each frame; Draw puts the white
// pixel in its place.
GLuint UiRenderer::Sprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    GLuint t = 0;
    // A missing picture is warned about once and draws as a plain rectangle of its colour.
    if (auto picture = ReadPng(SceneLoader(runtime_).ResolvePath(path)))
        t = MakeTexture(picture->width, picture->height, GL_RGBA8, GL_RGBA, picture->rgba.data());
    return sprites_[path] = t;
}

GLuint UiRenderer::Atlas() {
    // Uploads only when the atlas has changed since the last upload.
    if (atlasVersion_ == atlas_.version()) return atlasTexture_;
    if (!atlasTexture_) {
        atlasTexture_ = MakeTexture(GlyphAtlas::kSize, GlyphAtlas::kSize, GL_R8, GL_RED, atlas_.pixels().data());
        // Coverage reads as white with that much alpha.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        // Same size, so the pixels are replaced in place; filters and swizzle belong to the
        // texture and stay.
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.pixels().data());
    }
    atlasVersion_ = atlas_.version();
    return atlasTexture_;
}

void UiRenderer::Draw(int width, int height, const std::map<std::string, GLuint>& renderTextures, RenderStats& stats) {
    if (!program_.id() || width <= 0 || height <= 0) return;
    std::set<std::string> names;
    for (auto& [name, t] : renderTextures) names.insert(name);
    const UiDrawList list =
        BuildUiDrawList(runtime_, {static_cast<float>(width), static_cast<float>(height)}, atlas_, texts_, names);
    // With nothing to show, it returns before touching any OpenGL state.
    if (list.batches.empty()) return;

    // Later quads must cover earlier ones, so depth plays no part. Culling is off because a
    // mirrored widget turns its triangles round.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearStencil(0);
    // Masks start from 0 in each Draw, so marks from the frame before do not count.
    glClear(GL_STENCIL_BUFFER_BIT);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("uScreen"), 1, GL_FALSE,
                       render::Matrix4::ScreenOrtho(static_cast<float>(width), static_cast<float>(height)).m.data());
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // The atlas is complete once the list is built: every glyph was drawn into it then.
    const GLuint atlas = Atlas();
    for (const UiBatch& b : list.batches) {
        GLuint texture = white_;
        switch (b.texture.kind) {
            case UiTexture::Kind::White: break;
            case UiTexture::Kind::Glyphs: texture = atlas; break;
            case UiTexture::Kind::Sprite: texture = Sprite(b.texture.name); break;
            case UiTexture::Kind::RenderTexture: {
                auto it = renderTextures.find(b.texture.name);
                // A name that is not in the map leaves the white pixel.
                if (it != renderTextures.end()) texture = it->second;
                break;
            }
        }
        glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards, so a pixel the clip only partly covers is still drawn: 10.3 to
            // 20.6 becomes 10 to 21, a width of 11. Both the scissor and the clip count from the
            // lower left.
            const GLint x0 = static_cast<GLint>(std::floor(b.clip->x)), y0 = static_cast<GLint>(std::floor(b.clip->y));
            const GLint x1 = static_cast<GLint>(std::ceil(b.clip->x + b.clip->width));
            const GLint y1 = static_cast<GLint>(std::ceil(b.clip->y + b.clip->height));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A disabled test also stops stencil writes.
        if (b.stencil.compare != 0) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(StencilCompare(b.stencil.compare), b.stencil.reference, 0xFF);
            // Only fragments that pass write. A mask with compare 8, operation 2 and reference 1
            // writes 1 where it is drawn; content with compare 3 and reference 1 then shows only
            // there.
            glStencilOp(GL_KEEP, GL_KEEP, StencilOperation(b.stencil.operation));
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        ++stats.drawCalls;
    }
    // A scissor left on would also limit later clears, including the stencil clear of the next
    // Draw.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::desktop
