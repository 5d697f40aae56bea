/*
 * SetInputs stores a move vector, a look vector and the jump and crouch wishes; the motor's
 * callbacks consume them. UpdateRotation turns towards the look vector, UpdateVelocity applies
 * movement, jumps and added velocity, and AfterCharacterUpdate settles the jump timers and
 * standing up. That last step relies on _jumpedThisFrame as set by UpdateVelocity, so it has to
 * run after it. Without a motor the callbacks that move the character return early.
 */
#include "floor/controls/Charactercontroller.h"

#include <algorithm>

#include "platform/physics/CapsuleCollider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

using engine::ClampMagnitude;
using engine::FromToRotation;
using engine::LookRotation;
using engine::ProjectOnPlane;
using engine::Quaternion;
using engine::Slerp;
using engine::Smoothing;
using engine::Vector3;

namespace {

constexpr float kCapsuleRadius = 0.5f;
constexpr float kStandingHeight = 2;

}  // namespace

void Charactercontroller::Awake() {
    Motor = GetComponent<engine::physics::CharacterMotor>();
    if (!Motor) {
        engine::Log::Error("Charactercontroller on " + gameObject().name + " has no CharacterMotor beside it");
        return;
    }
    Motor->SetController(this);
}

Vector3 Charactercontroller::CharacterUp() const { return Motor ? Motor->CharacterUp() : Vector3::Up(); }

void Charactercontroller::SetInputs(const PlayerCharacterInputs& inputs) {
    // Clamping the length stops diagonals from being faster: (1, 1) has length 1.41 and is cut to
    // 1, while a half-pushed stick keeps its smaller value.
    Vector3 moveInput = ClampMagnitude({inputs.MoveAxisRight, 0, inputs.MoveAxisForward}, 1);
    Vector3 up = CharacterUp();
    Vector3 cameraPlanarDirection = ProjectOnPlane(inputs.CameraRotation * Vector3::Forward(), up).Normalized();
    // A camera looking straight along the up axis has no planar forward, so its up axis supplies
    // the heading instead.
    if (cameraPlanarDirection == Vector3{})
        cameraPlanarDirection = ProjectOnPlane(inputs.CameraRotation * Vector3::Up(), up).Normalized();
    Quaternion cameraPlanarRotation = LookRotation(cameraPlanarDirection, up);

    if (CurrentCharacterState != CharacterState::Default) return;
    _moveInputVector = cameraPlanarRotation * moveInput;
    // With TowardsMovement and no move input this is zero, which UpdateRotation takes as keeping
    // the current facing.
    _lookInputVector =
        OrientationMethod == ::OrientationMethod::TowardsCamera ? cameraPlanarDirection : _moveInputVector.Normalized();
    if (inputs.JumpDown) RequestJump();
    if (inputs.CrouchDown) {
        _shouldBeCrouching = true;
        // The capsule and mesh change only on entering the crouch, so repeated CrouchDown input
        // does not resize them again.
        if (!_isCrouching) {
            _isCrouching = true;
            if (Motor) Motor->SetCapsuleDimensions(kCapsuleRadius, CrouchedCapsuleHeight, CrouchedCapsuleHeight * 0.5f);
            if (auto* mesh = MeshRoot.Get()) mesh->transform().localScale = {1, 0.5f, 1};
        }
    } else if (inputs.CrouchUp) {
        // This only records the wish to stand; the capsule grows in AfterCharacterUpdate, once the
        // room overhead has been tested.
        _shouldBeCrouching = false;
    }
}

void Charactercontroller::RequestJump() {
    _timeSinceJumpRequested = 0;
    _jumpRequested = true;
}

void Charactercontroller::PostInputUpdate(float, Vector3 cameraForward) {
    if (!FramePerfectRotation) return;
    // The look vector is replaced too, so the next UpdateRotation turns towards the same direction
    // the mesh already faces.
    _lookInputVector = ProjectOnPlane(cameraForward, CharacterUp());
    if (auto* mesh = MeshRoot.Get()) mesh->transform().SetRotation(LookRotation(_lookInputVector, CharacterUp()));
}

void Charactercontroller::AddVelocity(Vector3 velocity) {
    // Several calls before the next velocity update add up.
    if (CurrentCharacterState == CharacterState::Default) _internalVelocityAdd += velocity;
}

void Charactercontroller::SetFollwTargetPos(float _pos) {
    if (auto* point = CameraFollowPoint.Get()) point->transform().localPosition.y = _pos;
}

void Charactercontroller::UpdateRotation(Quaternion& currentRotation, float deltaTime) {
    if (CurrentCharacterState != CharacterState::Default || !Motor) return;
    if (_lookInputVector.SqrMagnitude() > 0 && OrientationSharpness > 0) {
        Vector3 smoothedLook =
            Slerp(currentRotation * Vector3::Forward(), _lookInputVector, Smoothing(OrientationSharpness, deltaTime))
                .Normalized();
        currentRotation = LookRotation(smoothedLook, Motor->CharacterUp());
    }

    // The second half corrects the tilt. Even with None the character is levelled towards world
    // up, and the slope method falls back to the direction against gravity when the ground is not
    // stable.
    Vector3 currentUp = currentRotation * Vector3::Up();
    Vector3 towards = Vector3::Up();
    switch (BonusOrientationMethod) {
        case ::BonusOrientationMethod::TowardsGravity: towards = (-Gravity).Normalized(); break;
        case ::BonusOrientationMethod::TowardsGroundSlopeAndGravity:
            towards = Motor->grounding().isStableOnGround ? Motor->grounding().groundNormal : (-Gravity).Normalized();
            break;
        case ::BonusOrientationMethod::None: break;
    }
    // Zero gravity gives no direction to align with, so the tilt is left as it is.
    if (towards == Vector3{}) return;
    Vector3 smoothedUp = Slerp(currentUp, towards, Smoothing(BonusOrientationSharpness, deltaTime));
    currentRotation = FromToRotation(currentUp, smoothedUp) * currentRotation;
}

void Charactercontroller::UpdateVelocity(Vector3& currentVelocity, float deltaTime) {
    if (CurrentCharacterState != CharacterState::Default || !Motor) return;
    const auto& ground = Motor->grounding();
    Vector3 up = Motor->CharacterUp();

    if (ground.isStableOnGround) {
        // Keep the speed, follow the ground.
        float speed = currentVelocity.Magnitude();
        currentVelocity = Motor->GetDirectionTangentToSurface(currentVelocity, ground.groundNormal) * speed;
        // The two cross products lay the input along the slope, and its original length is
        // restored so that a slope does not weaken it. On flat ground, input (0, 0, 1) gives (-1,
        // 0, 0) here and (0, 0, 1) again after the second product.
        Vector3 inputRight = Vector3::Cross(_moveInputVector, up);
        Vector3 reorientedInput =
            Vector3::Cross(ground.groundNormal, inputRight).Normalized() * _moveInputVector.Magnitude();
        Vector3 target = reorientedInput * MaxStableMoveSpeed;
        currentVelocity = Vector3::Lerp(currentVelocity, target, Smoothing(StableMovementSharpness, deltaTime));
    } else {
        if (_moveInputVector.SqrMagnitude() > 0) {
            Vector3 added = _moveInputVector * AirAccelerationSpeed * deltaTime;
            Vector3 planar = ProjectOnPlane(currentVelocity, up);
            if (planar.Magnitude() < MaxAirMoveSpeed) {
                // Only the part that still fits under the cap is added: moving at 14.9 with 0.3
                // more in the same direction and a cap of 15 adds 0.1. Vertical speed does not
                // count, and input against the motion at the cap brakes in full.
                Vector3 total = ClampMagnitude(planar + added, MaxAirMoveSpeed);
                added = total - planar;
            } else if (Vector3::Dot(planar, added) > 0) {
                // At the cap: only the part across the current planar velocity remains.
                added = ProjectOnPlane(added, planar.Normalized());
            }
            if (ground.foundAnyGround && Vector3::Dot(currentVelocity + added, added) > 0) {
                // Do not climb what the character only touches.
                Vector3 obstruction = Vector3::Cross(Vector3::Cross(up, ground.groundNormal), up).Normalized();
                added = ProjectOnPlane(added, obstruction);
            }
            currentVelocity += added;
        }
        currentVelocity += Gravity * deltaTime;
        // Dividing by 1 + Drag * deltaTime, instead of subtracting, slows the character without
        // ever reversing it, however long the step. Drag 0.1 over 0.02 s keeps about 99.8% of the
        // speed.
        currentVelocity = currentVelocity * (1.0f / (1.0f + Drag * deltaTime));
    }

    _jumpedThisFrame = false;
    _timeSinceJumpRequested += deltaTime;
    if (_jumpRequested && !_jumpConsumed) {
        bool canJump = AllowJumpingWhenSliding ? ground.foundAnyGround : ground.isStableOnGround;
        // The timer is reset to 0 in AfterCharacterUpdate while a jump is possible, so leaving an
        // edge still allows one for the grace time. _jumpConsumed prevents that window from giving
        // a second jump in the air.
        if (canJump || _timeSinceLastAbleToJump <= JumpPostGroundingGraceTime) {
            Vector3 direction = up;
            // From ground too steep to stand on, the jump pushes away from the surface instead of
            // straight up.
            if (ground.foundAnyGround && !ground.isStableOnGround) direction = ground.groundNormal;
            Motor->ForceUnground(0.1f);
            // Removing the present vertical speed makes each jump equally strong: falling at -5
            // with JumpUpSpeed 2 on level ground gives -5 + 2 + 5 = 2.
            currentVelocity += direction * JumpUpSpeed - Project(currentVelocity, up);
            currentVelocity += _moveInputVector * JumpScalableForwardSpeed;
            _jumpRequested = false;
            _jumpConsumed = true;
            _jumpedThisFrame = true;
        }
    }

    // Added last, so neither the ground smoothing nor the jump's vertical reset above takes any of
    // it away in this step.
    if (_internalVelocityAdd.SqrMagnitude() > 0) {
        currentVelocity += _internalVelocityAdd;
        _internalVelocityAdd = {};
    }
}

void Charactercontroller::AfterCharacterUpdate(float deltaTime) {
    if (CurrentCharacterState != CharacterState::Default || !Motor) return;
    // An unused request expires here. With a grace of 0.1 and steps of 0.02 it survives about five
    // updates; with 0 it is dropped after the first one that could not use it.
    if (_jumpRequested && _timeSinceJumpRequested > JumpPreGroundingGraceTime) _jumpRequested = false;

    const auto& ground = Motor->grounding();
    if (AllowJumpingWhenSliding ? ground.foundAnyGround : ground.isStableOnGround) {
        // The ground may still be reported on the step that jumps; releasing the jump then would
        // allow another one straight away.
        if (!_jumpedThisFrame) _jumpConsumed = false;
        _timeSinceLastAbleToJump = 0;
    } else {
        _timeSinceLastAbleToJump += deltaTime;
    }

    if (_isCrouching && !_shouldBeCrouching) {
        // Stand up only where there is room for the full capsule.
        Motor->SetCapsuleDimensions(kCapsuleRadius, kStandingHeight, kStandingHeight * 0.5f);
        std::vector<engine::Collider*> overlapped;
        int blocking = 0;
        Motor->CharacterOverlap(transform().position(), transform().rotation(), overlapped);
        // Ignored colliders do not count as a ceiling, in line with the character passing through
        // them.
        for (engine::Collider* c : overlapped)
            if (IsColliderValidForCollisions(c)) ++blocking;
        if (blocking > 0) {
            Motor->SetCapsuleDimensions(kCapsuleRadius, CrouchedCapsuleHeight, CrouchedCapsuleHeight * 0.5f);
        } else {
            if (auto* mesh = MeshRoot.Get()) mesh->transform().localScale = {1, 1, 1};
            _isCrouching = false;
        }
    }
}

bool Charactercontroller::IsColliderValidForCollisions(engine::Collider* collider) {
    return std::none_of(IgnoredColliders.begin(), IgnoredColliders.end(),
                        [collider](const engine::Handle<engine::Collider>& c) { return c.Get() == collider; });
}

MOTEL_REGISTER_COMPONENT(Charactercontroller, MOTEL_METHOD(Charactercontroller, SetFollwTargetPos),
                         MOTEL_METHOD(Charactercontroller, setMaxSpeed));
