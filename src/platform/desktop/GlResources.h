#pragma once
// Small owners of OpenGL objects for the renderers. Every one needs the window's context
// current while it is made and destroyed.
#include <epoxy/gl.h>

#include <string>

#include "platform/desktop/ImageFile.h"

namespace engine::desktop {

// A linked shader program; id 0 (and an error in the log) when it did not compile.
class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// Something to draw into other than the window: a colour texture with depth and stencil.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    // (Re)makes the buffers when the size changed; false when the driver refused.
    bool Resize(int width, int height);
    void Bind() const;
    // What was drawn, top row first, fully opaque.
    Picture ReadPixels() const;
    GLuint texture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();
    GLuint framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::desktop
