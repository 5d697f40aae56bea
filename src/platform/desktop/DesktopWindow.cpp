#include "platform/desktop/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/Log.h"

// Last: Xlib's macros (None, Bool, Status) would reach every header after it.
#include <X11/Xlib.h>

namespace engine::desktop {
namespace {

std::atomic<bool> windowLost{false};
bool xErrorLogged = false;

// Xlib's default handler prints the error and ends the process, unsaved. This one logs the
// first error and notes a window that went away; the backend then saves and quits as on a close.
int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) windowLost = true;
    if (!xErrorLogged) {
        xErrorLogged = true;
        char text[160] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        Log::Warning(std::string("X error: ") + text + " (request " + std::to_string(error->request_code) + "." +
                     std::to_string(error->minor_code) + ")");
    }
    return 0;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Keeps the loaded Mesa driver (".._dri.so") until the process ends. EGL unloads it while the
// process exits, before the leak checker of sanitizer builds looks, and the driver's start-up
// allocations would then read as leaks from an unknown module.
void KeepDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings) {
    // Left to itself SDL probes X11 and Wayland first and complains on stderr; with nothing to
    // show on, a hidden window goes straight to the offscreen driver unless the caller chose
    // one, and a window meant for a person is refused rather than drawn where nobody sees it.
    if (!std::getenv("SDL_VIDEODRIVER") && !HasDisplay()) {
        if (settings.visible) {
            Log::Error(
                "No window: there is no display ($DISPLAY or $WAYLAND_DISPLAY); play with --headless, or "
                "draw a picture with --screenshot");
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touch screens send touches only, not a mouse as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window: SDL video did not start (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.visible) flags |= SDL_WINDOW_HIDDEN;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!window->window_) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        Log::Error(std::string("No window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return nullptr;  // the destructor closes the window
    }
    if (epoxy_gl_version() < 33) {
        Log::Error("No window: OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3");
        return nullptr;
    }
    KeepDriverLoaded();
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") XSetErrorHandler(OnXError);
    SDL_GL_SetSwapInterval(1);
    Log::Info("Window " + std::to_string(window->width()) + "x" + std::to_string(window->height()) + " on " +
              SDL_GetCurrentVideoDriver() + ", drawn by " + window->RendererName());
    return window;
}

bool DesktopWindow::Lost() { return windowLost; }

DesktopWindow::~DesktopWindow() {
    // A window destroyed from outside takes its drawable with it: releasing the context and the
    // window through it crashes the GL driver, and the process is about to end anyway.
    if (Lost()) return;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL video stays up until the process ends: shutting it down unloads the GL driver, and
    // the driver's own bookkeeping would then read as leaks (tests open many windows).
}

int DesktopWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int DesktopWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void DesktopWindow::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Fullscreen not changed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(window_); }

std::string DesktopWindow::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "?";
}

}  // namespace engine::desktop
