#pragma once
// The first-person character's movement rules: the character motor asks it for rotation and
// velocity on every physics step; the input manager hands it the player's inputs each frame.
#include <limits>
#include <vector>

#include "platform/physics/CharacterMotor.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

enum class CharacterState { Default = 0 };
enum class OrientationMethod { TowardsCamera = 0, TowardsMovement = 1 };
enum class BonusOrientationMethod { None = 0, TowardsGravity = 1, TowardsGroundSlopeAndGravity = 2 };

// One frame of player input.
struct PlayerCharacterInputs {
    float MoveAxisForward = 0;
    float MoveAxisRight = 0;
    engine::Quaternion CameraRotation{};
    bool JumpDown = false;
    bool CrouchDown = false;
    bool CrouchUp = false;
};

class Charactercontroller : public engine::Component, public engine::physics::ICharacterController {
public:
    // ---- scene values ----
    float MaxStableMoveSpeed = 10;
    float StableMovementSharpness = 15;
    float OrientationSharpness = 10;
    ::OrientationMethod OrientationMethod = ::OrientationMethod::TowardsCamera;
    float MaxAirMoveSpeed = 15;
    float AirAccelerationSpeed = 15;
    float Drag = 0.1f;
    bool AllowJumpingWhenSliding = false;
    float JumpUpSpeed = 2;
    float JumpScalableForwardSpeed = 10;
    float JumpPreGroundingGraceTime = 0;
    float JumpPostGroundingGraceTime = 0;
    // Colliders the character passes through.
    std::vector<engine::Handle<engine::Collider>> IgnoredColliders;
    ::BonusOrientationMethod BonusOrientationMethod = ::BonusOrientationMethod::None;
    float BonusOrientationSharpness = 10;
    engine::Vector3 Gravity{0, -30, 0};
    engine::Handle<engine::GameObject> MeshRoot;
    engine::Handle<engine::GameObject> CameraFollowPoint;
    float CrouchedCapsuleHeight = 1;
    bool FramePerfectRotation = false;
    MOTEL_FIELDS(Charactercontroller, FIELD(MaxStableMoveSpeed), FIELD(StableMovementSharpness),
                 FIELD(OrientationSharpness), FIELD(OrientationMethod), FIELD(MaxAirMoveSpeed),
                 FIELD(AirAccelerationSpeed), FIELD(Drag), FIELD(AllowJumpingWhenSliding), FIELD(JumpUpSpeed),
                 FIELD(JumpScalableForwardSpeed), FIELD(JumpPreGroundingGraceTime), FIELD(JumpPostGroundingGraceTime),
                 FIELD(IgnoredColliders), FIELD(BonusOrientationMethod), FIELD(BonusOrientationSharpness),
                 FIELD(Gravity), FIELD(MeshRoot), FIELD(CameraFollowPoint), FIELD(CrouchedCapsuleHeight),
                 FIELD(FramePerfectRotation))

    CharacterState CurrentCharacterState = CharacterState::Default;
    // The motor on the same object (found when created).
    engine::Handle<engine::physics::CharacterMotor> Motor;

    // This frame's inputs, turned into a move vector and a look direction.
    void SetInputs(const PlayerCharacterInputs& inputs);
    // After the camera has moved: with FramePerfectRotation the mesh faces the camera at once.
    void PostInputUpdate(float deltaTime, engine::Vector3 cameraForward);
    // Velocity applied once on the next update.
    void AddVelocity(engine::Vector3 velocity);
    // Local height of the camera follow point.
    void SetFollwTargetPos(float _pos);
    void setMaxSpeed(float speed) { MaxStableMoveSpeed = speed; }
    // A jump is asked for and waits for ground (button press); cleared on release.
    void RequestJump();
    void ClearJumpRequest() { _jumpRequested = false; }
    bool IsCrouching() const { return _isCrouching; }
    engine::Vector3 MoveInputVector() const { return _moveInputVector; }
    engine::Vector3 LookInputVector() const { return _lookInputVector; }

    // ---- ICharacterController ----
    void UpdateRotation(engine::Quaternion& currentRotation, float deltaTime) override;
    void UpdateVelocity(engine::Vector3& currentVelocity, float deltaTime) override;
    void AfterCharacterUpdate(float deltaTime) override;
    bool IsColliderValidForCollisions(engine::Collider* collider) override;

    void Awake() override;

private:
    engine::Vector3 CharacterUp() const;

    engine::Vector3 _moveInputVector{};
    engine::Vector3 _lookInputVector{};
    bool _jumpRequested = false;
    bool _jumpConsumed = false;
    bool _jumpedThisFrame = false;
    float _timeSinceJumpRequested = std::numeric_limits<float>::infinity();
    float _timeSinceLastAbleToJump = 0;
    engine::Vector3 _internalVelocityAdd{};
    bool _shouldBeCrouching = false;
    bool _isCrouching = false;
};
