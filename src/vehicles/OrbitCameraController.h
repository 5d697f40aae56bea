#pragma once
// The garage's camera: circles the truck on view at a distance, turned by a mouse drag or one
// finger, brought nearer or further by the wheel or two fingers, always eased towards where the
// hands put it. It moves only while the player is in the garage.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

class OrbitCameraController : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    float distance = 10;
    float minDistance = 5, maxDistance = 20;
    // Degrees per unit of mouse movement (a unit is 50 pixels).
    float rotationSpeed = 5;
    // Pitch limits, degrees.
    float minY = 10, maxY = 80;
    float smoothTime = 0.1f;
    // A finger must move more than this many pixels in a frame to count.
    float dragThreshold = 2;
    float rotationX = 30, rotationY = 0;
    bool isPlayerInGarage = false;
    MOTEL_FIELDS(OrbitCameraController, FIELD(target), FIELD(distance), FIELD(minDistance), FIELD(maxDistance),
                 FIELD(rotationSpeed), FIELD(minY), FIELD(maxY), FIELD(smoothTime), FIELD(dragThreshold),
                 FIELD(rotationX), FIELD(rotationY), FIELD(isPlayerInGarage))

    float targetRotationX = 30, targetRotationY = 0, targetDistance = 10;
    engine::Vector3 initialCameraPositon{};
    engine::Quaternion initialCameraRotation = engine::Quaternion::Identity();
    bool isDragging = false;

    // Circles `object` from the camera's first pose.
    void SetCameraTarget(engine::GameObject* object);
    // The hands' part of a frame: a mouse drag of (dx, dy) units while the button is held (a
    // press ends the drag before), the wheel, then one or two fingers.
    void ApplyMouse(bool pressed, bool held, engine::Vector2 delta, float scroll);
    void ApplyTouches();
    // The eased part of a frame: the values approach their targets and the camera is placed.
    void Smooth(float dt);
    // Keeps the distance the hands ask for within its limits.
    void HandleZoom();

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector2 lastMouse_{};
    bool hasLastMouse_ = false;
};
