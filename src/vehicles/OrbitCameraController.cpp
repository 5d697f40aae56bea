/*
 * Keeps two sets of values: targets, which the mouse and the fingers change at once, and the shown
 * rotation and distance, which follow them with a delay. LateUpdate applies the mouse, then
 * touches, then smoothing, so input already counts in the pose of its own frame.
 */
#include "vehicles/OrbitCameraController.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

using engine::input::Input;

namespace {
// Pixels of mouse movement per unit of `rotationSpeed`.
constexpr float kPixelsPerMouseUnit = 50;
// A finger's pixels to degrees, and two fingers' spread to metres.
constexpr float kTouchTurn = 0.1f;
constexpr float kPinchZoom = 0.01f;
constexpr float kWheelZoom = 5;
}  // namespace

void OrbitCameraController::Start() {
    // The targets begin at the configured values, otherwise the camera would drift from them in
    // the first frames. The pose is taken here for SetCameraTarget, which therefore needs Start to
    // have run.
    targetRotationX = rotationX;
    targetRotationY = rotationY;
    targetDistance = distance;
    initialCameraPositon = transform().position();
    initialCameraRotation = transform().rotation();
}

void OrbitCameraController::SetCameraTarget(engine::GameObject* object) {
    target = object;
    transform().SetPosition(initialCameraPositon);
    transform().SetRotation(initialCameraRotation);
}

void OrbitCameraController::HandleZoom() { targetDistance = std::clamp(targetDistance, minDistance, maxDistance); }

void OrbitCameraController::ApplyMouse(bool pressed, bool held, engine::Vector2 delta, float scroll) {
    if (pressed) isDragging = false;
    if (held) {
        // A press alone is no drag; once the mouse has moved, the drag lasts until the next press.
        // At speed 5, 50 pixels turn the camera 5 degrees.
        if (std::fabs(delta.x) > 0.01f || std::fabs(delta.y) > 0.01f) isDragging = true;
        if (isDragging) {
            targetRotationX = std::clamp(targetRotationX - delta.y * rotationSpeed, minY, maxY);
            targetRotationY += delta.x * rotationSpeed;
        }
    }
    if (std::fabs(scroll) > 0.001f)
        targetDistance = std::clamp(targetDistance - scroll * kWheelZoom, minDistance, maxDistance);
}

void OrbitCameraController::ApplyTouches() {
    const int count = Input::touchCount();
    if (count == 1) {
        engine::input::Touch touch = Input::GetTouch(0);
        if (touch.phase == engine::input::TouchPhase::Moved && touch.deltaPosition.Magnitude() > dragThreshold) {
            targetRotationY += touch.deltaPosition.x * kTouchTurn;
            targetRotationX = std::clamp(targetRotationX - touch.deltaPosition.y * kTouchTurn, minY, maxY);
        }
    } else if (count == 2) {
        engine::input::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        const float now = (a.position - b.position).Magnitude();
        // Last frame's spread is worked out from the deltas, so nothing is stored. A spread
        // growing from 200 to 300 pixels takes 1 off the distance.
        const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
        // Spreading the fingers brings the camera nearer.
        if (std::fabs(now - before) > dragThreshold)
            targetDistance = std::clamp(targetDistance - (now - before) * kPinchZoom, minDistance, maxDistance);
    }
}

void OrbitCameraController::Smooth(float dt) {
    engine::GameObject* on = target.Get();
    if (!on) return;
    HandleZoom();
    // With smoothTime 0.1 a frame of 0.02 s covers a fifth of the gap; a frame longer than
    // smoothTime lands on the target without overshooting. Zero means no easing and avoids the
    // division.
    const float k = smoothTime > 0 ? std::clamp(dt / smoothTime, 0.0f, 1.0f) : 1.0f;
    rotationX += (targetRotationX - rotationX) * k;
    rotationY += (targetRotationY - rotationY) * k;
    distance += (targetDistance - distance) * k;
    const engine::Quaternion rotation = engine::Quaternion::Euler(rotationX, rotationY, 0);
    transform().SetRotation(rotation);
    transform().SetPosition(on->transform().position() + rotation * engine::Vector3{0, 0, -distance});
}

void OrbitCameraController::LateUpdate() {
    const engine::Vector2 mouse = Input::mousePosition();
    const engine::Vector2 moved =
        hasLastMouse_ ? (mouse - lastMouse_) * (1.0f / kPixelsPerMouseUnit) : engine::Vector2{};
    // Recorded outside the garage too, so entering it does not turn the camera by all the movement
    // made meanwhile.
    lastMouse_ = mouse;
    hasLastMouse_ = true;
    if (!isPlayerInGarage || !target) return;
    ApplyMouse(Input::GetMouseButtonDown(0), Input::GetMouseButton(0), moved, Input::mouseScrollDelta().y);
    ApplyTouches();
    Smooth(engine::Time::deltaTime());
}

MOTEL_REGISTER_COMPONENT(OrbitCameraController);
