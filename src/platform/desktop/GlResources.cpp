/*
 * Builds and frees shader programs and offscreen framebuffers. A program goes from source through
 * Compile to linking, and a failure at either stage is logged and leaves id 0 instead of throwing.
 * A render target is sized first, then bound and drawn into, then sampled through its texture or
 * read back into a Picture. Zero stands for "nothing here" in each GL name, so the cleanup can run
 * on half-built objects.
 */
#include "platform/desktop/GlResources.h"

#include <algorithm>

#include "platform/runtime/Log.h"

namespace engine::desktop {
namespace {

// Returns 0 on failure, after logging the driver's message; the constructor takes that as a reason
// not to link.
GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + name + " did not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Linking needs both stages; when either is 0 the program is not created and id_ keeps its
    // initial 0.
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            Log::Error(std::string("Shader ") + name + " did not link: " + log);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // GL keeps a shader that is attached to a live program until that program goes, so deleting
    // here only gives up this function's hold on it.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    // The names are zeroed so that a second Release, or the next Resize, does not take deleted
    // objects for live ones.
    framebuffer_ = color_ = depthStencil_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Resize(int width, int height) {
    // The same size keeps the buffers and their contents, and binds nothing.
    if (framebuffer_ && width == width_ && height == height_) return true;
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level only. GL's default minifying filter expects mipmaps and would
    // leave it incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The window's framebuffer is bound again here, so drawing into the target still needs Bind
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("Render texture " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
        Release();
        return false;
    }
    // The size is recorded only on success; after a refusal it stays 0x0 and the next Resize tries
    // again.
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

Picture RenderTarget::ReadPixels() const {
    Picture out{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4)};
    std::vector<uint8_t> rows(out.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL reads the bottom row first; pictures start at the top.
    const size_t stride = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height_ - 1 - y) * stride, stride, out.rgba.data() + y * stride);
    // Alpha is every fourth byte from index 3 (3, 7, 11...). Blending may have left other values
    // there, which would make the saved picture see-through.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace engine::desktop
