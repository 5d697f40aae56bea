/*
 * Puts its own handler on the camera's change callback and switches between third person (count 0)
 * and hood (count 1). After each switch VehicleController gets to adjust the side mirror.
 */
#include "vehicles/CameraModeHook.h"

#include "platform/runtime/Registry.h"
#include "platform/vehicle/VehicleCamera.h"
#include "vehicles/VehicleController.h"

using engine::vehicle::VehicleCamera;

void CameraModeHook::Awake() {
    if (VehicleCamera* camera = gameObject().GetComponent<VehicleCamera>())
        camera->onChangeCamera = [handle = engine::Handle<CameraModeHook>(this)] {
            // The camera keeps this callback, so it goes through a handle and does nothing once
            // the hook is gone.
            if (CameraModeHook* hook = handle.Get()) hook->ChangeCamera();
        };
}

void CameraModeHook::ChangeCamera() {
    VehicleCamera* camera = gameObject().GetComponent<VehicleCamera>();
    if (!camera) return;
    // From 0 the count goes to 1 and asks for the hood; if that is unavailable it returns to 0 and
    // the mode stays as it was.
    camera->cameraSwitchCount = (camera->cameraSwitchCount + 1) % 2;
    if (camera->cameraSwitchCount == 0)
        camera->cameraMode = VehicleCamera::CameraMode::TPS;
    else if (camera->CanUseHoodCamera())
        camera->cameraMode = VehicleCamera::CameraMode::FPS;
    else
        camera->cameraSwitchCount = 0;
    if (VehicleController::instance) VehicleController::instance->EnableSideMirror();
}

MOTEL_REGISTER_COMPONENT(CameraModeHook, MOTEL_METHOD(CameraModeHook, ChangeCamera));
