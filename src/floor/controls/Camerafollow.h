#pragma once
// The view: follows a point on the character, turns by the look input and keeps its distance
// (none in first person) short of what stands between it and the point.
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class Camerafollow : public engine::Component {
public:
    // ---- scene values ----
    engine::Vector2 FollowPointFraming{0, 0};
    float FollowingSharpness = 10000;
    float DefaultDistance = 6;
    float MinDistance = 0;
    float MaxDistance = 10;
    float DistanceMovementSpeed = 5;
    float DistanceMovementSharpness = 10;
    bool InvertX = false;
    bool InvertY = false;
    float DefaultVerticalAngle = 20;
    float MinVerticalAngle = -90;
    float MaxVerticalAngle = 90;
    float RotationSpeed = 1;
    float RotationSharpness = 10000;
    bool RotateWithPhysicsMover = false;
    float ObstructionCheckRadius = 0.2f;
    int ObstructionLayers = engine::physics::kAllLayers;
    float ObstructionSharpness = 10000;
    std::vector<engine::Handle<engine::Collider>> IgnoredColliders;
    MOTEL_FIELDS(Camerafollow, FIELD(FollowPointFraming), FIELD(FollowingSharpness), FIELD(DefaultDistance),
                 FIELD(MinDistance), FIELD(MaxDistance), FIELD(DistanceMovementSpeed), FIELD(DistanceMovementSharpness),
                 FIELD(InvertX), FIELD(InvertY), FIELD(DefaultVerticalAngle), FIELD(MinVerticalAngle),
                 FIELD(MaxVerticalAngle), FIELD(RotationSpeed), FIELD(RotationSharpness), FIELD(RotateWithPhysicsMover),
                 FIELD(ObstructionCheckRadius), FIELD(ObstructionLayers), FIELD(ObstructionSharpness),
                 FIELD(IgnoredColliders))

    // ---- state ----
    engine::Handle<engine::GameObject> FollowTransform;
    engine::Vector3 PlanarDirection{0, 0, 1};
    float TargetDistance = 0;

    // Starts following `target`: its forward becomes the planar direction.
    void SetFollowTransform(engine::Transform* target);
    // One view update: rotation input is (horizontal, vertical, 0) in degrees before RotationSpeed.
    void UpdateWithInput(float deltaTime, float zoomInput, engine::Vector3 rotationInput);
    float targetVerticalAngle() const { return _targetVerticalAngle; }
    float currentDistance() const { return _currentDistance; }

    void Awake() override;

private:
    float _currentDistance = 0;
    float _targetVerticalAngle = 0;
    bool _distanceIsObstructed = false;
    engine::Vector3 _currentFollowPosition{};
    std::vector<engine::physics::RaycastHit> _obstructions;  // up to kMaxQueryHits
};
