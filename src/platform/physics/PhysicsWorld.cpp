/*
 * Runs Bullet behind the scene's colliders, rigidbodies and character motors. FixedStep copies
 * what code changed into Bullet, moves the motors, applies queued forces, steps, and writes poses
 * and velocities back; AfterFixedStep then finds trigger overlaps and delivers their events. The
 * state behind each component remembers the values last exchanged, so a difference from the
 * component means that code changed it. Solid colliders below a body become children of its
 * compound shape, while static colliders and triggers own a collision object. Raycasts and sphere
 * queries first take in newly enabled colliders.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/BulletState.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"

namespace engine::physics {

namespace {

// Queries need finite end points, so an unbounded distance is cut to this.
constexpr float kMaxQueryDistance = 1e5f;
// Where a Bullet object keeps its activation state (whether it sleeps), from its start.
size_t ActivationStateOffset() {
    // The activation state is a protected member, so a derived struct has to measure where it
    // lies. The result is static: one object is built for it, once.
    struct Peek : btCollisionObject {
        size_t Offset() const { return BytesBefore(this, &m_activationState1); }
    };
    static const size_t offset = Peek().Offset();
    return offset;
}
// How many bodies or colliders ahead of the one in hand each hop of a prefetch chain goes.
constexpr size_t kAhead = 8;

// The mask keeps the shift within 0 to 31: layer 33 gives the bit of layer 1.
int LayerBit(int layer) { return 1 << (layer & 31); }

// The user index says what the user pointer points to, so it has to be checked before the cast.
// Objects made just for a query carry neither index and yield null here and in CompoundBody.
Collider* StandaloneCollider(const btCollisionObject* obj) {
    return obj->getUserIndex() == kStandaloneCollider ? static_cast<Collider*>(obj->getUserPointer()) : nullptr;
}

Rigidbody* CompoundBody(const btCollisionObject* obj) {
    return obj->getUserIndex() == kBodyCompound ? static_cast<Rigidbody*>(obj->getUserPointer()) : nullptr;
}

bool IsTriggerObject(const btCollisionObject* obj) {
    Collider* c = StandaloneCollider(obj);
    return c && c->isTrigger;
}

// A compound answers with the layer of its body's object, whatever the layers of its child
// colliders. Contacts in the step therefore go by the body's layer, while queries (Accepts) look
// at each collider's own.
int LayerOf(const btCollisionObject* obj) {
    if (Collider* c = StandaloneCollider(obj)) return c->gameObject().layer;
    if (Rigidbody* b = CompoundBody(obj)) return b->gameObject().layer;
    return 0;
}

bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-12f; }
// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The limit lets through about a twentieth of a degree.
bool Near(Quaternion a, Quaternion b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return d > 1 - 1e-7f;
}
bool Near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// While stepping, Bullet skips contacts between layers the matrix keeps apart, and triggers
// take no part in contacts (their overlaps are found after the step). Queries filter for
// themselves: Bullet asks this for their contact tests too.
class LayerDispatcher : public btCollisionDispatcher {
public:
    // The matrix is held by reference: what SetLayerCollision changes is seen here without being
    // passed on, and the matrix has to outlive the dispatcher.
    LayerDispatcher(btCollisionConfiguration* config, const std::array<uint32_t, 32>& matrix)
        : btCollisionDispatcher(config), matrix_(matrix) {
        setNearCallback(&LayerDispatcher::NearAfterFetchingAhead);
    }
    // Each step visits every pair of touching bounds, most of them two bodies asleep in a pile:
    // the pairs lie in one array, their objects each elsewhere, so the objects of the pairs a
    // few ahead are asked for while this one is looked at.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        // The pair array is noted only for the length of this pass. It belongs to the cache and
        // may move when pairs are added, so a pointer kept longer could go stale.
        pairs_ = cache->getOverlappingPairArrayPtr();
        pairCount_ = cache->getNumOverlappingPairs();
        btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
        pairs_ = nullptr;
        pairCount_ = 0;
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        // Outside the step the caller is a query, which does its own filtering, and trigger tests
        // need just the pairs that are refused below.
        if (!stepping) return true;
        if (IsTriggerObject(a) || IsTriggerObject(b)) return false;
        return (matrix_[LayerOf(a) & 31] & LayerBit(LayerOf(b))) != 0;
    }
    bool stepping = false;

private:
    static void NearAfterFetchingAhead(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                       const btDispatcherInfo& info) {
        auto& self = static_cast<LayerDispatcher&>(dispatcher);
        // The pair handed in may not come from the noted array; its index means something only
        // after this range check.
        if (self.pairs_ && &pair >= self.pairs_ && &pair < self.pairs_ + self.pairCount_) {
            const auto at = static_cast<size_t>(&pair - self.pairs_);
            // Two hops: at pair 100 the proxies of pair 116 are asked for, and the objects of pair
            // 108, whose proxies were asked for eight pairs earlier and can now be read without a
            // long wait.
            if (at + 2 * kAhead < self.pairCount_) {
                const btBroadphasePair& ahead = self.pairs_[at + 2 * kAhead];
                Prefetch(ahead.m_pProxy0);
                Prefetch(ahead.m_pProxy1);
            }
            if (at + kAhead < self.pairCount_) {
                const btBroadphasePair& ahead = self.pairs_[at + kAhead];
                for (const btBroadphaseProxy* proxy : {ahead.m_pProxy0, ahead.m_pProxy1})
                    if (proxy && proxy->m_clientObject)
                        Prefetch(static_cast<const char*>(proxy->m_clientObject) + ActivationStateOffset());
            }
        }
        defaultNearCallback(pair, dispatcher, info);
    }

    const std::array<uint32_t, 32>& matrix_;
    const btBroadphasePair* pairs_ = nullptr;
    size_t pairCount_ = 0;
};

// The collider a contact wrapper stands for: compound children carry theirs on the shape.
Collider* ColliderOf(const btCollisionObjectWrapper* w) {
    if (Collider* c = StandaloneCollider(w->getCollisionObject())) return c;
    const btCollisionShape* shape = w->getCollisionShape();
    // A wrapper that still shows the whole compound stands for no single collider, so it gives
    // null; a child shape carries the collider that BuildShape put on it.
    if (CompoundBody(w->getCollisionObject()) && shape && !shape->isCompound())
        return static_cast<Collider*>(shape->getUserPointer());
    return nullptr;
}

// The collider of a ray or sweep hit; for a compound Bullet reports the child index.
Collider* ColliderOf(const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* info) {
    if (Collider* c = StandaloneCollider(obj)) return c;
    if (!CompoundBody(obj) || !info) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
    // BuildShape turns meshes under a body into hulls, so the children are all convex and this
    // index names a child, not a triangle. The range check guards the lookup against any other
    // value.
    int index = info->m_triangleIndex;
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

// Bullet predicts the motion of every dynamic body each step, asleep or not; a body at rest has
// none to predict (its velocities are zero and its predicted pose is its pose), and a stocked
// floor holds thousands of them.
class RestingBodiesWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            // The prediction of a sleeping body is left as it was. That holds because code that
            // moves a dynamic body (SyncBody, ApplyForces) sets its interpolation pose together
            // with its world pose.
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

    // Bullet joins bodies into one island (which sleeps only as a whole) when their bounds come
    // within a few centimetres; on a stocked floor that makes every item one island, awake as long
    // as any one of them stirs. Here only bodies in contact, or joined, share an island: a pile
    // sleeps on its own, and a box taken from one pile wakes only that pile.
    void calculateSimulationIslands() override {
        btSimulationIslandManager& islands = *getSimulationIslandManager();
        int index = 0;
        for (int i = 0; i < m_collisionObjects.size(); i++) {
            btCollisionObject* object = m_collisionObjects[i];
            // Only movable objects get a tag, counted up from 0, and the final count is the size
            // of the union-find. The tags are the places in it, so both have to be set up before
            // the first unite.
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
        islands.initUnionFind(index);
        // Static and kinematic objects do not merge islands. Otherwise the floor would join every
        // pile standing on it into one.
        auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
            if (a && b && a->mergesSimulationIslands() && b->mergesSimulationIslands())
                islands.getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        };
        btDispatcher* dispatcher = getDispatcher();
        for (int i = 0; i < dispatcher->getNumManifolds(); i++) {
            const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
            // Bullet keeps a manifold for pairs whose bounds merely touch; one with no contact
            // points joins nothing.
            if (manifold->getNumContacts() > 0) unite(manifold->getBody0(), manifold->getBody1());
        }
        // These hold contacts that Bullet foresees for fast bodies, and so count as contacts too.
        for (int i = 0; i < m_predictiveManifolds.size(); i++)
            unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
        for (int i = 0; i < m_constraints.size(); i++)
            if (m_constraints[i]->isEnabled())
                unite(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
        // Writes the islands found back to the objects as tags, which the solver and the sleeping
        // rules go by.
        islands.storeIslandActivationState(this);
    }
};

}  // namespace

// The order of the members matters: the dispatcher is built on the configuration and the world on
// all the others. Being last, the world is also destroyed first, while what it points to still
// exists.
struct BulletParts {
    explicit BulletParts(const std::array<uint32_t, 32>& matrix) : dispatcher(&config, matrix) {}
    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    RestingBodiesWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld* PhysicsWorld::instance_ = nullptr;

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    // All bits set: every pair of layers collides until SetLayerCollision parts it.
    layerMatrix_.fill(0xffffffffu);
    bullet_ = std::make_unique<BulletParts>(layerMatrix_);
    bullet_->world.setGravity(ToBt(gravity_));
    // Only moving bodies need new bounds each step; whatever code moves gets them at once.
    bullet_->world.setForceUpdateAllAabbs(false);
    if (instance_) Log::Warning("A second physics world replaces the first");
    instance_ = this;
    runtime_.AddSystem(this);
    // Objects that were loaded before the world came take part from now on.
    for (Rigidbody* b : runtime_.FindObjectsOfType<Rigidbody>())
        if (b->isActiveAndEnabled()) Add(*b);
    for (Collider* c : runtime_.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) Add(*c);
    for (CharacterMotor* m : runtime_.FindObjectsOfType<CharacterMotor>())
        if (m->isActiveAndEnabled()) Add(*m);
}

PhysicsWorld::~PhysicsWorld() {
    // Out of Bullet first, then freed: compounds point at their colliders' shapes.
    for (Rigidbody* b : bodies_)
        if (b->state_->inWorld) bullet_->world.removeRigidBody(b->state_->body.get());
    for (Collider* c : colliders_)
        if (c->state_->objectInWorld) bullet_->world.removeCollisionObject(c->state_->object.get());
    // The states belong to the components, which may outlive this world. Once reset they read as
    // not registered, so a later world can add the same components again.
    for (Rigidbody* b : bodies_) *b->state_ = RigidbodyState{};
    for (Collider* c : colliders_) *c->state_ = ColliderState{};
    for (CharacterMotor* m : motors_) m->world_ = nullptr;
    runtime_.RemoveSystem(this);
    if (instance_ == this) instance_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Instance() { return instance_; }

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    bullet_->world.setGravity(ToBt(g));
    // Bullet passes new gravity on only to bodies that are awake; this loop reaches the sleeping
    // ones as well, before WakeAll lets them react to it.
    for (Rigidbody* b : bodies_) {
        RigidbodyState& s = *b->state_;
        if (s.body && s.useGravity) s.body->setGravity(ToBt(g));
    }
    WakeAll();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bullet_->world; }

// Syncs first, so the caller gets a body that exists and carries the component's current values.
// The pointer holds until the Rigidbody leaves the world, since a rebuild keeps the same Bullet
// body. Null when the Rigidbody is not registered.
btCollisionObject* PhysicsWorld::BodyOf(Rigidbody& body) {
    RigidbodyState& s = *body.state_;
    if (!s.world) return nullptr;
    SyncBody(body);
    return body.state_->body.get();
}

// ---------------- layers ----------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    // Both rows are written, so the matrix stays symmetric and either order of asking gives the
    // same answer. For layers 3 and 5, row 3 gets bit 5 and row 5 gets bit 3.
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    // A body asleep on something it no longer collides with would otherwise stay hanging there.
    WakeAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return (layerMatrix_[a & 31] & LayerBit(b)) != 0; }

// ---------------- registration ----------------

void PhysicsWorld::Add(Collider& c) {
    // Builds nothing yet: the shape and its place in Bullet come with SyncCollider, at the next
    // sync or query. Each registration takes a new serial, so a collider turned off and on again
    // moves to the end of the order used for events and query results.
    ColliderState& s = *c.state_;
    if (s.world == this) return;
    s = ColliderState{};
    s.world = this;
    s.transform = &c.transform();
    s.serial = nextSerial_++;
    colliders_.push_back(&c);
    pending_.push_back(&c);
}

// The order counts. Exits are noted while the collider is still registered, the owner is read
// before DetachCollider clears it, and the state, which owns the shape, is reset last.
void PhysicsWorld::Remove(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.world != this) return;
    EndOverlapsOf(c);
    Rigidbody* owner = s.owner;
    DetachCollider(c);
    if (owner) SyncBody(*owner);  // its compound lets go of this shape before the shape goes
    std::erase(colliders_, &c);
    std::erase(pending_, &c);
    standaloneChanged_ = true;
    s = ColliderState{};
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
    // The collider's memory goes at the end of this frame: its exits cannot wait for the next step.
    std::vector<TriggerEvent> now;
    // The events are taken out of the list before they are delivered, since a callback may disable
    // further colliders and so add new exits to it.
    std::erase_if(pendingExits_, [&](const TriggerEvent& e) {
        if (e.trigger != &c && e.other != &c) return false;
        now.push_back(e);
        return true;
    });
    Deliver(now);
}

void PhysicsWorld::Add(Rigidbody& b) {
    RigidbodyState& s = *b.state_;
    if (s.world == this) return;
    s = RigidbodyState{};
    s.world = this;
    s.transform = &b.transform();
    bodies_.push_back(&b);
    b.gameObject().WakeUpdates();
    // Makes the next SyncPending a full sync: colliders already in place may belong to this body
    // now, and they are not in the pending list.
    structureChanged_ = true;
    ++registrations_;  // colliders below it move with it from now on
}

void PhysicsWorld::Remove(Rigidbody& b) {
    RigidbodyState& s = *b.state_;
    if (s.world != this) return;
    // The pointers are cleared at once, because the body may be gone by the next sync. A former
    // child then has neither owner nor object, which SyncCollider takes as a reason to give it an
    // object of its own.
    for (Collider* c : colliders_) {
        ColliderState& cs = *c->state_;
        if (cs.owner == &b) cs.owner = nullptr;  // becomes standalone at the next sync
        if (cs.attachedBody == &b) cs.attachedBody = nullptr;
    }
    if (s.inWorld) {
        // What rested on it or leaned on it wakes; the rest of the world sleeps on.
        WakeAround(*s.body);
        bullet_->world.removeRigidBody(s.body.get());
    }
    std::erase(bodies_, &b);
    std::erase(forcesQueued_, &b);
    // Frees the Bullet body and its compound. The child shapes stay alive, as their colliders own
    // them.
    s = RigidbodyState{};
    b.gameObject().WakeUpdates();
    structureChanged_ = true;
    ++registrations_;
}

// The flag keeps a body in the list once, however many forces are added before the step. The
// amounts themselves gather in its state.
void PhysicsWorld::QueueForces(Rigidbody& b) {
    if (b.state_->world != this || b.state_->forcesQueued) return;
    b.state_->forcesQueued = true;
    forcesQueued_.push_back(&b);
}

void PhysicsWorld::Add(CharacterMotor& m) {
    if (m.world_ == this) return;
    m.world_ = this;
    motors_.push_back(&m);
    // The two counters do different work. The first makes each synced collider search again for
    // its body and motor; the second makes Settled fail for bodies at rest, so that their shapes
    // get synced and do that search.
    ++registrations_;
    ++motorRegistrations_;
}

void PhysicsWorld::Remove(CharacterMotor& m) {
    if (m.world_ != this) return;
    for (Collider* c : colliders_)
        if (c->state_->motor == &m) c->state_->motor = nullptr;
    m.world_ = nullptr;
    std::erase(motors_, &m);
    ++registrations_;
    ++motorRegistrations_;
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
    // Components have left through OnDisable/OnDestroy already; nothing may point at them now.
    std::erase_if(pendingExits_, [&](const TriggerEvent& e) {
        return &e.trigger->gameObject() == &object || &e.other->gameObject() == &object;
    });
}

// ---------------- keeping Bullet in step with the scene ----------------

void PhysicsWorld::SyncFromScene() {
    // The check of thousands of bodies at rest waits on memory, each body spread over its own
    // allocations (the component, its state, its transform, its collider and the collider's
    // state): each is asked for a few bodies ahead of its check, one hop further each time, so
    // that the waits overlap instead of queueing.
    // With nothing enabled and no body come or gone since the last sync, every collider not on
    // a body has its own object: those are all the loop below needs when no body changed.
    const bool attachmentsKnown = !structureChanged_ && pending_.empty();
    // The hops of the chain, for body i: the component of i + 40, the state of i + 32, the
    // transform and child list of i + 24, the first child collider of i + 16 and that collider's
    // state at i + 8. Each hop reads only what the hop before it asked for eight bodies earlier;
    // changing the order would bring the waits back.
    const size_t count = bodies_.size();
    bool anyUnsettled = false, anyAsked = false;
    for (size_t i = 0; i < count; ++i) {
        if (i + 5 * kAhead < count) PrefetchBody(*bodies_[i + 5 * kAhead]);
        if (i + 4 * kAhead < count) PrefetchState(*bodies_[i + 4 * kAhead]->state_);
        if (i + 3 * kAhead < count) {
            const RigidbodyState& ahead = *bodies_[i + 3 * kAhead]->state_;
            // Its pose, scale and parent.
            if (ahead.transform)
                Prefetch(ahead.transform, 2 * sizeof(Vector3) + sizeof(Quaternion) + 2 * sizeof(void*));
            if (!ahead.children.empty()) Prefetch(ahead.children.data());
        }
        if (i + 2 * kAhead < count)
            if (const auto& children = bodies_[i + 2 * kAhead]->state_->children; !children.empty())
                PrefetchCollider(*children.front());
        if (i + kAhead < count)
            if (const auto& children = bodies_[i + kAhead]->state_->children; !children.empty())
                PrefetchState(*children.front()->state_);
        Rigidbody* b = bodies_[i];
        RigidbodyState& s = *b->state_;
        anyAsked |= s.sleepAsked;
        // Kept in the state because the collider loop below asks for it again, to leave out the
        // shapes of bodies that did not change.
        s.settled = Settled(*b);
        if (!s.settled) {
            anyUnsettled = true;
            SyncBody(*b);
        }
    }
    // A shape of a body left out above is as it was; when no body needed a sync, none of the
    // shapes on bodies does.
    const std::vector<Collider*>& list = attachmentsKnown && !anyUnsettled ? Standalone() : colliders_;
    // SyncCollider may mark the standalone list as out of date, but the list is rebuilt only by
    // the next call of Standalone, so walking it here by index holds.
    const size_t colliders = list.size();
    for (size_t i = 0; i < colliders; ++i) {
        if (i + 2 * kAhead < colliders) PrefetchCollider(*list[i + 2 * kAhead]);
        if (i + kAhead < colliders) PrefetchAttachment(*list[i + kAhead]->state_);
        Collider* c = list[i];
        Rigidbody* owner = c->state_->owner;
        // A newly enabled collider has no owner yet, so it is always taken here; SyncCollider then
        // finds its body and rebuilds that compound, even when the body itself was settled.
        if (!owner || (anyUnsettled && !owner->state_->settled)) SyncCollider(*c);
    }
    // Only now, with every body of this sync in place: a stack put back in any order holds up
    // each of its items, the top ones listed first as well.
    if (anyAsked)
        for (Rigidbody* b : bodies_)
            if (b->state_->sleepAsked) ResolveSleep(*b);
    // Nothing is lost by this: a pending collider makes the loop above run over all colliders.
    pending_.clear();
    structureChanged_ = false;
}

// Relies on the state pointer lying behind mass in Rigidbody: the distance between the two is
// unsigned and would wrap to a huge size the other way round.
void PhysicsWorld::PrefetchBody(const Rigidbody& rb) {
    Prefetch(&rb.mass, BytesBefore(&rb.mass, &rb.state_) + sizeof(rb.state_));
}

void PhysicsWorld::PrefetchCollider(const Collider& c) {
    // Its own fields (a box's size) follow the shared ones.
    Prefetch(&c.isTrigger, BytesBefore(&c.isTrigger, &c.state_) + sizeof(c.state_) + 32);
}

// True when a sync would change nothing for this body or its shapes. It only has to be right when
// it says true: a false costs a full SyncBody, while a wrong true would leave a change made by
// code unseen.
bool PhysicsWorld::Settled(const Rigidbody& rb) const {
    const RigidbodyState& s = *rb.state_;
    // Asleep or awake alike: what Bullet moves is written back (WriteBack), so only code counts.
    if (!s.body || !s.inWorld || s.compoundDirty || s.sleepAsked || !s.poseKnown) return false;
    // Only a top-level object: its local pose is its world pose, so no parent needs reading.
    const Transform& t = *s.transform;
    // Compared exactly, not with Near: the synced values are copies of what the transform held, so
    // any difference at all comes from code.
    if (t.parent() || !(t.localPosition == s.syncedPosition) || !(t.localRotation == s.syncedRotation)) return false;
    if (s.mass != rb.mass || s.isKinematic != rb.isKinematic || s.useGravity != rb.useGravity ||
        s.constraints != rb.constraints || s.drag != rb.drag || s.angularDrag != rb.angularDrag)
        return false;
    // SyncBody does not apply the velocity of a kinematic body, so a difference there does not
    // count.
    if (!rb.isKinematic && (!(rb.velocity == s.velocity) || !(rb.angularVelocity == s.angularVelocity))) return false;
    // Its shapes: all on its own object, so placed by their centre alone and still attached to
    // it whatever moves or comes elsewhere (a motor coming or going aside), and as last built.
    if (s.syncedMotorRegistrations != motorRegistrations_) return false;
    const Vector3 scale = Abs(t.localScale);
    for (const Collider* c : s.children) {
        // A shape on another object below the body could have moved with that object, which is not
        // checked here; such a body is never settled and is synced each time.
        const ColliderState& cs = *c->state_;
        if (cs.transform != &t || c->isTrigger || !(c->center == cs.syncedCenter) || !(scale == cs.builtScale) ||
            !(c->Describe() == cs.builtDesc))
            return false;
    }
    return true;
}

void PhysicsWorld::SyncPending() {
    // The cheap sync used by queries. When no body came or went, only newly enabled colliders are
    // taken in; an object that code merely moved is still met at its last synced place until the
    // next full sync.
    if (structureChanged_) return SyncFromScene();
    for (Collider* c : pending_) SyncCollider(*c);
    pending_.clear();
}

// Each block compares the component with the values last applied and does nothing when they agree,
// so a call for an unchanged body is cheap. The order is fixed: a rebuild clears poseKnown, which
// makes the pose block place the body again, and the body enters the world last.
void PhysicsWorld::SyncBody(Rigidbody& rb) {
    RigidbodyState& s = *rb.state_;
    // Code changed something on it: what rests out of the update loop on its object looks again.
    rb.gameObject().WakeUpdates();
    btDiscreteDynamicsWorld& world = bullet_->world;
    s.syncedMotorRegistrations = motorRegistrations_;
    if (!s.body) {
        s.compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s.compound.get());
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setUserIndex(kBodyCompound);
        s.body->setUserPointer(&rb);
        // The new Bullet body stands still. Noting zero here makes a velocity that code set before
        // the body existed show up as a change further down.
        s.velocity = s.angularVelocity = Vector3{};
        s.mass = -1;  // forces the first full set-up below
    }
    bool rebuild = s.compoundDirty || s.mass != rb.mass || s.isKinematic != rb.isKinematic ||
                   s.useGravity != rb.useGravity || s.constraints != rb.constraints;
    if (rebuild) {
        // Bullet keys its filters and pair caches on these: take the body out while changing them.
        if (s.inWorld) world.removeRigidBody(s.body.get());
        s.inWorld = false;
        // Children go in in the order of the child list, because SyncCollider uses the place in
        // that list as the index into the compound.
        s.compound = std::make_unique<btCompoundShape>();
        for (Collider* c : s.children) s.compound->addChildShape(c->state_->localInBody, c->state_->shape.get());
        // Every body keeps the compound, one shape or many: made its single shape directly (its
        // centre of mass at the shape's centre), a box opened at the player's feet left the view
        // unable to turn.
        btCollisionShape* shape = s.compound.get();
        s.body->setCollisionShape(shape);
        // Bullet takes mass 0 as immovable: right for a kinematic body, while the lower limit
        // keeps a dynamic one with mass 0 movable. Until the first shape arrives, the mass stands
        // in for the inertia on each axis.
        float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
        btVector3 inertia(mass, mass, mass);
        if (mass > 0 && !s.children.empty()) shape->calculateLocalInertia(mass, inertia);
        int flags = s.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.body->setCollisionFlags(flags);
        s.body->setMassProps(mass, rb.isKinematic ? btVector3(0, 0, 0) : inertia);
        // Without this flag, adding the body to the world would give it the world's gravity again.
        s.body->setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        s.body->setGravity(rb.useGravity && !rb.isKinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
        int k = rb.constraints;
        // A factor of 0 takes the motion out of that axis: freezing position on x alone gives (0,
        // 1, 1).
        s.body->setLinearFactor(
            btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
        s.body->setAngularFactor(
            btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
        // Kinematic bodies sleep too once they have not moved for a while; moving one wakes it.
        s.body->forceActivationState(ACTIVE_TAG);
        s.body->updateInertiaTensor();
        s.mass = rb.mass;
        s.isKinematic = rb.isKinematic;
        s.useGravity = rb.useGravity;
        s.constraints = rb.constraints;
        s.compoundDirty = false;
        s.poseKnown = false;
    }
    if (s.drag != rb.drag || s.angularDrag != rb.angularDrag) {
        // Bullet's damping is the part of the velocity lost in one second, drag a rate of decay.
        // Drag 1 gives 1 - e^-1, about 0.63, so about 0.37 of the speed is left after a second;
        // zero or less means no damping.
        auto damping = [](float d) { return d <= 0 ? 0.0f : std::min(1.0f - std::exp(-d), 1.0f); };
        s.body->setDamping(damping(rb.drag), damping(rb.angularDrag));
        s.drag = rb.drag;
        s.angularDrag = rb.angularDrag;
    }
    Vector3 pos = rb.transform().position();
    Quaternion rot = rb.transform().rotation();
    if (!s.poseKnown || !(pos == s.syncedPosition) || !(rot == s.syncedRotation)) {
        btTransform t(ToBt(rot), ToBt(pos));
        // Has to come before the new pose is set, as WakeAround looks around the place Bullet
        // still has: what leaned on the body there must wake and fall.
        if (s.inWorld && s.poseKnown) WakeAround(*s.body);
        s.body->setWorldTransform(t);
        // With both poses equal Bullet sees a jump and not a motion, so a kinematic body placed
        // this way gets no velocity from it.
        s.body->setInterpolationWorldTransform(t);
        s.body->activate(true);
        s.syncedPosition = pos;
        s.syncedRotation = rot;
        s.poseKnown = true;
        // Bounds are not refreshed for every object in the step, so a body that code moved needs
        // this to be found at its new place.
        if (s.inWorld) bullet_->world.updateSingleAabb(s.body.get());
    }
    if (!rb.isKinematic) {
        if (!(rb.velocity == s.velocity)) {
            s.body->setLinearVelocity(ToBt(rb.velocity));
            s.body->activate(true);
            s.velocity = rb.velocity;
        }
        if (!(rb.angularVelocity == s.angularVelocity)) {
            s.body->setAngularVelocity(ToBt(rb.angularVelocity));
            s.body->activate(true);
            s.angularVelocity = rb.angularVelocity;
        }
    }
    if (!s.inWorld) {
        // Bullet picks the filter group from the static and kinematic flags at this moment, so the
        // flags have to be final by now.
        world.addRigidBody(s.body.get());
        s.inWorld = true;
    }
}

void PhysicsWorld::ResolveSleep(Rigidbody& rb) {
    RigidbodyState& s = *rb.state_;
    // With no shapes yet the request stays set, and a later sync tries again once they have
    // arrived.
    if (!s.sleepAsked || !s.body || !s.inWorld || s.children.empty()) return;  // its shapes come first
    s.sleepAsked = false;
    // A body with nothing to rest on drops the request and stays awake, so it falls instead of
    // sleeping in the air.
    if (rb.isKinematic || !RestsOnSomething(*s.body)) return;
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
    s.body->setActivationState(ISLAND_SLEEPING);
    // The component and the state are cleared together; otherwise the next sync would take the
    // difference for a velocity set by code and wake the body.
    rb.velocity = rb.angularVelocity = s.velocity = s.angularVelocity = Vector3{};
}

namespace {
// Whether anything solid touches the object (within a centimetre).
struct AnyTouch : btCollisionWorld::ContactResultCallback {
    bool touched = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() < 0.01f && !IsTriggerObject(w0->getCollisionObject()) &&
            !IsTriggerObject(w1->getCollisionObject()))
            touched = true;
        return 0;
    }
};
}  // namespace

bool PhysicsWorld::RestsOnSomething(const btCollisionObject& body) {
    AnyTouch touch;
    // Makes Bullet report pairs that are close but do not touch: a box 0.5 cm above the floor
    // still counts as resting on it.
    touch.m_closestDistanceThreshold = 0.01f;
    bullet_->world.contactTest(const_cast<btCollisionObject*>(&body), touch);
    return touch.touched;
}

void PhysicsWorld::SyncCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.world != this) return;
    Transform& tr = c.transform();
    // The walk up the hierarchy is repeated only after the hierarchy or the set of bodies and
    // motors has changed; in between, the results kept in the state hold.
    if (s.foundInHierarchy != runtime_.HierarchyVersion() || s.foundInRegistrations != registrations_) {
        Rigidbody* attached = nullptr;
        CharacterMotor* motor = nullptr;
        // Starts at the collider's own object, so the nearest body and the nearest motor win. One
        // that is not registered in this world is passed over and the search goes on above it.
        for (Transform* t = &tr; t && !(attached && motor); t = t->parent()) {
            GameObject& go = t->gameObject();
            if (!attached)
                if (Rigidbody* b = go.GetComponent<Rigidbody>(); b && b->state_->world == this) attached = b;
            if (!motor)
                if (CharacterMotor* m = go.GetComponent<CharacterMotor>(); m && m->world_ == this) motor = m;
        }
        s.attachedBody = attached;
        s.motor = motor;
        s.foundInHierarchy = runtime_.HierarchyVersion();
        s.foundInRegistrations = registrations_;
    }
    Rigidbody* attached = s.attachedBody;
    // A trigger is never part of a compound, even below a body. It keeps the attached body for the
    // event rules and follows it as an object of its own.
    Rigidbody* owner = c.isTrigger ? nullptr : attached;

    // A shape on its body's own object needs no world pose: it sits at its scaled centre.
    bool onOwnersObject = owner && &owner->transform() == &tr;
    Vector3 lossy = tr.lossyScale();
    Quaternion rot{};
    Vector3 pos{};
    // On the body's own object both stay at their defaults. AttachCollider does not read them when
    // there is an owner, and the local placing below needs only the scaled centre.
    if (!onOwnersObject) {
        rot = tr.rotation();
        pos = tr.position() + rot * Vector3::Scale(lossy, c.center);
    }
    ShapeDesc desc = c.Describe();
    // Shapes are built from positive scales, so a mirrored object gets a shape of the same size.
    // The centre is scaled with the sign kept and does change sides.
    Vector3 scale = Abs(lossy);
    s.syncedCenter = c.center;
    // Bullet's triangle mesh shape is for objects that stand still, so below a body the hull is
    // used even when convex is not set.
    bool hull = desc.kind == ShapeDesc::Kind::Mesh && (desc.convex || owner);
    bool shapeChanged = !s.hasShape || !(desc == s.builtDesc) || !(scale == s.builtScale) || hull != s.builtHull;
    // Switching isTrigger also counts for a standalone collider, since its collision flags are set
    // only when it is attached.
    bool placeChanged = owner != s.owner || (!owner && (!s.object || s.builtTrigger != c.isTrigger));
    Rigidbody* oldOwner = s.owner;
    // Compounds may still point at the old shape until they are rebuilt below.
    std::unique_ptr<btCollisionShape> oldShape;
    std::unique_ptr<btTriangleMesh> oldTriangles;
    if (shapeChanged || placeChanged) {
        // Comes before the old shape is moved out: DetachCollider wakes the neighbours by the
        // bounds of that shape.
        DetachCollider(c);
        if (shapeChanged) {
            oldShape = std::move(s.shape);
            oldTriangles = std::move(s.triangles);
            BuildShape(c, desc, scale, hull);
        }
        AttachCollider(c, owner, pos, rot);
    }

    if (owner) {
        RigidbodyState& bs = *owner->state_;
        btTransform local(btQuaternion::getIdentity(), ToBt(Vector3::Scale(lossy, c.center)));
        if (!onOwnersObject) {
            btTransform bodyPose(ToBt(owner->transform().rotation()), ToBt(owner->transform().position()));
            // The shape's world pose seen from the body: with the body at (2, 0, 0) and the shape
            // at (2, 1, 0), both unrotated, the child sits at (0, 1, 0).
            local = bodyPose.inverse() * btTransform(ToBt(rot), ToBt(pos));
        }
        if (!Near(local, s.localInBody)) {
            s.localInBody = local;
            // A dirty compound may not match the child list, so an index from the list could name
            // the wrong child. Its rebuild takes the new placing from the state anyway.
            if (!bs.compoundDirty) {
                auto it = std::find(bs.children.begin(), bs.children.end(), &c);
                bs.compound->updateChildTransform(static_cast<int>(it - bs.children.begin()), local, true);
                if (bs.inWorld) bullet_->world.updateSingleAabb(bs.body.get());
            }
        }
    } else if (!Near(pos, s.syncedPosition) || !Near(rot, s.syncedRotation)) {
        // Wakes on both sides of the move: first what rested on the solid where it was, then what
        // it now touches.
        if (!c.isTrigger) WakeAround(*s.object);
        s.object->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
        s.syncedPosition = pos;
        s.syncedRotation = rot;
        bullet_->world.updateSingleAabb(s.object.get());
        if (!c.isTrigger) WakeAround(*s.object);
    }
    // Both compounds are brought up to date before this function ends, because the old shape is
    // freed on return and must no longer be a child by then.
    if (oldOwner && oldOwner != owner && oldOwner->state_->world == this) SyncBody(*oldOwner);
    if (owner && owner->state_->compoundDirty) SyncBody(*owner);
}

void PhysicsWorld::BuildShape(Collider& c, const ShapeDesc& d, Vector3 scale, bool hull) {
    ColliderState& s = *c.state_;
    auto box = [&](Vector3 size) {
        // Bullet takes half sizes: size (1, 2, 1) at scale 2 gives (1, 2, 1). The lower limit
        // keeps a flat box from having no thickness at all.
        Vector3 h = Vector3::Scale(Abs(size), scale) * 0.5f;
        return std::make_unique<btBoxShape>(
            btVector3(std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)));
    };
    std::unique_ptr<btCollisionShape> shape;
    s.triangles.reset();
    switch (d.kind) {
        case ShapeDesc::Kind::Box: shape = box(d.size); break;
        case ShapeDesc::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest of the three scales counts: radius 0.5
            // at scale (1, 3, 1) gives 1.5.
            float r = std::fabs(d.radius) * std::max({scale.x, scale.y, scale.z});
            shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            // The first two are the scales across the axis, of which the larger widens the radius;
            // the third, along it, stretches the height.
            float s0 = axis == 0 ? scale.y : scale.x, s1 = axis == 2 ? scale.y : scale.z;
            float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
            float r = std::max(std::fabs(d.radius) * std::max(s0, s1), 1e-4f);
            // Bullet wants the length between the centres of the two caps: height 2 with radius
            // 0.5 leaves 1. A height below both caps gives 0, which is a sphere.
            float cylinder = std::max(std::fabs(d.height) * along - 2 * r, 0.0f);
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ShapeDesc::Kind::Mesh: {
            const MeshData* mesh = d.mesh.empty() ? nullptr : LoadMesh(d.mesh);
            if (!mesh) {
                shape = box(d.size);
                break;
            }
            if (hull) {
                auto h = std::make_unique<btConvexHullShape>();
                // The false puts off recomputing the bounds for each point; the one call after the
                // loop does it for all of them.
                for (Vector3 v : mesh->vertices) h->addPoint(ToBt(Vector3::Scale(v, scale)), false);
                h->recalcLocalAabb();
                shape = std::move(h);
            } else {
                // The mesh shape only points to these triangles, so the state keeps them for as
                // long as the shape.
                s.triangles = std::make_unique<btTriangleMesh>();
                auto& v = mesh->vertices;
                for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3)
                    s.triangles->addTriangle(ToBt(Vector3::Scale(v[mesh->triangles[i]], scale)),
                                             ToBt(Vector3::Scale(v[mesh->triangles[i + 1]], scale)),
                                             ToBt(Vector3::Scale(v[mesh->triangles[i + 2]], scale)));
                shape = std::make_unique<btBvhTriangleMeshShape>(s.triangles.get(), true);
            }
            break;
        }
    }
    // For a child of a compound this pointer is the only way back from a Bullet hit to its
    // collider (ColliderOf).
    shape->setUserPointer(&c);
    s.shape = std::move(shape);
    s.builtDesc = d;
    s.builtScale = scale;
    s.builtHull = hull;
    s.hasShape = true;
}

void PhysicsWorld::AttachCollider(Collider& c, Rigidbody* owner, Vector3 pos, Quaternion rot) {
    ColliderState& s = *c.state_;
    if (owner) {
        // The child's place in the compound is set by the caller; the compound is rebuilt next.
        s.owner = owner;
        owner->state_->children.push_back(&c);
        // Until the caller has run SyncBody the compound does not hold this child yet; the flag
        // makes that call rebuild it.
        owner->state_->compoundDirty = true;
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    standaloneChanged_ = true;
    s.object->setUserIndex(kStandaloneCollider);
    s.object->setUserPointer(&c);
    s.object->setCollisionShape(s.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    s.builtTrigger = c.isTrigger;
    s.object->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
    s.syncedPosition = pos;
    s.syncedRotation = rot;
    // The mask leaves out the static group, so no pairs are kept between static objects, nor with
    // kinematic bodies, which Bullet puts in the same group.
    bullet_->world.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    s.objectInWorld = true;
    // A static solid counts as asleep, so that Bullet skips its contacts with bodies at rest
    // (moving bodies still meet it); triggers stay awake for their overlap tests.
    if (!c.isTrigger) s.object->forceActivationState(ISLAND_SLEEPING);
    // Bodies asleep where the new solid appears have to be woken, or neither side would count as
    // awake and their contact would be skipped.
    if (!c.isTrigger) WakeAround(*s.object);
}

void PhysicsWorld::DetachCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.owner) {
        // The caller rebuilds the compound (SyncBody) before this collider's shape goes.
        std::erase(s.owner->state_->children, &c);
        s.owner->state_->compoundDirty = true;
        s.owner = nullptr;
    }
    if (s.object) {
        // Done while the object still has its shape and pose, since the bounds to look around come
        // from them. What stood on the solid can then fall.
        if (!c.isTrigger) WakeAround(*s.object);
        if (s.objectInWorld) bullet_->world.removeCollisionObject(s.object.get());
        s.objectInWorld = false;
        s.object.reset();
        standaloneChanged_ = true;
    }
}

// Rebuilt on demand, after colliders came, went or changed sides. The order is that of
// registration, and triggers below bodies are in the list too. The reference shows new contents
// after a later rebuild, so it should not be held across syncs.
const std::vector<Collider*>& PhysicsWorld::Standalone() {
    if (standaloneChanged_) {
        standalone_.clear();
        for (Collider* c : colliders_)
            if (c->state_->object) standalone_.push_back(c);
        standaloneChanged_ = false;
    }
    return standalone_;
}

// Computes the bounds from the shape and pose instead of asking Bullet's broadphase, so it also
// works for an object whose stored bounds are out of date. The pad of 5 cm catches bodies that
// rest against it with a small gap. Each call goes over all bodies of the world.
void PhysicsWorld::WakeAround(const btCollisionObject& obj) {
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    btVector3 pad(0.05f, 0.05f, 0.05f);
    for (Rigidbody* b : bodies_) {
        RigidbodyState& s = *b->state_;
        if (!s.body || b->isKinematic || &obj == s.body.get() || s.body->isActive()) continue;
        btVector3 blo, bhi;
        s.body->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo - pad, hi + pad, blo, bhi)) {
            s.body->activate(true);
            b->gameObject().WakeUpdates();
        }
    }
}

void PhysicsWorld::WakeAll() {
    for (Rigidbody* b : bodies_)
        if (b->state_->body && !b->isKinematic) {
            b->state_->body->activate(true);
            b->gameObject().WakeUpdates();
        }
}

const MeshData* PhysicsWorld::LoadMesh(const std::string& path) {
    auto it = meshes_.find(path);
    // A mesh that failed to load is kept as null, so it is neither read again nor warned about
    // again. Entries are not replaced, so the pointers handed out stay good for as long as the
    // cache.
    if (it != meshes_.end()) return it->second.get();
    std::unique_ptr<MeshData> mesh;
    auto doc = SceneLoader(runtime_).ReadAsset(path);
    if (doc && doc->is_object() && (*doc)["vertices"].is_array() && (*doc)["triangles"].is_array()) {
        mesh = std::make_unique<MeshData>();
        bool ok = true;
        for (auto& v : (*doc)["vertices"]) {
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
                ok = false;
                break;
            }
            mesh->vertices.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
        }
        for (auto& i : (*doc)["triangles"]) {
            // BuildShape indexes the vertices without a check of its own, so it is done here: with
            // 3 vertices only 0 to 2 pass.
            if (!i.is_number_integer() || i.get<long long>() < 0 ||
                i.get<long long>() >= static_cast<long long>(mesh->vertices.size())) {
                ok = false;
                break;
            }
            mesh->triangles.push_back(i.get<int>());
        }
        // One bad entry drops the whole mesh, as does an index count that does not make full
        // triangles: 7 indices fail, 6 pass.
        if (!ok || mesh->triangles.empty() || mesh->triangles.size() % 3 != 0) mesh.reset();
    }
    if (!mesh) Log::Warning("Mesh " + path + " is missing or malformed; its collider is a box");
    return (meshes_[path] = std::move(mesh)).get();
}

// ---------------- stepping ----------------

void PhysicsWorld::FixedStep(float dt) {
    SyncFromScene();
    // Walks a copy, because controller callbacks may add or remove motors. One that an earlier
    // callback removed is passed over by the world test.
    for (CharacterMotor* m : std::vector<CharacterMotor*>(motors_))
        if (m->world_ == this) m->Simulate(dt);
    // The list is taken over before the loop, so that bodies queued again inside it land in the
    // fresh list for the next step.
    std::vector<Rigidbody*> queued = std::move(forcesQueued_);
    forcesQueued_.clear();
    for (Rigidbody* b : queued) {
        b->state_->forcesQueued = false;
        ApplyForces(*b, dt);
        // Happens to a body that a controller callback has just added: it gets its Bullet body at
        // the next sync. ApplyForces has left the amounts in place, and the flag was cleared above
        // so that queueing works again.
        if (!b->state_->body) QueueForces(*b);  // kept until its body exists
    }
    bullet_->dispatcher.stepping = true;
    // With 0 as the number of substeps Bullet makes one step of exactly dt, and does not save up
    // time or interpolate between steps.
    bullet_->world.stepSimulation(dt, 0, dt);
    bullet_->dispatcher.stepping = false;
    const size_t count = bodies_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 3 * kAhead < count) Prefetch(&bodies_[i + 3 * kAhead]->state_);
        if (i + 2 * kAhead < count) PrefetchState(*bodies_[i + 2 * kAhead]->state_);
        if (i + kAhead < count)
            if (const btRigidBody* ahead = bodies_[i + kAhead]->state_->body.get())
                Prefetch(reinterpret_cast<const char*>(ahead) + ActivationStateOffset());
        WriteBack(*bodies_[i]);
    }
}

void PhysicsWorld::ApplyForces(Rigidbody& rb, float dt) {
    RigidbodyState& s = *rb.state_;
    if (!s.body) return;
    if (!s.movePosition && !s.moveRotation && s.force == Vector3{} && s.impulse == Vector3{} &&
        s.velocityChange == Vector3{} && s.acceleration == Vector3{})
        return;  // nothing asked for since the last step
    if (rb.isKinematic) {
        if (s.movePosition || s.moveRotation) {
            // Bullet derives the kinematic velocity from the last pose to this one.
            btTransform t = s.body->getWorldTransform();
            if (s.movePosition) t.setOrigin(ToBt(*s.movePosition));
            if (s.moveRotation) t.setRotation(ToBt(s.moveRotation->Normalized()));
            s.body->setWorldTransform(t);
            s.body->activate(true);
            WakeAround(*s.body);
        }
    } else {
        float m = std::max(rb.mass, 1e-4f);
        // Force and acceleration act over the step, the other two at once. With mass 2 and dt
        // 0.02, a force of 10 adds 0.1, an impulse of 4 adds 2, and an acceleration of 5 adds 0.1.
        Vector3 dv = s.force * (dt / m) + s.impulse / m + s.velocityChange + s.acceleration * dt;
        if (s.movePosition || s.moveRotation) {
            // A dynamic body jumps to the target, keeping the part of its pose that was not asked
            // for. The synced pose is left alone, so WriteBack sees the difference after the step
            // and carries it to the transform.
            btTransform t = s.body->getWorldTransform();
            if (s.movePosition) t.setOrigin(ToBt(*s.movePosition));
            if (s.moveRotation) t.setRotation(ToBt(s.moveRotation->Normalized()));
            s.body->setWorldTransform(t);
            s.body->setInterpolationWorldTransform(t);
            s.body->activate(true);
        }
        if (!(dv == Vector3{})) {
            s.body->setLinearVelocity(s.body->getLinearVelocity() + ToBt(dv));
            s.body->activate(true);
        }
    }
    // Cleared for kinematic bodies as well: forces on them have no effect and do not wait for the
    // body to become dynamic.
    s.force = s.impulse = s.velocityChange = s.acceleration = Vector3{};
    s.movePosition.reset();
    s.moveRotation.reset();
}

void PhysicsWorld::WriteBack(Rigidbody& rb) {
    RigidbodyState& s = *rb.state_;
    if (!s.body || !s.inWorld) return;
    // A sleeping body does not move: once its resting state is written, nothing changes.
    bool asleep = !s.body->isActive();
    // The first call after a body falls asleep still goes through, to write its last pose and its
    // velocities.
    if (asleep && s.restWrittenBack) return;
    s.restWrittenBack = asleep;
    // Awake, it moves: what rests out of the update loop on its object has work again.
    if (!asleep) rb.gameObject().WakeUpdates();
    const btTransform& t = s.body->getWorldTransform();
    Vector3 pos = FromBt(t.getOrigin());
    Quaternion rot = FromBt(t.getRotation()).Normalized();
    // Compared with the pose last written, not the one of the step before, so a slow drift adds up
    // until it is large enough to be written.
    if (!Near(pos, s.syncedPosition) || !Near(rot, s.syncedRotation)) {
        rb.transform().SetPosition(pos);
        rb.transform().SetRotation(rot);
        // What the transform holds after the round trip, so that only a change from code counts.
        s.syncedPosition = rb.transform().position();
        s.syncedRotation = rb.transform().rotation();
    }
    if (!rb.isKinematic) {
        // The component and the state get the same value, so the next SyncBody does not take
        // Bullet's own result for a change made by code. A kinematic body keeps what code put in
        // its field.
        rb.velocity = s.velocity = FromBt(s.body->getLinearVelocity());
        rb.angularVelocity = s.angularVelocity = FromBt(s.body->getAngularVelocity());
    }
}

// ---------------- triggers ----------------

namespace {

struct TouchCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<Collider*> found;
    explicit TouchCollector(const btCollisionObject* s) : self(s) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A distance above 0 is a gap: the shapes are close but do not touch.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        // A pair can report several contact points, and each collider is to be listed once. The
        // children of a compound still count one by one.
        if (Collider* c = ColliderOf(other))
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

void PhysicsWorld::AfterFixedStep() {
    // Takes in colliders that were enabled during the step, so that they are part of the tests
    // below.
    SyncPending();
    // Bodies moved in the step; what hangs below them as a separate object follows now. The
    // triggers are noted on the way, for the overlap tests below.
    std::vector<Collider*> triggers;
    const std::vector<Collider*>& list = Standalone();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) PrefetchCollider(*list[i + 2 * kAhead]);
        if (i + kAhead < count) PrefetchAttachment(*list[i + kAhead]->state_);
        Collider* c = list[i];
        if (c->state_->attachedBody && c->state_->object) SyncCollider(*c);
        if (c->isTrigger && c->state_->object && c->state_->objectInWorld) triggers.push_back(c);
    }
    std::map<PairKey, Overlap> current;
    for (Collider* t : triggers) {
        ColliderState& ts = *t->state_;
        TouchCollector touches(ts.object.get());
        bullet_->world.contactTest(ts.object.get(), touches);
        for (Collider* o : touches.found) {
            ColliderState& os = *o->state_;
            if (o == t || os.world != this) continue;
            // Parts of the same body, or of the same character as tested next, do not report each
            // other.
            if (ts.attachedBody && ts.attachedBody == os.attachedBody) continue;
            if (ts.motor && ts.motor == os.motor) continue;
            // At least one side has to belong to a body or a motor: a trigger zone that reaches
            // into a static wall reports nothing.
            if (!ts.attachedBody && !ts.motor && !os.attachedBody && !os.motor) continue;
            if (!LayersCollide(t->gameObject().layer, o->gameObject().layer)) continue;
            // The smaller serial goes first, so two triggers that find each other make one pair: 7
            // meeting 3 and 3 meeting 7 both give (3, 7). The map sorts by this key, which gives
            // the events the same order on every run.
            PairKey key{std::min(ts.serial, os.serial), std::max(ts.serial, os.serial)};
            if (!current.count(key)) current[key] = Overlap{t, o};
        }
    }
    std::vector<TriggerEvent> events = std::move(pendingExits_);
    pendingExits_.clear();
    // Events are lined up as exits, then enters, then stays, with the exits noted since the last
    // step in front. A script that moves from one zone to another hears the leaving before the
    // entering.
    for (auto& [key, ov] : overlaps_)
        if (!current.count(key))
            events.push_back({TriggerEvent::Exit, ov.trigger.Get(), ov.other.Get(), ov.trigger, ov.other});
    for (auto& [key, ov] : current) {
        auto kind = overlaps_.count(key) ? TriggerEvent::Stay : TriggerEvent::Enter;
        if (kind == TriggerEvent::Enter)
            events.push_back({kind, ov.trigger.Get(), ov.other.Get(), ov.trigger, ov.other});
    }
    for (auto& [key, ov] : current)
        if (overlaps_.count(key))
            events.push_back({TriggerEvent::Stay, ov.trigger.Get(), ov.other.Get(), ov.trigger, ov.other});
    // Replaced before the callbacks run, so that a collider disabled by one of them finds its
    // current pairs to end in EndOverlapsOf.
    overlaps_ = std::move(current);
    Deliver(events);
}

void PhysicsWorld::EndOverlapsOf(Collider& c) {
    // The pair is taken out here and its exit waits for the next AfterFixedStep, or for
    // ColliderDestroyed if that comes first. Removing it also keeps the comparison there from
    // reporting the same exit twice.
    for (auto it = overlaps_.begin(); it != overlaps_.end();) {
        Collider* t = it->second.trigger.Get();
        Collider* o = it->second.other.Get();
        if (t == &c || o == &c) {
            // The side that leaves physics hears nothing; the other hears the exit.
            pendingExits_.push_back({TriggerEvent::Exit, t, o, it->second.trigger, it->second.other, t != &c, o != &c});
            it = overlaps_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::Deliver(const std::vector<TriggerEvent>& events) {
    auto tell = [](Collider* side, Collider* other, TriggerEvent::Kind kind) {
        // The event goes to the collider's own object, and to the object of its body when that is
        // another one.
        std::vector<GameObject*> receivers{&side->gameObject()};
        if (Rigidbody* b = side->state_->attachedBody; b && &b->gameObject() != receivers[0])
            receivers.push_back(&b->gameObject());
        for (GameObject* go : receivers) {
            // Handles are gathered first, because a callback may add or destroy components while
            // the others still wait for their turn.
            std::vector<Handle<Component>> comps;
            for (auto& comp : go->components()) comps.emplace_back(comp.get());
            for (auto& h : comps) {
                Component* comp = h.Get();
                if (!comp || comp->IsDestroyed() || !comp->isActiveAndEnabled()) continue;
                if (kind == TriggerEvent::Enter)
                    comp->OnTriggerEnter(other);
                else if (kind == TriggerEvent::Stay)
                    comp->OnTriggerStay(other);
                else
                    comp->OnTriggerExit(other);
            }
        }
    };
    for (const TriggerEvent& e : events) {
        if (!e.triggerHandle.Get() || !e.otherHandle.Get()) continue;
        // Exits are let through for a collider that is no longer registered: leaving physics is
        // what ended the overlap.
        if (e.kind != TriggerEvent::Exit && (e.trigger->state_->world != this || e.other->state_->world != this))
            continue;  // an earlier callback took one of them out of physics
        if (e.triggerSideHears) tell(e.trigger, e.other, e.kind);
        // The first side's callbacks may have destroyed either collider, so both handles are
        // looked at once more.
        if (e.otherSideHears && e.otherHandle.Get() && e.triggerHandle.Get()) tell(e.other, e.trigger, e.kind);
    }
}

// ---------------- queries ----------------

bool PhysicsWorld::Accepts(const Collider& c, int layerMask) const {
    // The layer is that of the collider's own object: on layer 3 it passes when the mask has the
    // value 8 in it.
    return !c.isTrigger && c.state_->world == this && (layerMask & LayerBit(c.gameObject().layer)) != 0;
}

namespace {

struct NearestRay : btCollisionWorld::RayResultCallback {
    std::function<bool(const Collider&)> accept;
    Collider* collider = nullptr;
    btVector3 normal;
    explicit NearestRay(std::function<bool(const Collider&)> a) : accept(std::move(a)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !IsTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        Collider* c = ColliderOf(obj, r.m_localShapeInfo);
        // Returning the old fraction leaves the ray at its length, so a refused collider does not
        // hide what lies behind it. An accepted hit shortens the ray, and farther ones are then
        // turned down.
        if (!c || !accept(*c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = obj;
        collider = c;
        // Bullet may give the normal in the object's own space; the object's rotation brings it
        // into the world's.
        normal = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct SweepHit {
    Collider* collider;
    float fraction;
    btVector3 point, normal;
};

struct AllSweeps : btCollisionWorld::ConvexResultCallback {
    std::function<bool(const Collider&)> accept;
    std::vector<SweepHit> hits;
    explicit AllSweeps(std::function<bool(const Collider&)> a) : accept(std::move(a)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !IsTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_hitCollisionObject;
        Collider* c = ColliderOf(obj, r.m_localShapeInfo);
        // The closest fraction is never lowered here, so the sweep runs its full length and
        // reports what lies behind the first hit as well.
        if (!c || !accept(*c)) return m_closestHitFraction;
        btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // One hit for each collider: a later report replaces the stored one only when it is met
        // earlier on the way.
        auto it = std::find_if(hits.begin(), hits.end(), [&](const SweepHit& h) { return h.collider == c; });
        if (it == hits.end())
            hits.push_back({c, r.m_hitFraction, r.m_hitPointLocal, n});
        else if (r.m_hitFraction < it->fraction)
            *it = {c, r.m_hitFraction, r.m_hitPointLocal, n};
        return m_closestHitFraction;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    SyncPending();
    return RaycastWith(
        origin, direction, maxDistance, [&](const Collider& c) { return Accepts(c, layerMask); }, hit);
}

bool PhysicsWorld::RaycastWith(Vector3 origin, Vector3 direction, float maxDistance,
                               const std::function<bool(const Collider&)>& accept, RaycastHit& hit) {
    // Does no sync, so the caller has to have done one: Raycast does it just before, and the
    // motor's rays run inside a step that began with one. On false the hit is left as it was.
    Vector3 dir = direction.Normalized();
    float dist = std::min(maxDistance, kMaxQueryDistance);
    // Written with a not, so that a distance that is not a number is refused as well as zero and
    // negative ones.
    if (dir == Vector3{} || !(dist > 0)) return false;
    NearestRay ray(accept);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    bullet_->world.rayTest(from, to, ray);
    if (!ray.collider) return false;
    hit.collider = ray.collider;
    // The fraction is a part of the cut distance: 0.25 of 100 is a hit at 25.
    hit.distance = ray.m_closestHitFraction * dist;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(ray.normal).Normalized();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                    int layerMask) {
    std::vector<RaycastHit> out;
    Vector3 dir = direction.Normalized();
    float dist = std::min(maxDistance, kMaxQueryDistance);
    if (dir == Vector3{} || !(dist > 0) || !(radius > 0)) return out;
    SyncPending();
    btSphereShape sphere(radius);
    AllSweeps sweeps([&](const Collider& c) { return Accepts(c, layerMask); });
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * dist));
    bullet_->world.convexSweepTest(&sphere, from, to, sweeps);
    // Nearest first, with equal distances in order of registration, so the result does not depend
    // on the order in which Bullet reports. The cut to the maximum below then drops the farthest.
    std::sort(sweeps.hits.begin(), sweeps.hits.end(), [](const SweepHit& a, const SweepHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.collider->state_->serial < b.collider->state_->serial;
    });
    for (const SweepHit& h : sweeps.hits) {
        if (static_cast<int>(out.size()) == kMaxQueryHits) break;
        out.push_back({FromBt(h.point), FromBt(h.normal).Normalized(), h.fraction * dist, h.collider});
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    SyncPending();
    btSphereShape sphere(radius);
    // The probe is not added to the world; it only lends its shape and pose to the contact test.
    // Layers and triggers are sorted out afterwards by Accepts.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    TouchCollector touches(&probe);
    bullet_->world.contactTest(&probe, touches);
    for (Collider* c : touches.found)
        if (Accepts(*c, layerMask)) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->state_->serial < b->state_->serial; });
    // There is no distance to go by here, so when there are too many the colliders registered
    // first are kept.
    if (out.size() > kMaxQueryHits) out.resize(kMaxQueryHits);
    return out;
}

// ---------------- the character motor's queries ----------------

CharacterMotor* PhysicsWorld::MotorOf(const Collider& c) { return c.state_->motor; }
bool PhysicsWorld::IsRegistered(const Collider& c) { return c.state_->world != nullptr; }

namespace {

struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    std::function<bool(const Collider&)> accept;
    btVector3 motion;
    Collider* collider = nullptr;
    btVector3 point, normal;
    NearestSweep(std::function<bool(const Collider&)> a, btVector3 m) : accept(std::move(a)), motion(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !IsTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_hitCollisionObject;
        Collider* c = ColliderOf(obj, r.m_localShapeInfo);
        if (!c || !accept(*c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Without this a capsule resting against a wall would be stopped by it at once even when
        // walking away.
        if (n.dot(motion) >= 0) return m_closestHitFraction;  // a surface the capsule moves away from
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal;
        normal = n;
        return r.m_hitFraction;
    }
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::function<bool(const Collider&)> accept;
    std::vector<RaycastHit> found;
    Penetrations(const btCollisionObject* s, std::function<bool(const Collider&)> a) : self(s), accept(std::move(a)) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Depths below 0.1 mm do not count, so that a capsule just touching something is not
        // pushed about.
        if (cp.getDistance() > -1e-4f) return 0;  // resting contact, not an overlap
        bool selfIsA = w0->getCollisionObject() == self;
        Collider* c = ColliderOf(selfIsA ? w1 : w0);
        if (!c || !accept(*c)) return 0;
        // m_normalWorldOnB points from B towards A.
        Vector3 out = FromBt(selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        float depth = -cp.getDistance();
        // Keeps the deepest contact with each collider. The distance field holds that depth as a
        // positive number, which Depenetrate uses as the length of its push.
        auto it = std::find_if(found.begin(), found.end(), [&](const RaycastHit& h) { return h.collider == c; });
        if (it == found.end())
            found.push_back({FromBt(cp.getPositionWorldOnB()), out, depth, c});
        else if (depth > it->distance)
            *it = {FromBt(cp.getPositionWorldOnB()), out, depth, c};
        return 0;
    }
};

}  // namespace

// Both positions are centres of the capsule, not feet, and the hit distance is how far the centre
// travels before contact. Like RaycastWith it does no sync. A motion shorter than a millionth
// finds nothing.
bool PhysicsWorld::SweepCapsule(const CapsuleProbe& probe, Vector3 fromCenter, Vector3 toCenter, RaycastHit& hit) {
    Vector3 motion = toCenter - fromCenter;
    if (motion.SqrMagnitude() < 1e-12f) return false;
    // Height 2 with radius 0.5 gives Bullet a length of 1 between the caps; a height below both
    // caps gives a sphere.
    btCapsuleShape capsule(probe.radius, std::max(probe.height - 2 * probe.radius, 0.0f));
    NearestSweep sweep(probe.accept, ToBt(motion));
    bullet_->world.convexSweepTest(&capsule, btTransform(ToBt(probe.rotation), ToBt(fromCenter)),
                                   btTransform(ToBt(probe.rotation), ToBt(toCenter)), sweep);
    if (!sweep.collider) return false;
    hit.collider = sweep.collider;
    hit.distance = sweep.m_closestHitFraction * motion.Magnitude();
    hit.point = FromBt(sweep.point);
    hit.normal = FromBt(sweep.normal).Normalized();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::CapsuleOverlaps(const CapsuleProbe& probe, Vector3 center) {
    btCapsuleShape capsule(probe.radius, std::max(probe.height - 2 * probe.radius, 0.0f));
    btCollisionObject object;
    object.setCollisionShape(&capsule);
    object.setWorldTransform(btTransform(ToBt(probe.rotation), ToBt(center)));
    Penetrations contacts(&object, probe.accept);
    bullet_->world.contactTest(&object, contacts);
    // Sorted by registration so that the pushes built from this list are the same on every run.
    std::sort(contacts.found.begin(), contacts.found.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider->state_->serial < b.collider->state_->serial;
    });
    return contacts.found;
}

// ---------------- the facade ----------------

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    // Without a physics world these calls find nothing instead of failing, so game code need not
    // ask whether there is one.
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w ? w->SphereCastAll(origin, radius, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w ? w->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

}  // namespace engine::physics
