#pragma once
// A walking capsule: kinematic, moved by sweeps against the physics world, with grounding,
// a slope limit, step climbing and sliding along what it meets. It owns no movement rules:
// each physics step it asks its character controller for the rotation and the velocity.
//
// The capsule is the CapsuleCollider on the same object (added with radius 0.5, height 2 and
// centre (0, 1, 0) when missing); the object's position is the character's feet.
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

namespace engine::physics {

class CapsuleCollider;

// What the ground probe found at the start of the last update.
struct CharacterGroundingReport {
    bool foundAnyGround = false;
    bool isStableOnGround = false;  // ground within the slope limit
    Vector3 groundNormal{0, 1, 0};  // of the surface stood on (on an edge: the surface beyond it)
    Vector3 groundPoint{};
    Collider* groundCollider = nullptr;
};

// The game's side of the motor. The motor calls these, in this order, once per physics step.
class ICharacterController {
public:
    virtual ~ICharacterController() = default;
    virtual void BeforeCharacterUpdate(float deltaTime) {}
    // The ground probe of this update is done (CharacterMotor::grounding()).
    virtual void PostGroundingUpdate(float deltaTime) {}
    virtual void UpdateRotation(Quaternion& currentRotation, float deltaTime) = 0;
    virtual void UpdateVelocity(Vector3& currentVelocity, float deltaTime) = 0;
    // After the move; the pose is written to the transform.
    virtual void AfterCharacterUpdate(float deltaTime) {}
    // False lets the character pass through that collider.
    virtual bool IsColliderValidForCollisions(Collider* collider) { return true; }
    virtual void OnMovementHit(Collider* collider, Vector3 normal, Vector3 point) {}
};

class CharacterMotor : public Component {
public:
    float slopeLimit = 60;    // degrees: steeper ground is not stood on
    float stepOffset = 0.5f;  // highest step climbed without a jump
    int collidableLayers = kAllLayers;
    MOTEL_FIELDS(CharacterMotor, FIELD(slopeLimit), FIELD(stepOffset), FIELD(collidableLayers))

    // The controller asked each step (not owned; a component controller is dropped when destroyed).
    void SetController(ICharacterController* controller);
    ICharacterController* controller() const;

    const CharacterGroundingReport& grounding() const { return grounding_; }
    const CharacterGroundingReport& lastGrounding() const { return lastGrounding_; }
    bool IsGrounded() const { return grounding_.isStableOnGround; }
    // Velocity after the last move (collisions taken out).
    Vector3 velocity() const { return velocity_; }
    // Skips the ground probe (and its snapping) for this long: a jump leaves the ground with it.
    void ForceUnground(float seconds = 0.1f);

    // Moves at once, with no sweep; the next step starts from there.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // Resizes the capsule (the crouch uses it); yOffset is the centre's height above the feet.
    void SetCapsuleDimensions(float radius, float height, float yOffset);
    // Solid colliders the capsule would overlap at that pose (own colliders excluded).
    int CharacterOverlap(Vector3 position, Quaternion rotation, std::vector<Collider*>& overlapped);

    Vector3 CharacterUp() const { return transform().rotation() * Vector3::Up(); }
    Vector3 CharacterForward() const { return transform().rotation() * Vector3::Forward(); }
    Vector3 CharacterRight() const { return transform().rotation() * Vector3::Right(); }
    // The direction along a surface that keeps to the vertical plane of `direction`.
    Vector3 GetDirectionTangentToSurface(Vector3 direction, Vector3 surfaceNormal) const;
    bool IsStableSlope(Vector3 normal) const;
    CapsuleCollider* capsule();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Simulate(float dt);
    PhysicsWorld::CapsuleProbe Probe(Quaternion rotation);
    Vector3 CenterOffset(Quaternion rotation);
    Vector3 Depenetrate(Vector3 position, Quaternion rotation);
    CharacterGroundingReport ProbeGround(Vector3& position, Quaternion rotation, bool snap);
    bool StableGround(const RaycastHit& hit, Vector3 position, Quaternion rotation, Vector3& surfaceNormal);
    bool TryStep(Vector3 position, Quaternion rotation, Vector3 horizontal, Vector3& stepped);
    Vector3 Move(Vector3 position, Quaternion rotation, Vector3 displacement);
    bool Accepts(const Collider& collider) const;

    PhysicsWorld* world_ = nullptr;
    ICharacterController* controller_ = nullptr;
    Handle<Component> controllerComponent_;
    bool controllerIsComponent_ = false;
    CharacterGroundingReport grounding_, lastGrounding_;
    Vector3 velocity_{};
    float ungroundTime_ = 0;
};

}  // namespace engine::physics
