#pragma once
// The driving camera: follows the player vehicle in third person (distance behind, height
// above) or sits at its hood camera in first person. The object's first child's first child is
// the pivot that the game may move; the view camera hangs below it. The camera button (and the
// C key) asks for a mode change; the request goes to the game's hook when one is set, else the
// camera simply toggles.
#include <functional>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine {
class Camera;
}

namespace engine::vehicle {

class CarController;

class VehicleCamera : public Component {
public:
    enum class CameraMode { TPS = 0, FPS = 1 };

    float TPSDistance = 15;
    float TPSHeight = 4;
    bool useHoodCameraMode = true;
    float farClipPlane = 700;
    MOTEL_FIELDS(VehicleCamera, FIELD(TPSDistance), FIELD(TPSHeight), FIELD(useHoodCameraMode), FIELD(farClipPlane))

    CameraMode cameraMode = CameraMode::TPS;
    int cameraSwitchCount = 0;
    // The game's answer to the mode-change request; without it the camera toggles by itself.
    std::function<void()> onChangeCamera;

    void ChangeCamera();
    // The view camera below the pivot, or null.
    Camera* viewCamera() const;
    Transform* pivot() const;
    bool CanUseHoodCamera() const;

    void Update() override;
    void LateUpdate() override;

private:
    void Follow(CarController& car, bool snap);
    Vector3 smoothed_{};
    bool placed_ = false;
};

}  // namespace engine::vehicle
