/*
 * Turns a pointer's travel round the widget's centre into a wheel angle, step by step in Update.
 * Update first looks for a pointer to take, then either adds that pointer's turn or lets the angle
 * fall back, and Write publishes the result. pointer_ ties this together: it names the mouse, a
 * finger or nobody, and stays with one pointer until PointerPosition reports it gone.
 */
#include "platform/vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine::vehicle {

using input::Input;
using input::TouchPhase;

namespace {
float AngleAround(Vector2 centre, Vector2 at) { return std::atan2(at.y - centre.y, at.x - centre.x) * kRadToDeg; }
}  // namespace

bool SteeringWheel::PointerPosition(Vector2& at) const {
    if (pointer_ == kMouse) {
        at = Input::mousePosition();
        return Input::GetMouseButton(0);
    }
    const input::Touch* touch = Input::FindTouch(pointer_);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return false;
    at = touch->position;
    return true;
}

void SteeringWheel::Update() {
    auto* rect = gameObject().GetComponent<ui::RectTransform>();
    if (!rect) return;
    ui::Rect area = rect->ScreenRect();
    Vector2 centre = area.center();
    if (pointer_ == kNone) {
        if (Input::GetMouseButtonDown(0) && area.Contains(Input::mousePosition())) {
            pointer_ = kMouse;
            lastPointerAngle_ = AngleAround(centre, Input::mousePosition());
        }
        for (const input::Touch& t : Input::touches())
            if (pointer_ == kNone && t.phase == TouchPhase::Began && area.Contains(t.position)) {
                pointer_ = t.fingerId;
                lastPointerAngle_ = AngleAround(centre, t.position);
            }
    }
    Vector2 at;
    if (pointer_ != kNone && PointerPosition(at)) {
        float now = AngleAround(centre, at);
        // Takes the short way across the seam at 180 degrees: from 179 to -179 the plain
        // difference is -358, which becomes 2.
        float turned = std::remainder(now - lastPointerAngle_, 360.0f);
        lastPointerAngle_ = now;
        // Going round clockwise lowers the screen angle and turns the wheel right.
        angle_ = std::clamp(angle_ - turned, -maximumSteeringAngle, maximumSteeringAngle);
    } else {
        pointer_ = kNone;
        float back = returnSpeed * Time::deltaTime();
        // The last step lands on 0 instead of swinging past it: with back at 10, an angle of 14
        // goes to 4, then to 0.
        angle_ = std::abs(angle_) <= back ? 0 : angle_ - std::copysign(back, angle_);
    }
    Write();
}

void SteeringWheel::OnDisable() {
    pointer_ = kNone;
    angle_ = 0;
    // Clears the kit's wheel value too, which would otherwise keep its last steering while this
    // component no longer updates.
    Write();
}

void SteeringWheel::Write() {
    VehicleKit* kit = VehicleKit::instance;
    if (kit) kit->controls.wheel = maximumSteeringAngle > 0 ? angle_ / maximumSteeringAngle : 0;
    // Let go, the wheel turns with however the vehicle is steered (the keys too), as a real one does.
    float shown = angle_;
    if (!held() && kit && kit->playerVehicle()) shown = kit->playerVehicle()->steerInput * maximumSteeringAngle;
    transform().localRotation = Quaternion::AngleAxis(-shown, Vector3::Forward());
}

MOTEL_REGISTER_COMPONENT(SteeringWheel);

}  // namespace engine::vehicle
