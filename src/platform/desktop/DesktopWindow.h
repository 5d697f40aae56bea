#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (functions loaded by libepoxy). With
// no display a hidden window opens on SDL's offscreen driver (Mesa's software renderer), so
// screenshots and render tests work on a machine without one.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::desktop {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    // False: never shown (screenshots, tests). A window to be shown needs a display, unless
    // SDL_VIDEODRIVER names a driver.
    bool visible = true;
    std::string title = "Motel Sim";
};

class DesktopWindow {
public:
    // Null, with a log line saying why, when SDL or a 3.3 core context cannot be had.
    static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The size of what is drawn, in pixels (larger than the window on high-density screens).
    int width() const;
    int height() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // Shows the frame drawn into the default framebuffer.
    void Present();
    SDL_Window* sdl() const { return window_; }
    // "llvmpipe (LLVM 15...)": what draws.
    std::string RendererName() const;
    // The window was destroyed from outside (a window manager's kill): the X server answered a
    // drawing request on it with BadWindow or BadDrawable. Only on SDL's x11 driver.
    static bool Lost();

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace engine::desktop
