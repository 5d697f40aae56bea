#pragma once
// Internal to the physics folder: the Bullet objects behind colliders and bodies.
#include <memory>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics {

class CharacterMotor;
class PhysicsWorld;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kStandaloneCollider = 1, kBodyCompound = 2 };

struct ColliderState {
    PhysicsWorld* world = nullptr;         // registered in, or null
    const Transform* transform = nullptr;  // its object's, for the whole of its life
    uint64_t serial = 0;                   // registration order, for stable event order
    // The shape as built.
    bool hasShape = false;
    ShapeDesc builtDesc;
    Vector3 builtScale{};
    Vector3 syncedCenter{};
    bool builtHull = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    // Standalone colliders (static, triggers) own a collision object.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    bool builtTrigger = false;
    // Solid colliders under a body are children of its compound shape.
    Rigidbody* owner = nullptr;
    btTransform localInBody = btTransform::getIdentity();
    // What it moves with, for trigger rules and the motor's own-collider test, and the
    // hierarchy and registrations they were found under.
    Rigidbody* attachedBody = nullptr;
    CharacterMotor* motor = nullptr;
    unsigned long long foundInHierarchy = ~0ull;
    unsigned long long foundInRegistrations = ~0ull;
    // World pose of the shape as last given to Bullet.
    Vector3 syncedPosition{};
    Quaternion syncedRotation{};
};

struct RigidbodyState {
    PhysicsWorld* world = nullptr;
    // Its object's, for the whole of its life: the per-step check of thousands of bodies at rest
    // reads it without going through the object.
    const Transform* transform = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    std::vector<Collider*> children;  // in compound child order
    bool compoundDirty = true;
    // Values as last applied to Bullet or read back from it; a field that differs was set by code.
    float mass = -1;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = -1, angularDrag = -1;
    int constraints = -1;
    Vector3 velocity{}, angularVelocity{};
    Vector3 syncedPosition{};
    Quaternion syncedRotation{};
    bool poseKnown = false;
    bool restWrittenBack = false;                     // asleep, and its resting state already written back
    bool settled = false;                             // left out of this sync: nothing changed on it (Settled)
    unsigned long long syncedMotorRegistrations = 0;  // the world's motor count of changes at the last sync
    // Accumulated until the next step.
    Vector3 force{}, impulse{}, velocityChange{}, acceleration{};
    std::optional<Vector3> movePosition;
    bool sleepAsked = false;    // Sleep() since the last sync
    bool forcesQueued = false;  // in the world's list of bodies with forces to apply
    std::optional<Quaternion> moveRotation;
};

struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

}  // namespace engine::physics
