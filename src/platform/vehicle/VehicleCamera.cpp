/*
 * Places the camera rig in LateUpdate from the kit's player vehicle, either fixed at the hood or
 * trailing behind with smoothing. Update only turns the C key into a mode change, which Follow
 * reads afterwards. smoothed_ carries the position from frame to frame, and placed_ makes the
 * first placement a jump instead of a glide.
 */
#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine::vehicle {

Transform* VehicleCamera::pivot() const {
    Transform* rig = transform().GetChild(0);
    return rig ? rig->GetChild(0) : nullptr;
}

Camera* VehicleCamera::viewCamera() const {
    Transform* p = pivot();
    return p ? p->gameObject().GetComponentInChildren<Camera>(true) : nullptr;
}

bool VehicleCamera::CanUseHoodCamera() const {
    CarController* car = VehicleKit::instance ? VehicleKit::instance->playerVehicle() : nullptr;
    return useHoodCameraMode && car && car->hasHoodCamera;
}

void VehicleCamera::ChangeCamera() {
    if (onChangeCamera) return onChangeCamera();
    // Every case but third person with a usable hood camera ends in third person, so the way back
    // works even if the hood camera is no longer available.
    cameraMode = cameraMode == CameraMode::TPS && CanUseHoodCamera() ? CameraMode::FPS : CameraMode::TPS;
}

void VehicleCamera::Update() {
    if (input::Input::GetKeyDown(input::KeyCode::C)) ChangeCamera();
}

void VehicleCamera::LateUpdate() {
    CarController* car = VehicleKit::instance ? VehicleKit::instance->playerVehicle() : nullptr;
    if (!car) return;
    if (Camera* view = viewCamera()) view->farClipPlane = farClipPlane;
    Follow(*car, !placed_);
    placed_ = true;
}

void VehicleCamera::Follow(CarController& car, bool snap) {
    Transform& target = car.transform();
    if (cameraMode == CameraMode::FPS) {
        transform().SetPositionAndRotation(target.TransformPoint(car.hoodCameraPosition), target.rotation());
        // Smoothing restarts from the hood, so a later switch to third person glides out from
        // here.
        smoothed_ = transform().position();
        return;
    }
    // Behind on the ground plane, so that a pitching truck does not swing the view.
    Vector3 back = target.forward();
    back.y = 0;
    // A vehicle pointing almost straight up or down has no heading left on the ground, and
    // normalizing a near-zero vector would give a useless direction.
    back = back.Magnitude() > 1e-3f ? back.Normalized() : Vector3::Forward();
    // `back` holds the heading, hence the minus: at the origin heading along +z, the defaults give
    // (0, 4, -15).
    Vector3 wanted = target.position() - back * TPSDistance + Vector3{0, TPSHeight, 0};
    // At 60 frames a second this covers a tenth of the remaining gap per frame; the clamp stops a
    // long frame from overshooting.
    float t = snap ? 1.0f : std::clamp(Time::deltaTime() * 6, 0.0f, 1.0f);
    smoothed_ = Vector3::Lerp(smoothed_, wanted, t);
    Vector3 look = target.position() + Vector3{0, 1.5f, 0} - smoothed_;
    transform().SetPositionAndRotation(smoothed_, LookRotation(look));
}

MOTEL_REGISTER_COMPONENT(VehicleCamera);

}  // namespace engine::vehicle
