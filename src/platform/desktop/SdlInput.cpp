#include "platform/desktop/SdlInput.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiInput.h"

namespace engine::desktop {
namespace {

using input::Input;
using input::KeyCode;
using input::TouchPhase;

constexpr int kMouseFinger = 0;
constexpr int kLookFinger = 1;
constexpr int kFirstTouchFinger = 2;
// A press that moves less than this is a tap (pixels).
constexpr float kTapSlop = 8;
// Canvas units one wheel notch scrolls.
constexpr float kWheelStep = 60;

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
        default: return KeyCode::None;
    }
}

// The nearest component of type T at or above `object`.
template <class T>
T* Above(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>(); c && c->enabled()) return c;
    return nullptr;
}

// Pixels per canvas unit of the root canvas above `object`.
float CanvasScale(const GameObject& object, Vector2 screen) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<ui::Canvas>(); c && c->IsRoot()) return c->ScaleFactor(screen);
    return 1;
}

}  // namespace

SdlInput::SdlInput(Runtime& runtime) : runtime_(runtime) {}

void SdlInput::SetScreen(Vector2 pixels, Vector2 pixelsPerUnit) {
    screen_ = pixels;
    pixelsPerUnit_ = pixelsPerUnit;
    Input::SetScreenSize(pixels);
}

Vector2 SdlInput::ToPixels(float x, float y) const {
    return {x * pixelsPerUnit_.x, screen_.y - y * pixelsPerUnit_.y};
}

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
    lookMoved_ = false;
}

void SdlInput::ReleaseMouse(SDL_Window* window) {
    if (!locked_) return;
    locked_ = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (window) SDL_WarpMouseInWindow(window, static_cast<int>(screen_.x / 2 / pixelsPerUnit_.x),
                                      static_cast<int>(screen_.y / 2 / pixelsPerUnit_.y));
}

void SdlInput::PointerDown(int pointer, Vector2 at) {
    GameObject* hit = ui::UiInput(runtime_).HitTest(at, screen_);
    Press& press = presses_[pointer] = {at, at, Above<ui::Slider>(hit), Above<ui::ScrollRect>(hit), false};
    if (press.slider) SetSlider(*press.slider, at);
}

void SdlInput::PointerMoved(int pointer, Vector2 at) {
    auto it = presses_.find(pointer);
    if (it == presses_.end()) return;
    Press& press = it->second;
    if ((at - press.start).Magnitude() > kTapSlop) press.dragged = true;
    if (press.slider) SetSlider(*press.slider, at);
    if (press.scroll && press.dragged) Scroll(*press.scroll, at.y - press.last.y);
    press.last = at;
}

void SdlInput::PointerUp(int pointer, Vector2 at) {
    auto it = presses_.find(pointer);
    if (it == presses_.end()) return;
    const bool tap = !it->second.dragged && !it->second.slider;
    presses_.erase(it);
    if (tap) Tap(at);
}

void SdlInput::Tap(Vector2 at) {
    ui::UiInput ui(runtime_);
    auto* widget = Above<ui::Selectable>(ui.HitTest(at, screen_));
    if (typing_ && widget != typing_.Get()) EndTyping();
    if (!widget) return;
    const std::string path = widget->transform().Path();
    if (auto* field = dynamic_cast<ui::InputField*>(widget)) {
        if (field->IsInteractable() && field->isActiveAndEnabled()) {
            typing_ = field;
            SDL_StartTextInput();
        }
    } else if (auto* dropdown = dynamic_cast<ui::Dropdown*>(widget)) {
        const int n = static_cast<int>(dropdown->options.size());
        if (n > 0) ui.Select(path, (dropdown->value() + 1) % n);
    } else if (!dynamic_cast<ui::Slider*>(widget)) {
        ui.Tap(at, screen_);
    }
}

void SdlInput::Scroll(ui::ScrollRect& scroll, float pixels) {
    if (!scroll.content || !scroll.vertical) return;
    // Content follows the pointer, then stays within its ends.
    scroll.content->anchoredPosition.y += pixels / CanvasScale(scroll.gameObject(), screen_);
    scroll.SetNormalizedPosition(scroll.normalizedPosition());
}

void SdlInput::SetSlider(ui::Slider& slider, Vector2 at) {
    auto* rect = slider.GetComponent<ui::RectTransform>();
    if (!rect) return;
    const ui::Rect r = rect->ScreenRect(screen_);
    if (r.width <= 0) return;
    const float f = std::clamp((at.x - r.x) / r.width, 0.0f, 1.0f);
    ui::UiInput(runtime_).SetSlider(slider.transform().Path(), slider.minValue + f * (slider.maxValue - slider.minValue));
}

void SdlInput::EndTyping() {
    ui::InputField* field = typing_.Get();
    typing_ = nullptr;
    SDL_StopTextInput();
    if (field) field->EndEdit();
}

void SdlInput::Key(int sdlKey, bool down) {
    if (ui::InputField* field = typing_.Get()) {
        // Keys type into the field and do not reach the game meanwhile.
        if (!down) return;
        if (sdlKey == SDLK_RETURN || sdlKey == SDLK_KP_ENTER || sdlKey == SDLK_ESCAPE) {
            EndTyping();
        } else if (sdlKey == SDLK_BACKSPACE && !field->text().empty()) {
            std::string t = field->text();
            size_t cut = t.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;  // whole code points
            field->SetText(t.substr(0, cut));
        }
        return;
    }
    Input::InjectKey(KeyFromSdl(sdlKey), down);
}

void SdlInput::Handle(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && locked_ && !typing_) {
                ReleaseMouse(window);
                break;
            }
            Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            if (ui::InputField* field = typing_.Get()) field->SetText(field->text() + e.text.text);
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (locked_) {
                if (!lookFingerDown_) {
                    lookAt_ = LookStart();
                    Input::InjectTouch(kLookFinger, TouchPhase::Began, lookAt_);
                    lookFingerDown_ = true;
                }
                lookAt_ = lookAt_ + Vector2{e.motion.xrel * pixelsPerUnit_.x, -e.motion.yrel * pixelsPerUnit_.y};
                Input::InjectTouch(kLookFinger, TouchPhase::Moved, lookAt_);
                lookMoved_ = true;
                break;
            }
            const Vector2 at = mouseAt_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Input::InjectMouse(at);
            if (presses_.count(kMouseFinger)) {
                Input::InjectTouch(kMouseFinger, TouchPhase::Moved, at);
                PointerMoved(kMouseFinger, at);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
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
            if (button != 0) break;
            if (down) {
                Input::InjectTouch(kMouseFinger, TouchPhase::Began, at);
                PointerDown(kMouseFinger, at);
            } else if (presses_.count(kMouseFinger)) {
                Input::InjectTouch(kMouseFinger, TouchPhase::Ended, at);
                PointerUp(kMouseFinger, at);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
            const Vector2 at = locked_ ? screen_ * 0.5f : mouseAt_;
            // Wheel up shows what is above: the content moves down.
            if (auto* scroll = Above<ui::ScrollRect>(ui::UiInput(runtime_).HitTest(at, screen_)))
                Scroll(*scroll, -e.wheel.preciseY * kWheelStep * CanvasScale(scroll->gameObject(), screen_));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 at{e.tfinger.x * screen_.x, (1 - e.tfinger.y) * screen_.y};
            if (e.type == SDL_FINGERDOWN) {
                int id = kFirstTouchFinger;
                for (bool used = true; used;) {
                    used = false;
                    for (auto& [sdlId, ours] : fingers_) used = used || ours == id;
                    if (used) ++id;
                }
                fingers_[e.tfinger.fingerId] = id;
                Input::InjectTouch(id, TouchPhase::Began, at);
                PointerDown(id, at);
                break;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            const int id = it->second;
            if (e.type == SDL_FINGERMOTION) {
                Input::InjectTouch(id, TouchPhase::Moved, at);
                PointerMoved(id, at);
            } else {
                Input::InjectTouch(id, TouchPhase::Ended, at);
                fingers_.erase(it);
                PointerUp(id, at);
            }
            break;
        }
        default: break;
    }
}

}  // namespace engine::desktop
