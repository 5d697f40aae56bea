#pragma once
// Internal to the physics folder: the Bullet objects behind colliders and bodies.
#include <cstddef>
#include <cstdint>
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

// The first members of both states are those the per-step check of a body at rest reads
// (PhysicsWorld::Settled), together and from the start of a cache line, so that the two lines
// asked for ahead hold them all.
struct alignas(64) ColliderState {
    const Transform* transform = nullptr;  // its object's, for the whole of its life
    // The shape as built.
    Vector3 syncedCenter{};
    Vector3 builtScale{};
    ShapeDesc builtDesc;
    bool hasShape = false;
    bool builtHull = false;
    bool objectInWorld = false;
    bool builtTrigger = false;
    PhysicsWorld* world = nullptr;  // registered in, or null
    // Solid colliders under a body are children of its compound shape.
    Rigidbody* owner = nullptr;
    // What it moves with, for trigger rules and the motor's own-collider test (with `motor`
    // below, and the hierarchy and registrations both were found under).
    Rigidbody* attachedBody = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    // Standalone colliders (static, triggers) own a collision object.
    std::unique_ptr<btCollisionObject> object;
    uint64_t serial = 0;  // registration order, for stable event order
    btTransform localInBody = btTransform::getIdentity();
    CharacterMotor* motor = nullptr;
    unsigned long long foundInHierarchy = ~0ull;
    unsigned long long foundInRegistrations = ~0ull;
    // World pose of the shape as last given to Bullet.
    Vector3 syncedPosition{};
    Quaternion syncedRotation{};
};

struct alignas(64) RigidbodyState {
    // Its object's, for the whole of its life: the per-step check of thousands of bodies at rest
    // reads it without going through the object.
    const Transform* transform = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;  // in compound child order
    bool inWorld = false;
    bool compoundDirty = true;
    bool poseKnown = false;
    bool sleepAsked = false;       // Sleep() since the last sync
    bool settled = false;          // left out of this sync: nothing changed on it (Settled)
    bool restWrittenBack = false;  // asleep, and its resting state already written back
    // Values as last applied to Bullet or read back from it; a field that differs was set by code.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = -1;
    float drag = -1, angularDrag = -1;
    int constraints = -1;
    Vector3 velocity{}, angularVelocity{};
    Vector3 syncedPosition{};
    Quaternion syncedRotation{};
    unsigned long long syncedMotorRegistrations = 0;  // the world's motor count of changes at the last sync
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;  // the body's shape
    // Accumulated until the next step.
    Vector3 force{}, impulse{}, velocityChange{}, acceleration{};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool forcesQueued = false;  // in the world's list of bodies with forces to apply
};

// Asks for the cache lines of `bytes` from `p` without waiting for them.
inline void Prefetch(const void* p, size_t bytes = 1) {
    const char* first = static_cast<const char*>(p);
    const auto line = reinterpret_cast<uintptr_t>(first) & ~uintptr_t{63};
    for (uintptr_t at = line; at < reinterpret_cast<uintptr_t>(first) + bytes; at += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}
inline size_t BytesBefore(const void* object, const void* member) {
    return static_cast<size_t>(static_cast<const char*>(member) - static_cast<const char*>(object));
}
inline void PrefetchState(const RigidbodyState& s) { Prefetch(&s, BytesBefore(&s, &s.world)); }
inline void PrefetchState(const ColliderState& s) { Prefetch(&s, BytesBefore(&s, &s.world)); }
// What the passes over colliders read: whether it has its own object, or a body.
inline void PrefetchAttachment(const ColliderState& s) {
    Prefetch(&s.objectInWorld, BytesBefore(&s.objectInWorld, &s.serial));
}

struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

}  // namespace engine::physics
