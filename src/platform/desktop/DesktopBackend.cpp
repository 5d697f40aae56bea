#include "platform/desktop/DesktopBackend.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "platform/runtime/Log.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::desktop {
namespace {

// Enabled cameras that draw into a texture (or onto the screen), lower depth first, then in
// creation order.
std::vector<Camera*> Cameras(Runtime& runtime, bool toTexture) {
    std::vector<Camera*> cameras;
    // Keeps cameras with a texture name when toTexture is true and those without one when it is
    // false.
    for (Camera* c : runtime.FindObjectsOfType<Camera>())
        if (c->enabled() && c->targetTexture.empty() != toTexture) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Open(Runtime& runtime, const WindowSettings& settings, bool sound) {
    auto window = DesktopWindow::Open(settings);
    if (!window) return nullptr;
    return std::unique_ptr<DesktopBackend>(new DesktopBackend(runtime, std::move(window), sound));
}

void DesktopBackend::OpenInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("The browser could not open " + url + ": " + SDL_GetError());
}

DesktopBackend::DesktopBackend(Runtime& runtime, std::unique_ptr<DesktopWindow> window, bool sound)
    : runtime_(runtime),
      window_(std::move(window)),
      scene_(std::make_unique<SceneRenderer>(runtime)),
      ui_(std::make_unique<UiRenderer>(runtime)),
      input_(runtime),
      audio_(runtime.AssetsRoot(), sound) {
    runtime_.AddSystem(this);
    ui::Canvas::SetScreenSize({static_cast<float>(window_->width()), static_cast<float>(window_->height())});
    // What the game applied before the window opened still holds.
    static_cast<lighting::RecordingLightingOutput&>(lighting_) = lighting::Recorder();
    lighting::SetOutput(&lighting_);
    scene_->SetLighting(&lighting_);
    audio::SetOutput(&audio_);
}

DesktopBackend::~DesktopBackend() {
    // The outputs are members, so the global pointers to them must go before they are destroyed.
    audio::SetOutput(nullptr);
    lighting::SetOutput(nullptr);
    runtime_.RemoveSystem(this);
}

void DesktopBackend::SetPaused(bool paused) {
    // Repeated focus events, or quitting while paused, do not tell the game twice.
    if (paused == paused_) return;
    paused_ = paused;
    runtime_.SendApplicationPause(paused);
}

void DesktopBackend::PumpEvents() {
    // The UI lays out for the window as it is now (resized, fullscreen).
    const Vector2 pixels{static_cast<float>(window_->width()), static_cast<float>(window_->height())};
    int unitsW = 0, unitsH = 0;
    SDL_GetWindowSize(window_->sdl(), &unitsW, &unitsH);
    ui::Canvas::SetScreenSize(pixels);
    input_.SetScreen(pixels, {unitsW > 0 ? pixels.x / unitsW : 1, unitsH > 0 ? pixels.y / unitsH : 1});
    input_.BeginFrame();
    SDL_Event e;
    // A focus loss ends the batch: what follows waits until the app is back (see Run).
    while (SDL_PollEvent(&e))
        if (HandleEvent(e)) break;
    if (DesktopWindow::Lost() && !quit_) {
        Log::Warning("The window was destroyed from outside; the game saves and ends");
        quit_ = true;
    }
}

bool DesktopBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            // A close asked for (or a window gone) ends the game as a quit does: it saves first.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_) {
                input_.ReleaseMouse(window_->sdl());
                SetPaused(true);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                if (!e.key.repeat) window_->SetFullscreen(!window_->fullscreen());
                break;
            }
            if (e.key.keysym.sym == SDLK_F3) {
                if (!e.key.repeat) ShowStats(!statsShown_);
                break;
            }
            input_.Handle(e, window_->sdl());
            break;
        default: input_.Handle(e, window_->sdl()); break;
    }
    return false;
}

void DesktopBackend::Render() {
    scene_->TrackBursts();
    // Drawing into a window that is gone crashes the GL driver; the game only saves and ends.
    if (drawing && !DesktopWindow::Lost()) Draw(nullptr);
}

void DesktopBackend::Draw(const RenderTarget* target) {
    stats_ = {};
    std::map<std::string, GLuint> pictures;
    // Texture cameras come first because the UI pass at the end is handed their finished pictures.
    // Cameras naming the same texture share one target.
    for (Camera* camera : Cameras(runtime_, true)) {
        auto& picture = renderTextures_[camera->targetTexture];
        if (!picture) picture = std::make_unique<RenderTarget>();
        if (!picture->Resize(kRenderTextureSize, kRenderTextureSize)) continue;
        picture->Bind();
        scene_->Draw(*camera, picture->width(), picture->height(), stats_);
        pictures[camera->targetTexture] = picture->texture();
    }
    int width = window_->width(), height = window_->height();
    if (target) {
        target->Bind();
        width = target->width();
        height = target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    auto cameras = Cameras(runtime_, false);
    if (cameras.empty()) {
        // With no camera to draw, old pixels could otherwise stay under the UI.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* camera : cameras) scene_->Draw(*camera, width, height, stats_);
    ui_->Draw(width, height, pictures, stats_);
}

Picture DesktopBackend::Capture() {
    if (!capture_.Resize(window_->width(), window_->height())) return {};
    Draw(&capture_);
    return capture_.ReadPixels();
}

void DesktopBackend::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto period = static_cast<Uint64>(frequency / kMaxFramesPerSecond);
    Uint64 due = last;  // when the next frame may start
    while (!quit_) {
        if (paused_) {
            // As on a phone in the background: no frames until the window is back. Releases
            // of keys and buttons still reach the input, for the frame after.
            SDL_Event e;
            while (paused_ && !quit_ && !DesktopWindow::Lost())
                if (SDL_WaitEventTimeout(&e, 500)) HandleEvent(e);
            if (DesktopWindow::Lost()) quit_ = true;
            last = due = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a breakpoint) counts as one slow frame, not a jump.
        float dt = static_cast<float>(std::min((now - last) / frequency, 0.1));
        last = now;
        runtime_.Frame(dt);
        const double workMs = (SDL_GetPerformanceCounter() - now) * 1000.0 / frequency;
        if (!quit_ && !DesktopWindow::Lost()) window_->Present();
        if (statsShown_) UpdateStats(workMs);
        // Sleeps, not spins, until the next frame is due. The frames keep to a schedule of their
        // own, so that sleeps in whole milliseconds add up to the cap and not a tenth over it; a
        // frame later than a whole frame (a vsync that held it back, a slow one) starts the
        // schedule afresh instead of hurrying the next ones.
        due += period;
        const Uint64 done = SDL_GetPerformanceCounter();
        if (done > due + period) due = done;
        const double leftMs = due > done ? (due - done) * 1000.0 / frequency : 0;
        if (leftMs >= 1) SDL_Delay(static_cast<Uint32>(leftMs));
    }
    SetPaused(true);
}

void DesktopBackend::ShowStats(bool show) {
    statsShown_ = show;
    GameObject* object = statsObject_.Get();
    if (show && !object) {
        // A canvas of its own above every other, kept across scene loads.
        object = runtime_.CreateObject("FrameStats");
        object->DontDestroyOnLoad();
        auto* canvas = object->AddComponent<ui::Canvas>();
        canvas->scaleWithScreenSize = false;
        canvas->sortingOrder = 30000;
        GameObject* label = runtime_.CreateObject("Text", &object->transform());
        auto* rect = label->AddComponent<ui::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->anchoredPosition = {8, -6};
        rect->sizeDelta = {420, 28};
        auto* text = label->AddComponent<ui::Text>();
        text->fontSize = 18;
        text->color = {1, 0.95f, 0.3f, 1};
        text->richText = false;
        text->raycastTarget = false;
        text->text = "-- fps";
        statsObject_ = object;
        statsFrames_ = 0;
        statsMs_ = statsWorstMs_ = 0;
        statsSince_ = SDL_GetPerformanceCounter();
    }
    if (object) object->SetActive(show);
}

void DesktopBackend::UpdateStats(double ms) {
    ++statsFrames_;
    statsMs_ += ms;
    statsWorstMs_ = std::max(statsWorstMs_, ms);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - statsSince_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (seconds < 0.25) return;
    GameObject* object = statsObject_.Get();
    auto* text = object ? object->GetComponentInChildren<ui::Text>() : nullptr;
    if (text) {
        char line[96];
        std::snprintf(line, sizeof line, "%.0f fps  %.1f ms/frame (worst %.1f)", statsFrames_ / seconds,
                      statsMs_ / statsFrames_, statsWorstMs_);
        text->text = line;
    }
    statsFrames_ = 0;
    statsMs_ = statsWorstMs_ = 0;
    statsSince_ = now;
}

bool DesktopBackend::Screenshot(double seconds, const std::string& path) {
    const float frameTime = 1.0f / 60.0f;
    drawing = false;
    // The small margin keeps rounding in the summed time from adding an extra frame; one second
    // takes about 60 steps.
    double end = runtime_.time().unscaledTime + seconds - 1e-9;
    while (runtime_.time().unscaledTime < end && !quit_) runtime_.Frame(frameTime);
    // Capture calls Draw itself, so this works with drawing still off.
    const bool saved = SaveFrame(path);
    drawing = true;
    return saved;
}

bool DesktopBackend::SaveFrame(const std::string& path) {
    Picture picture = Capture();
    if (picture.rgba.empty() || !WritePng(path, picture)) {
        Log::Warning("Screenshot " + path + " not written");
        return false;
    }
    Log::Info("Screenshot " + path + " (" + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
              ", " + std::to_string(stats_.drawCalls) + " draw calls)");
    return true;
}

}  // namespace engine::desktop
