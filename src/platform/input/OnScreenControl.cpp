/*
 * Decides which on-screen control owns which finger. Controls sit in a shared list while enabled;
 * for each active one UpdateAll first drops a finger that ended or vanished, then runs
 * ProcessInput, the place for a control to claim a new touch with TryGrab. Fingers left to the UI
 * are kept in a second shared list, which TryGrab skips and UpdateAll prunes last.
 */
#include "platform/input/OnScreenControl.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace engine::input {

namespace {

std::vector<OnScreenControl*>& Enabled() {
    static std::vector<OnScreenControl*> controls;
    return controls;
}

std::vector<int>& UiFingers() {
    static std::vector<int> fingers;
    return fingers;
}

}  // namespace

bool ScreenRect::Contains(Vector2 pixel) const {
    Vector2 screen = Input::screenSize();
    float fx = pixel.x / screen.x, fy = pixel.y / screen.y;
    // Edges count as inside: on a screen 1000 pixels wide, x 0.5 with width 0.5 takes pixels 500
    // to 1000.
    return fx >= x && fx <= x + width && fy >= y && fy <= y + height;
}

void OnScreenControl::OnEnable() { Enabled().push_back(this); }

void OnScreenControl::OnDisable() {
    std::erase(Enabled(), this);
    Release();
}

void OnScreenControl::ForceRelease() { Release(); }

void OnScreenControl::LeaveToUi(int fingerId) {
    if (std::find(UiFingers().begin(), UiFingers().end(), fingerId) == UiFingers().end())
        UiFingers().push_back(fingerId);
}

void OnScreenControl::Release() {
    // Cleared before the hook, so pressed() is already false inside OnReleased.
    fingerId_ = -1;
    OnReleased();
}

bool OnScreenControl::TryGrab() {
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began || !area.Contains(t.position)) continue;
        if (std::find(UiFingers().begin(), UiFingers().end(), t.fingerId) != UiFingers().end()) continue;
        auto& all = Enabled();
        bool taken =
            std::any_of(all.begin(), all.end(), [&](OnScreenControl* c) { return c->fingerId_ == t.fingerId; });
        if (taken) continue;
        fingerId_ = t.fingerId;
        return true;
    }
    return false;
}

void OnScreenControl::UpdateAll() {
    // Walks a copy, since enabling or disabling a control during ProcessInput changes the shared
    // list.
    for (OnScreenControl* c : std::vector<OnScreenControl*>(Enabled())) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->fingerId_ >= 0) {
            // This is also null while game input is blocked, so a held control lets go then.
            const Touch* t = Input::FindTouch(c->fingerId_);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) c->Release();
        }
        c->ProcessInput();
    }
    // A finger the UI kept is free again once it is lifted.
    std::erase_if(UiFingers(), [](int id) {
        const Touch* t = Input::FindTouch(id);
        return !t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    });
}

}  // namespace engine::input
