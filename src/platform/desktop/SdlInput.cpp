/*
 * Translates SDL events into the game's input and the UI's pointers, in pixels with y pointing up.
 * Keys go to the text field being typed in, or else to the game. The mouse is either a free
 * pointer or, while locked, a finger dragging on the look pad, and real touches get small ids of
 * their own. SetScreen supplies the scale that the conversions use, and BeginFrame belongs before
 * a frame's events, since it judges the look finger by the motion seen since its last call.
 */
#include "platform/desktop/SdlInput.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/runtime/Runtime.h"

namespace engine::desktop {
namespace {

using input::Input;
using input::KeyCode;
using input::TouchPhase;

// Ids must not overlap: the mouse and the look finger have fixed ones, and touches count up from
// kFirstTouchFinger.
constexpr int kMouseFinger = 0;
constexpr int kLookFinger = 1;
constexpr int kFirstTouchFinger = 2;
constexpr float kKeyTilt = 0.6f;  // the accelerometer's x while Q or E is held

// Letters and digits are mapped by offset, which needs KeyCode to keep them consecutive as SDL
// does: SDLK_c is 2 past SDLK_a, so it gives A + 2. A key not listed gives None.
KeyCode KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_F8: return KeyCode::F8;
        case SDLK_F9: return KeyCode::F9;
        case SDLK_F10: return KeyCode::F10;
        default: return KeyCode::None;
    }
}

}  // namespace

SdlInput::SdlInput(Runtime& runtime) : runtime_(runtime), ui_(runtime) {}

void SdlInput::SetScreen(Vector2 pixels, Vector2 pixelsPerUnit) {
    screen_ = pixels;
    pixelsPerUnit_ = pixelsPerUnit;
    Input::SetScreenSize(pixels);
}

// SDL measures in window units from the top left. With a screen of 2000 x 1000 pixels and 2 pixels
// per unit, (100, 50) becomes (200, 900).
Vector2 SdlInput::ToPixels(float x, float y) const { return {x * pixelsPerUnit_.x, screen_.y - y * pixelsPerUnit_.y}; }

// The pad's area is in fractions of the screen: x 0.5 and width 0.5 on 2000 pixels put the finger
// at 1500. The first enabled, active pad wins; without one the look starts mid-screen.
Vector2 SdlInput::LookStart() const {
    for (input::TouchPad* pad : runtime_.FindObjectsOfType<input::TouchPad>())
        if (pad->enabled() && pad->isActive)
            return {(pad->area.x + pad->area.width / 2) * screen_.x, (pad->area.y + pad->area.height / 2) * screen_.y};
    return screen_ * 0.5f;
}

void SdlInput::BeginFrame() {
    // A locked-mouse look is a finger on the pad while the mouse moves; when it rests, the
    // finger lifts so that a click can tap.
    if (lookFingerDown_ && !lookMoved_) {
        Input::InjectTouch(kLookFinger, TouchPhase::Ended, lookAt_);
        lookFingerDown_ = false;
    }
    // Cleared for the events to come: a finger that moved last frame stays down now and lifts at
    // the next call if no motion arrives in between.
    lookMoved_ = false;
}

// Does nothing unless the mouse is locked. A look finger still down is left to BeginFrame, which
// lifts it once motion stops. The warp takes window units, hence the division: 2000 pixels at 2
// per unit give x = 500.
void SdlInput::ReleaseMouse(SDL_Window* window) {
    if (!locked_) return;
    locked_ = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (window)
        SDL_WarpMouseInWindow(window, static_cast<int>(screen_.x / 2 / pixelsPerUnit_.x),
                              static_cast<int>(screen_.y / 2 / pixelsPerUnit_.y));
}

// Compares with the state last passed on, so SDL is told only when typing begins or ends.
void SdlInput::FollowTyping() {
    const bool typing = ui_.typingField() != nullptr;
    if (typing == textInput_) return;
    textInput_ = typing;
    if (typing)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlInput::Key(int sdlKey, bool down) {
    if (ui_.typingField()) {
        // Keys type into the field and do not reach the game meanwhile.
        if (!down) return;
        if (sdlKey == SDLK_RETURN || sdlKey == SDLK_KP_ENTER || sdlKey == SDLK_ESCAPE)
            ui_.EndTyping();
        else if (sdlKey == SDLK_BACKSPACE)
            ui_.Backspace();
        return;
    }
    Input::InjectKey(KeyFromSdl(sdlKey), down);
    // A desktop has no accelerometer: Q and E held tilt the "phone" left and right.
    if (sdlKey == SDLK_q) tiltLeft_ = down;
    // Each key keeps its own flag, so letting go of one leaves the other's tilt: Q alone gives x =
    // -0.6, E alone 0.6, both together 0.
    if (sdlKey == SDLK_e) tiltRight_ = down;
    if (sdlKey == SDLK_q || sdlKey == SDLK_e)
        Input::SetAccelerometer({kKeyTilt * ((tiltRight_ ? 1.0f : 0.0f) - (tiltLeft_ ? 1.0f : 0.0f)), 0, -1});
}

void SdlInput::Handle(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held; dropping the repeats makes a
            // hold count as one press.
            if (e.key.repeat) break;
            // While the mouse is locked, this press only frees it and is not passed on to the
            // game. During typing it goes to Key instead, which ends the typing.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && locked_ && !ui_.typingField()) {
                ReleaseMouse(window);
                break;
            }
            Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: ui_.TypeText(e.text.text); break;
        case SDL_MOUSEMOTION: {
            // SDL also reports touches as mouse events under this id; they are handled as fingers
            // below and would otherwise count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (locked_) {
                // A touch has to begin before it can move, so the first motion puts the finger
                // down at the pad's centre and then applies its own step.
                if (!lookFingerDown_) {
                    lookAt_ = LookStart();
                    Input::InjectTouch(kLookFinger, TouchPhase::Began, lookAt_);
                    lookFingerDown_ = true;
                }
                // Only relative motion counts while locked, and y is turned round: at 2 pixels per
                // unit, a step of (5, 3) moves the finger by (10, -6).
                lookAt_ = lookAt_ + Vector2{e.motion.xrel * pixelsPerUnit_.x, -e.motion.yrel * pixelsPerUnit_.y};
                Input::InjectTouch(kLookFinger, TouchPhase::Moved, lookAt_);
                lookMoved_ = true;
                break;
            }
            const Vector2 at = mouseAt_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Input::InjectMouse(at);
            ui_.PointerMoved(kMouseFinger, at);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            // The right button toggles the lock. locked_ is set only if SDL accepts relative mode,
            // so a refusal leaves the mouse a free pointer.
            if (button == 1 && down) {
                if (locked_) {
                    ReleaseMouse(window);
                } else if (SDL_SetRelativeMouseMode(SDL_TRUE) == 0) {
                    locked_ = true;
                }
            }
            // A locked mouse points at the crosshair.
            if (!locked_) mouseAt_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const Vector2 at = locked_ ? screen_ * 0.5f : mouseAt_;
            Input::InjectMouse(at);
            Input::InjectMouseButton(button, down);
            // Only the left button works the UI; the others end with the game's input.
            if (button != 0) break;
            if (down)
                ui_.PointerDown(kMouseFinger, at);
            else if (ui_.IsDown(kMouseFinger))
                ui_.PointerUp(kMouseFinger, at);
            break;
        }
        case SDL_MOUSEWHEEL: {
            Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
            // The wheel acts where the pointer was last seen, or at the centre while locked.
            const Vector2 at = locked_ ? screen_ * 0.5f : mouseAt_;
            ui_.Wheel(at, e.wheel.preciseY);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 from the top left: (0.25, 0.25) on 2000 x 1000
            // pixels is (500, 750).
            const Vector2 at{e.tfinger.x * screen_.x, (1 - e.tfinger.y) * screen_.y};
            if (e.type == SDL_FINGERDOWN) {
                int id = kFirstTouchFinger;
                // Finds the lowest free id by scanning again after each clash: with 2 and 4 held,
                // 2 is taken and 3 is given out.
                for (bool used = true; used;) {
                    used = false;
                    for (auto& [sdlId, ours] : fingers_) used = used || ours == id;
                    if (used) ++id;
                }
                fingers_[e.tfinger.fingerId] = id;
                ui_.PointerDown(id, at);
                break;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger whose press was not recorded has no id, so its motion or release is
            // ignored.
            if (it == fingers_.end()) break;
            const int id = it->second;
            if (e.type == SDL_FINGERMOTION) {
                ui_.PointerMoved(id, at);
            } else {
                // The id was copied above because erasing ends the iterator; from here a new
                // finger may take it.
                fingers_.erase(it);
                ui_.PointerUp(id, at);
            }
            break;
        }
        default: break;
    }
    // Each case leaves the switch by break and so ends up here, since a click, a key or a touch
    // may have begun or ended typing.
    FollowTyping();
}

}  // namespace engine::desktop
