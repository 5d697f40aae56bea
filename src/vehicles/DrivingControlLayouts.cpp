/*
 * Switches the on-screen driving controls between wheel, buttons and tilt. Awake installs a
 * callback on the OnScreenDrivingControls of the same object, and that callback picks one of three
 * layout methods. Each method sets the tilt state, shows or hides every steering control, and
 * places the brake, so it does not depend on which layout was active before.
 */
#include "vehicles/DrivingControlLayouts.h"

#include <algorithm>

#include "core/Hud.h"
#include "platform/input/Input.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/OnScreenDrivingControls.h"
#include "platform/vehicle/VehicleKit.h"

using engine::Vector2;
using engine::vehicle::ControlsLayout;
using engine::vehicle::OnScreenDrivingControls;
using engine::vehicle::VehicleKit;

namespace {
bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeSelf(); }
}  // namespace

void DrivingControlLayouts::Awake() {
    // The callback is stored in another component, so it holds a handle instead of `this` and does
    // nothing once the handle no longer resolves.
    if (OnScreenDrivingControls* c = controls())
        c->applyLayout = [handle = engine::Handle<DrivingControlLayouts>(this)](ControlsLayout layout) {
            DrivingControlLayouts* self = handle.Get();
            if (!self) return;
            switch (layout) {
                case ControlsLayout::SteeringWheel: self->SetSteeringWheelLayout(); break;
                case ControlsLayout::TouchScreen: self->SetTouchScreenLayout(); break;
                case ControlsLayout::Tilt: self->SetGyroLayout(); break;
                case ControlsLayout::Joystick: break;  // the game never chooses it
            }
        };
}

OnScreenDrivingControls* DrivingControlLayouts::controls() const {
    return gameObject().GetComponent<OnScreenDrivingControls>();
}

void DrivingControlLayouts::SetTouchScreenLayout() {
    OnScreenDrivingControls* c = controls();
    if (!c) return;
    StopTilt();
    Show(c->steeringWheel, false);
    ShowBoosts(c->boostAvailable(), false);
    Show(c->joystick, false);
    ShowRestoringBrake(c->leftButton);
    Show(c->rightButton, true);
    PlaceBrake({1, 0}, {-125, 20});
    ShowContainers(false, true);
}

void DrivingControlLayouts::SetGyroLayout() {
    OnScreenDrivingControls* c = controls();
    VehicleKit* kit = VehicleKit::instance;
    // Without the kit there is nowhere to write tilt, so the current layout stays untouched.
    if (!c || !kit) return;
    engine::vehicle::DrivingControls& d = kit->controls;
    d.accelerometerInUse = true;
    // One call moves tiltInput only part of the way: at 0.02 s per frame the factor is 0.1, a
    // tenth of the remaining gap. Following the device therefore takes repeated calls. The clamp
    // stops frames longer than 0.2 s from overshooting.
    float ease = std::clamp(engine::Time::deltaTime() * 5, 0.0f, 1.0f);
    d.tiltInput += (engine::input::Input::acceleration().x * d.tiltSensitivity - d.tiltInput) * ease;
    Show(c->steeringWheel, false);
    ShowBoosts(c->boostAvailable(), false);
    Show(c->joystick, false);
    Show(c->leftButton, false);
    Show(c->rightButton, false);
    PlaceBrake({0, 0}, {35, 15});
    ShowContainers(false, false);
}

void DrivingControlLayouts::SetSteeringWheelLayout() {
    OnScreenDrivingControls* c = controls();
    if (!c) return;
    StopTilt();
    ShowRestoringBrake(c->steeringWheel);
    ShowBoosts(false, c->boostAvailable());
    Show(c->joystick, false);
    Show(c->leftButton, false);
    Show(c->rightButton, false);
    PlaceBrake({1, 0}, {-125, 20});
    ShowContainers(true, false);
}

void DrivingControlLayouts::StopTilt() {
    VehicleKit* kit = VehicleKit::instance;
    if (!kit) return;
    kit->controls.accelerometerInUse = false;
    // Zeroed so the last tilt reading does not linger as steering input after leaving the tilt
    // layout.
    kit->controls.tiltInput = 0;
}

void DrivingControlLayouts::ShowRestoringBrake(const engine::Handle<engine::GameObject>& control) {
    OnScreenDrivingControls* c = controls();
    // Acts only when the control goes from hidden to shown, so it must be tested before Show
    // below; a null control counts as hidden. A stored position of {0, 0} means there is nothing
    // to restore.
    if (!Shown(control) && c && c->brakeButton && c->brakeButtonPosition != Vector2{})
        if (auto* rect = c->brakeButton->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition = c->brakeButtonPosition;
    Show(control, true);
}

// The corner serves as both anchors and pivot, so position is the offset between matching corners
// of button and parent. {1, 0} with {-125, 20} puts the brake 125 units in from the right edge and
// 20 from the bottom.
void DrivingControlLayouts::PlaceBrake(Vector2 corner, Vector2 position) {
    OnScreenDrivingControls* c = controls();
    auto* rect = c && c->brakeButton ? c->brakeButton->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = corner;
    rect->anchoredPosition = position;
}

// Callers pass boostAvailable() for at most one of the two, so both buttons are never shown
// together, and neither is when boost is unavailable.
void DrivingControlLayouts::ShowBoosts(bool onButton, bool onWheel) {
    OnScreenDrivingControls* c = controls();
    if (!c) return;
    Show(c->boostButton, onButton);
    Show(c->boostOnWheelButton, onWheel);
}

// The tilt layout passes false for both, since steering then comes from the device itself.
void DrivingControlLayouts::ShowContainers(bool wheel, bool buttons) {
    Hud::Get().ShowDrivingControlContainers(wheel, buttons);
}

MOTEL_REGISTER_COMPONENT(DrivingControlLayouts, MOTEL_METHOD(DrivingControlLayouts, SetTouchScreenLayout),
                         MOTEL_METHOD(DrivingControlLayouts, SetGyroLayout),
                         MOTEL_METHOD(DrivingControlLayouts, SetSteeringWheelLayout));
