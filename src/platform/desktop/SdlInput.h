#pragma once
// The player's mouse, keyboard and touch screen, turned into the engine's input and the
// widget tree's pointer events (ui::UiInput does the rest, as it does for play scripts):
// - keys go to Input as they are (W/A/S/D and the arrows steer the joystick, E interacts),
//   or into the input field that has the keyboard (Return or Escape ends the typing);
// - the mouse goes to Input as the mouse, and its left button also as pointer 0, so a drag
//   over the touch pad looks around and a click taps; the wheel scrolls what is under it;
// - the right button locks the mouse for looking (moves drive a finger on the touch pad) and
//   clicks then press at the crosshair; the right button again or Escape frees it;
// - touch screens send their fingers as pointers;
// - Q and E held tilt the accelerometer left and right (a desktop has none), for tilt steering.
#include <map>

#include "platform/runtime/Math.h"
#include "platform/ui/UiInput.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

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
    Vector2 ToPixels(float x, float y) const;
    void Key(int sdlKey, bool down);
    // SDL's text input runs exactly while a field has the keyboard.
    void FollowTyping();
    Vector2 LookStart() const;

    Runtime& runtime_;
    Vector2 screen_{1280, 720};
    Vector2 pixelsPerUnit_{1, 1};
    ui::UiInput ui_;
    std::map<long long, int> fingers_;  // SDL finger id → our finger id
    bool textInput_ = false;
    Vector2 mouseAt_{};  // pixels
    bool locked_ = false;
    bool lookFingerDown_ = false;
    bool lookMoved_ = false;
    Vector2 lookAt_{};
    bool tiltLeft_ = false, tiltRight_ = false;
};

}  // namespace engine::desktop
