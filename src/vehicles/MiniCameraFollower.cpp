/*
 * Each late update puts the camera above the followed object, and two registered methods show or
 * hide its picture.
 */
#include "vehicles/MiniCameraFollower.h"

#include "platform/runtime/Registry.h"

void MiniCameraFollower::LateUpdate() {
    engine::GameObject* followed = player.Get();
    if (!followed) return;
    engine::Vector3 at = followed->transform().position();
    float yaw = followed->transform().rotation().EulerAngles().y;
    // Pitch 90 looks straight down, and yaw alone is taken over, so a rolling truck does not tilt
    // the map. A truck at y 3 with height 20 gives y 23.
    transform().SetPositionAndRotation({at.x, at.y + cameraHeight, at.z}, engine::Quaternion::Euler(90, yaw, 0));
}

void MiniCameraFollower::EnableMiniCameraRenderTexture() {
    if (engine::GameObject* picture = miniCameraRenderTexture.Get()) picture->SetActive(true);
}

void MiniCameraFollower::DisbaleMiniCameraRenderTexture() {
    if (engine::GameObject* picture = miniCameraRenderTexture.Get()) picture->SetActive(false);
}

MOTEL_REGISTER_COMPONENT(MiniCameraFollower, MOTEL_METHOD(MiniCameraFollower, EnableMiniCameraRenderTexture),
                         MOTEL_METHOD(MiniCameraFollower, DisbaleMiniCameraRenderTexture));
