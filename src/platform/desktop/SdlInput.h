#pragma once
// The player's mouse, keyboard and touch screen, turned into the engine's input and the
// widget tree's taps:
// - keys go to Input as they are (W/A/S/D and the arrows steer the joystick, E interacts);
// - the mouse goes to Input as the mouse, and its left button also as finger 0, so a drag
//   over the touch pad looks around; a click that barely moved taps the widget under it
//   (buttons click, toggles flip, a drop-down takes its next entry, an input field takes the
//   keyboard until Return, Escape or a tap elsewhere); a press on a slider sets it, a drag or
//   the wheel over a scroll view scrolls it;
// - the right button locks the mouse for looking (moves drive a finger on the touch pad) and
//   clicks then tap at the crosshair; the right button again or Escape frees it;
// - touch screens send their fingers as touches, and a short touch taps like a click.
#include <map>
#include <optional>
#include <string>

#include "platform/runtime/Math.h"
#include "platform/runtime/Handle.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace engine::ui {
class InputField;
class ScrollRect;
class Slider;
}  // namespace engine::ui

namespace engine::desktop {

class SdlInput {
public:
    explicit SdlInput(Runtime& runtime);

    // The window's drawable size and how many of its pixels make one window unit (mouse and
    // window coordinates are in units, y down).
    void SetScreen(Vector2 pixels, Vector2 pixelsPerUnit);
    // Once a frame before the events: ends a locked-mouse look that stopped moving.
    void BeginFrame();
    void Handle(const SDL_Event& event, SDL_Window* window);
    // Frees a locked mouse (the window lost focus).
    void ReleaseMouse(SDL_Window* window);
    bool mouseLocked() const { return locked_; }

private:
    // A pointer (the mouse or a finger) from press to release.
    struct Press {
        Vector2 start, last;
        engine::Handle<ui::Slider> slider;
        engine::Handle<ui::ScrollRect> scroll;
        bool dragged = false;
    };
    Vector2 ToPixels(float x, float y) const;
    void PointerDown(int pointer, Vector2 at);
    void PointerMoved(int pointer, Vector2 at);
    void PointerUp(int pointer, Vector2 at);
    void Tap(Vector2 at);
    void Scroll(ui::ScrollRect& scroll, float pixels);
    void SetSlider(ui::Slider& slider, Vector2 at);
    void EndTyping();
    void Key(int sdlKey, bool down);
    Vector2 LookStart() const;

    Runtime& runtime_;
    Vector2 screen_{1280, 720};
    Vector2 pixelsPerUnit_{1, 1};
    std::map<int, Press> presses_;
    std::map<long long, int> fingers_;  // SDL finger id → our finger id
    engine::Handle<ui::InputField> typing_;
    Vector2 mouseAt_{};  // pixels
    bool locked_ = false;
    bool lookFingerDown_ = false;
    bool lookMoved_ = false;
    Vector2 lookAt_{};
};

}  // namespace engine::desktop
