#pragma once
// The physics world of one runtime, on Bullet. It steps in the runtime's fixed steps, keeps
// bodies and transforms in step both ways (a transform set from code moves its collider or
// body; moving bodies write their pose back), answers ray, sphere-cast and overlap queries, and
// delivers trigger enter/stay/exit after each step.
//
// Install it once per runtime and keep it alive while the runtime runs; destroy it before the
// runtime (objects that outlive it simply leave physics).
//
// Layers 0..31; a collision matrix says which layers touch (a body's contacts go by its own
// object's layer; rays test each collider's). Triggers are never hit by rays, casts or overlap
// queries. A trigger reports an overlap only when one of the two colliders moves with a
// Rigidbody or a CharacterMotor; the callbacks reach the components of both colliders' objects
// (and of their bodies' objects). Enter comes in the first step of an overlap, Stay in each
// later one, Exit in the first step without it. A collider that leaves physics (disabled, its
// object deactivated or destroyed) ends its overlaps: the other side hears the exit.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine::physics {

class CharacterMotor;
class Rigidbody;
struct BulletParts;
struct MeshData;

constexpr int kIgnoreRaycastLayer = 2;
constexpr int kAllLayers = -1;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
// At most this many results from SphereCastAll and OverlapSphere.
constexpr int kMaxQueryHits = 32;

struct RaycastHit {
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class PhysicsWorld : public RuntimeSystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The installed world, or null.
    static PhysicsWorld* Instance();

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    // --- layers ---
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // --- queries ---
    // They see the world as the last physics step left it, plus colliders enabled since;
    // transforms moved from code since then count from the next step (or SyncFromScene).
    // The nearest solid hit within maxDistance on the layers of layerMask.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kDefaultRaycastLayers);
    // Every collider a sphere meets on its way, nearest first, at most kMaxQueryHits.
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                          int layerMask = kDefaultRaycastLayers);
    // Colliders touching the sphere, in registration order, at most kMaxQueryHits.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers);

    // Bullet's own world, for engine layers built on it (the vehicle layer).
    btDiscreteDynamicsWorld& bullet();
    // The Bullet body of a Rigidbody (created at once when missing), for the same.
    btCollisionObject* BodyOf(Rigidbody& body);

    // Brings Bullet up to date with every transform and field changed from code (each physics
    // step starts with it).
    void SyncFromScene();

    // --- RuntimeSystem ---
    void FixedStep(float dt) override;
    void AfterFixedStep() override;
    void OnObjectDestroyed(GameObject& object) override;

    // Internal: called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // A force or a move was asked of the body: it is applied at the next step.
    void QueueForces(Rigidbody& body);
    void Add(CharacterMotor& motor);
    void Remove(CharacterMotor& motor);
    // Internal: the character motor's capsule queries. `accept` decides which solid colliders
    // count. A sweep's hit normal faces the capsule; it ignores surfaces the capsule leaves.
    // Overlaps give, per collider, the direction out of it (normal) and the depth (distance).
    struct CapsuleProbe {
        float radius = 0.5f;
        float height = 2;
        Quaternion rotation{};
        std::function<bool(const Collider&)> accept;
    };
    bool RaycastWith(Vector3 origin, Vector3 direction, float maxDistance,
                     const std::function<bool(const Collider&)>& accept, RaycastHit& hit);
    bool SweepCapsule(const CapsuleProbe& probe, Vector3 fromCenter, Vector3 toCenter, RaycastHit& hit);
    std::vector<RaycastHit> CapsuleOverlaps(const CapsuleProbe& probe, Vector3 center);
    void SyncCollider(Collider& collider);
    // The bookkeeping the motor's filter needs.
    static CharacterMotor* MotorOf(const Collider& collider);
    static bool IsRegistered(const Collider& collider);

private:
    struct PairKey {
        uint64_t a, b;
        friend auto operator<=>(const PairKey&, const PairKey&) = default;
    };
    struct Overlap {
        Handle<Collider> trigger, other;
    };
    struct TriggerEvent {
        enum Kind { Enter, Stay, Exit } kind;
        Collider* trigger;
        Collider* other;
        Handle<Collider> triggerHandle, otherHandle;
        bool triggerSideHears = true, otherSideHears = true;
    };

    void SyncPending();
    void SyncBody(Rigidbody& body);
    // A body asked to sleep sleeps if something holds it up (Rigidbody::Sleep).
    void ResolveSleep(Rigidbody& body);
    // A body that code has changed nothing on since its last sync (its object, its fields, its
    // shapes) needs none: Bullet holds it as it is. Thousands of items at rest cost only this
    // check per step.
    bool Settled(const Rigidbody& body) const;
    // The members Settled, the sync and the write-back read, asked for ahead of their turn.
    static void PrefetchBody(const Rigidbody& body);
    static void PrefetchCollider(const Collider& collider);
    bool RestsOnSomething(const btCollisionObject& body);
    void BuildShape(Collider& collider, const ShapeDesc& desc, Vector3 scale, bool hull);
    void AttachCollider(Collider& collider, Rigidbody* owner, Vector3 position, Quaternion rotation);
    void DetachCollider(Collider& collider);
    void WriteBack(Rigidbody& body);
    void ApplyForces(Rigidbody& body, float dt);
    void WakeAround(const btCollisionObject& object);
    void WakeAll();
    void EndOverlapsOf(Collider& collider);
    void Deliver(const std::vector<TriggerEvent>& events);
    const MeshData* LoadMesh(const std::string& path);
    bool Accepts(const Collider& collider, int layerMask) const;

    Runtime& runtime_;
    std::unique_ptr<BulletParts> bullet_;
    Vector3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, 32> layerMatrix_;
    std::vector<Collider*> colliders_;  // registration order
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> forcesQueued_;  // asked for a force or a move since the last step
    std::vector<CharacterMotor*> motors_;
    std::vector<Collider*> pending_;  // enabled since the last full sync
    // The colliders with a collision object of their own (static ones, triggers), in
    // registration order; rebuilt when one gains or loses its object.
    const std::vector<Collider*>& Standalone();
    std::vector<Collider*> standalone_;
    bool standaloneChanged_ = true;
    bool structureChanged_ = false;  // a body came or went: attachments need a full sync
    std::map<PairKey, Overlap> overlaps_;
    std::vector<TriggerEvent> pendingExits_;
    std::map<std::string, std::unique_ptr<MeshData>> meshes_;
    uint64_t nextSerial_ = 1;
    unsigned long long registrations_ = 0;       // counts bodies and motors coming and going
    unsigned long long motorRegistrations_ = 0;  // motors alone
    bool delivering_ = false;

    static PhysicsWorld* instance_;
};

// Queries of the installed world, in the shape game code expects; no world, no hits.
struct Physics {
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                 int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers);
};

}  // namespace engine::physics
