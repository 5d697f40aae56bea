#pragma once
// Keys, mouse, touches and the accelerometer as the game reads them, one frame at a time.
// The backend (desktop window, headless tests, the play script) injects events between frames;
// InputSystem applies them at the start of the next frame. "Down" and "Up" hold only in the
// frame they happened. A key, button or finger changes at most once per frame: a press and
// release injected together are seen in two frames, so no tap is lost.
//
// Screen positions are pixels from the bottom-left corner.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace engine::input {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F8,
    F9,
    F10,
    Count
};
// "Space", "C", "UpArrow", "Alpha1" ...; None for an unknown name.
KeyCode KeyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- reading (the current frame) ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    // Buttons 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    // Touches of this frame, in the order the fingers came down; ended ones stay one frame.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static const Touch* FindTouch(int fingerId);
    static Vector3 acceleration();
    // "Horizontal" (A/D, arrows) and "Vertical" (S/W, arrows): -1, 0 or 1; 0 for other names.
    static float GetAxis(std::string_view name);
    // Axes published by on-screen controls (the touch pad's "Touchpad"); zero when unknown.
    static Vector2 GetVirtualAxis(const std::string& name);
    static void SetVirtualAxis(const std::string& name, Vector2 value);
    static Vector2 screenSize();

    // --- injection (the backend; seen from the next frame on) ---
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouse(Vector2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectScroll(Vector2 delta);
    static void SetAccelerometer(Vector3 value);
    static void SetScreenSize(Vector2 pixels);

    // Applies the injected events to a new frame (InputSystem calls it).
    static void BeginFrame();
    // Forgets every state and queued event.
    static void Reset();

    // While a service's overlay (an ad, a consent or permission dialog) covers the screen the
    // game reads no keys but F8-F10, no mouse buttons and no touches; the widgets still take
    // the pointer (UiInput), so the overlay's own buttons work.
    static void SetGameInputBlocked(bool blocked);
    static bool gameInputBlocked();
};

}  // namespace engine::input
