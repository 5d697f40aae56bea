#pragma once
// The desktop backend: a window, the frame loop on the real clock, every camera and the UI
// drawn in the frame's render step, and window events turned into the game's app events.
//
// Drawing order: cameras with a targetTexture first, each into its own square picture of
// kRenderTextureSize pixels (a UI image whose sprite is that name shows it), then the screen
// cameras by depth (each clears to its sky), then the root canvases.
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlResources.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/runtime/Runtime.h"

union SDL_Event;

namespace engine::desktop {

class DesktopBackend : public RuntimeSystem {
public:
    static constexpr int kRenderTextureSize = 512;

    // Opens the window (and the sound device, with `sound`) and joins the runtime's frame; null
    // (logged) without a usable window. The runtime's assets root must be set.
    static std::unique_ptr<DesktopBackend> Open(Runtime& runtime, const WindowSettings& settings, bool sound = true);
    // Opens a link in the desktop's browser.
    static void OpenInBrowser(const std::string& url);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Plays on the real clock until the window is closed. Losing focus pauses the app (the
    // game saves) and runs no frames until focus is back, which resumes it; closing pauses
    // before returning. F11 or Alt+Return switches fullscreen, F3 the frame-time readout; the
    // player's input is SdlInput's. At most kMaxFramesPerSecond frames a second: where the
    // display's vsync does not hold frames back, the loop sleeps out the rest of each frame.
    void Run();
    static constexpr double kMaxFramesPerSecond = 60;
    // The frame-time readout in the top left corner: frames per second and the milliseconds a
    // frame takes (its update and drawing, not the wait for the next one).
    void ShowStats(bool show);
    bool statsShown() const { return statsShown_; }
    // Plays `seconds` of simulated time at 60 frames a second without drawing, then draws one
    // frame and writes it as a PNG. False (logged) when the file cannot be written.
    bool Screenshot(double seconds, const std::string& path);
    // Draws this frame and writes it as a PNG; false (logged) when it cannot.
    bool SaveFrame(const std::string& path);
    // Draws everything as it stands into a picture of the window's size.
    Picture Capture();

    // Skips drawing in the frame's render step (simulated time before a screenshot).
    bool drawing = true;
    // The cost of the last frame drawn.
    const RenderStats& lastStats() const { return stats_; }
    DesktopWindow& window() { return *window_; }

    void PumpEvents() override;
    void Render() override;

private:
    DesktopBackend(Runtime& runtime, std::unique_ptr<DesktopWindow> window, bool sound);
    // Draws a frame into `target`, or the window when null.
    void Draw(const RenderTarget* target);
    void SetPaused(bool paused);
    // Counts a frame that took `ms`, and every quarter second shows the figures.
    void UpdateStats(double ms);
    // One window event; true when it paused the app.
    bool HandleEvent(const SDL_Event& event);

    Runtime& runtime_;
    // Declared first so that it goes last: the GL objects below need its context.
    std::unique_ptr<DesktopWindow> window_;
    DesktopLighting lighting_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::map<std::string, std::unique_ptr<RenderTarget>> renderTextures_;
    RenderTarget capture_;
    SdlInput input_;
    SdlAudio audio_;
    RenderStats stats_;
    bool quit_ = false;
    bool paused_ = false;
    bool statsShown_ = false;
    Handle<GameObject> statsObject_;
    int statsFrames_ = 0;
    double statsMs_ = 0, statsWorstMs_ = 0;
    uint64_t statsSince_ = 0;
};

}  // namespace engine::desktop
