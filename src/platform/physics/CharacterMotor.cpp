/*
 * Moves a capsule character through the physics world by sweeps, one update per fixed step.
 * Simulate drives it: push out of overlaps, probe the ground, ask the controller for rotation and
 * velocity, sweep the move, then write the pose to the transform and hand it to Bullet. The
 * queries share one filter, Accepts, so the sweeps, the edge ray and the overlap tests agree on
 * what is solid for this character. Grounding and velocity are kept between updates, and Move
 * reads the fresh grounding, so the probe has to come before it.
 */
#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CapsuleCollider.h"
#include "platform/runtime/Registry.h"

namespace engine::physics {

namespace {

// The capsule keeps this far from what it touches, so that sweeps never start in contact.
constexpr float kSkin = 0.01f;
// Ground is looked for this far below the capsule when not already stood on.
constexpr float kGroundProbe = 0.05f;
// Motion still left after this many hits is dropped for the step, which bounds the work in a tight
// corner.
constexpr int kMoveIterations = 6;
constexpr int kDepenetrationIterations = 4;
}  // namespace

// The cast finds out whether the controller is also a component; if so a handle is kept beside the
// raw pointer, and controller() uses it to notice that the component is gone. Any other controller
// has to stay alive for as long as it is set here.
void CharacterMotor::SetController(ICharacterController* controller) {
    controller_ = controller;
    auto* component = dynamic_cast<Component*>(controller);
    controllerIsComponent_ = component != nullptr;
    controllerComponent_ = component;
}

ICharacterController* CharacterMotor::controller() const {
    if (controllerIsComponent_ && !controllerComponent_.Get()) return nullptr;
    return controller_;
}

// The longer time wins: 0.1 asked for while 0.3 is left keeps 0.3. The report is cleared at once,
// so IsGrounded is false even before the next step.
void CharacterMotor::ForceUnground(float seconds) {
    ungroundTime_ = std::max(ungroundTime_, seconds);
    grounding_ = {};
}

// The collider is synced right away, so that queries made before the next step meet the capsule at
// its new place. The velocity is kept.
void CharacterMotor::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation.Normalized());
    if (world_)
        if (CapsuleCollider* c = capsule()) world_->SyncCollider(*c);
}

void CharacterMotor::SetCapsuleDimensions(float radius, float height, float yOffset) {
    CapsuleCollider* c = capsule();
    if (!c) return;
    c->radius = radius;
    c->height = height;
    c->center = {0, yOffset, 0};
}

int CharacterMotor::CharacterOverlap(Vector3 position, Quaternion rotation, std::vector<Collider*>& overlapped) {
    overlapped.clear();
    if (!world_ || !capsule()) return 0;
    // CapsuleOverlaps does no sync of its own, and code may have moved objects since the last
    // step.
    world_->SyncFromScene();
    for (const RaycastHit& h : world_->CapsuleOverlaps(Probe(rotation), position + CenterOffset(rotation)))
        overlapped.push_back(h.collider);
    return static_cast<int>(overlapped.size());
}

// Crossing twice turns the direction into the surface: with up (0, 1, 0), direction (0, 0, 1)
// gives (-1, 0, 0) first, and on flat ground the second product is (0, 0, 1) again.
Vector3 CharacterMotor::GetDirectionTangentToSurface(Vector3 direction, Vector3 surfaceNormal) const {
    Vector3 right = Vector3::Cross(direction, CharacterUp());
    return Vector3::Cross(surfaceNormal, right).Normalized();
}

// Compares cosines: a limit of 60 degrees asks for at least 0.5, and the small slack lets ground
// at exactly the limit pass.
bool CharacterMotor::IsStableSlope(Vector3 normal) const {
    return Vector3::Dot(normal.Normalized(), CharacterUp()) >= std::cos(slopeLimit * kDegToRad) - 1e-4f;
}

CapsuleCollider* CharacterMotor::capsule() { return GetComponent<CapsuleCollider>(); }

void CharacterMotor::Start() {
    if (!capsule()) {
        auto* c = gameObject().AddComponent<CapsuleCollider>();
        c->center = {0, 1, 0};
    }
}

void CharacterMotor::OnEnable() {
    if (auto* world = PhysicsWorld::Instance()) world->Add(*this);
}

void CharacterMotor::OnDisable() {
    if (world_) world_->Remove(*this);
}

// ---------------- one update ----------------

bool CharacterMotor::Accepts(const Collider& c) const {
    // Without the MotorOf test the capsule would meet itself in each query. The controller is
    // asked last, about colliders that passed the other tests.
    if (c.isTrigger || !PhysicsWorld::IsRegistered(c) || PhysicsWorld::MotorOf(c) == this) return false;
    int layer = c.gameObject().layer & 31;
    if (!(collidableLayers & (1 << layer)) || !world_->LayersCollide(gameObject().layer, layer)) return false;
    ICharacterController* ctl = controller();
    return !ctl || ctl->IsColliderValidForCollisions(const_cast<Collider*>(&c));
}

PhysicsWorld::CapsuleProbe CharacterMotor::Probe(Quaternion rotation) {
    CapsuleCollider* c = capsule();
    return {c->radius, c->height, rotation, [this](const Collider& col) { return Accepts(col); }};
}

Vector3 CharacterMotor::CenterOffset(Quaternion rotation) { return rotation * capsule()->center; }

void CharacterMotor::Simulate(float dt) {
    ICharacterController* ctl = controller();
    if (!ctl || !isActiveAndEnabled() || !capsule()) return;
    // The pose is read before the first callback and written after the move. A transform set by
    // the controller in between is overwritten; it has to use the references it is given.
    Vector3 position = transform().position();
    Quaternion rotation = transform().rotation();

    ctl->BeforeCharacterUpdate(dt);
    position = Depenetrate(position, rotation);
    // Saved before the probe, because ProbeGround picks its reach by what the last update stood
    // on.
    lastGrounding_ = grounding_;
    if (ungroundTime_ > 0) {
        ungroundTime_ -= dt;
        grounding_ = {};
    } else {
        grounding_ = ProbeGround(position, rotation, true);
    }
    ctl->PostGroundingUpdate(dt);

    ctl->UpdateRotation(rotation, dt);
    rotation = rotation.Normalized();
    ctl->UpdateVelocity(velocity_, dt);
    position = Move(position, rotation, velocity_ * dt);

    transform().SetPosition(position);
    transform().SetRotation(rotation);
    // Motors simulated after this one, and the Bullet step itself, then meet the capsule where it
    // now stands.
    world_->SyncCollider(*capsule());
    ctl->AfterCharacterUpdate(dt);
}

// The distance of an overlap is its depth: 0.1 deep moves the capsule 0.105 along the normal.
// Pushing out of one collider can push into another, hence the repeats.
Vector3 CharacterMotor::Depenetrate(Vector3 position, Quaternion rotation) {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        auto overlaps = world_->CapsuleOverlaps(Probe(rotation), position + CenterOffset(rotation));
        if (overlaps.empty()) break;
        for (const RaycastHit& h : overlaps) position += h.normal * (h.distance + kSkin * 0.5f);
    }
    return position;
}

bool CharacterMotor::StableGround(const RaycastHit& hit, Vector3 position, Quaternion rotation,
                                  Vector3& surfaceNormal) {
    surfaceNormal = hit.normal;
    if (IsStableSlope(hit.normal)) return true;
    // On an edge the capsule's round bottom reports a slanted normal; what counts is the
    // surface just beyond the edge, seen by a short ray from above.
    Vector3 up = rotation * Vector3::Up();
    // The flattened direction from the capsule's axis to the contact leads across the edge. It is
    // zero for a contact straight below the axis, and then the slanted normal decides alone.
    Vector3 axisPoint = position + CenterOffset(rotation);
    Vector3 inward = ProjectOnPlane(hit.point - axisPoint, up).Normalized();
    if (inward == Vector3{}) return false;
    RaycastHit surface;
    Vector3 from = hit.point + inward * 0.02f + up * 0.05f;
    if (!world_->RaycastWith(
            from, -up, 0.1f, [this](const Collider& c) { return Accepts(c); }, surface))
        return false;
    if (!IsStableSlope(surface.normal)) return false;
    surfaceNormal = surface.normal;
    return true;
}

// With a step offset of 0.5 the probe reaches 0.51 down from stable ground, but 0.06 from the air.
// Snapping changes the caller's position and leaves the skin as a gap: ground met at 0.21 lowers
// the capsule by 0.20.
CharacterGroundingReport CharacterMotor::ProbeGround(Vector3& position, Quaternion rotation, bool snap) {
    CharacterGroundingReport report;
    Vector3 up = rotation * Vector3::Up();
    // Stood on ground is followed down steps; from the air only touching ground counts.
    float reach = (lastGrounding_.isStableOnGround ? std::max(stepOffset, kGroundProbe) : kGroundProbe) + kSkin;
    Vector3 center = position + CenterOffset(rotation);
    RaycastHit hit;
    if (!world_->SweepCapsule(Probe(rotation), center, center - up * reach, hit)) return report;
    report.foundAnyGround = true;
    report.groundCollider = hit.collider;
    report.groundPoint = hit.point;
    report.isStableOnGround = StableGround(hit, position, rotation, report.groundNormal);
    // Unstable ground is only touched; a step further down than the contact is not followed.
    if (!report.isStableOnGround && hit.distance > kGroundProbe + kSkin) return CharacterGroundingReport{};
    if (report.isStableOnGround && snap) position -= up * std::max(hit.distance - kSkin, 0.0f);
    return report;
}

// Sweeps up, forward and down. Feet at 0.01 before a step 0.3 high rise by 0.5 to 0.51, go
// forward, meet the step 0.21 below and come down 0.20, to 0.31. A low ceiling shortens the rise;
// a wall taller than the rise leaves no advance and the step fails.
bool CharacterMotor::TryStep(Vector3 position, Quaternion rotation, Vector3 horizontal, Vector3& stepped) {
    Vector3 up = rotation * Vector3::Up();
    auto probe = Probe(rotation);
    Vector3 c0 = position + CenterOffset(rotation);
    RaycastHit hit;
    float rise = stepOffset;
    if (world_->SweepCapsule(probe, c0, c0 + up * stepOffset, hit)) rise = std::max(hit.distance - kSkin, 0.0f);
    if (rise < 0.01f) return false;
    Vector3 c1 = c0 + up * rise;
    float length = horizontal.Magnitude();
    Vector3 dir = horizontal / length;
    float advance = length;
    if (world_->SweepCapsule(probe, c1, c1 + horizontal, hit)) advance = std::max(hit.distance - kSkin, 0.0f);
    if (advance < 1e-4f) return false;
    Vector3 c2 = c1 + dir * advance;
    if (!world_->SweepCapsule(probe, c2, c2 - up * (rise + kSkin), hit)) return false;
    Vector3 feet = c2 - CenterOffset(rotation);
    Vector3 normal;
    // Only what lies within the step offset of the feet is a step; the rest is a wall's top edge.
    if (Vector3::Dot(hit.point - position, up) > stepOffset + kSkin) return false;
    if (!StableGround(hit, feet, rotation, normal)) return false;
    stepped = feet - up * std::max(hit.distance - kSkin, 0.0f);
    return true;
}

// Each pass sweeps what is left, stops a skin short of the hit and bends the rest along the
// surface.
Vector3 CharacterMotor::Move(Vector3 position, Quaternion rotation, Vector3 displacement) {
    Vector3 up = rotation * Vector3::Up();
    auto probe = Probe(rotation);
    bool grounded = grounding_.isStableOnGround;
    Vector3 remaining = displacement;
    Vector3 previousNormal{};
    ICharacterController* ctl = controller();
    for (int i = 0; i < kMoveIterations && remaining.SqrMagnitude() > 1e-12f; ++i) {
        Vector3 center = position + CenterOffset(rotation);
        RaycastHit hit;
        if (!world_->SweepCapsule(probe, center, center + remaining, hit)) {
            position += remaining;
            break;
        }
        float length = remaining.Magnitude();
        Vector3 dir = remaining / length;
        float travel = std::max(hit.distance - kSkin, 0.0f);
        position += dir * travel;
        remaining = dir * (length - travel);
        if (ctl) ctl->OnMovementHit(hit.collider, hit.normal, hit.point);

        Vector3 normal = hit.normal;
        bool stable = IsStableSlope(normal);
        if (!stable && grounded) {
            Vector3 horizontal = ProjectOnPlane(remaining, up);
            Vector3 stepped;
            if (stepOffset > 0 && horizontal.SqrMagnitude() > 1e-10f &&
                TryStep(position, rotation, horizontal, stepped)) {
                position = stepped;
                // Takes out both the horizontal and the vertical part, so a climbed step uses up
                // the move.
                remaining = remaining - horizontal - up * Vector3::Dot(remaining, up);
                continue;
            }
            // A wall seen from the ground: slide along it, never up it.
            Vector3 flat = ProjectOnPlane(normal, up).Normalized();
            if (flat != Vector3{}) normal = flat;
        }
        // Landing on stable ground during the move makes the walls met after it count as seen from
        // the ground.
        if (stable && Vector3::Dot(remaining, up) < 0) grounded = true;
        remaining = ProjectOnPlane(remaining, normal);
        // In a crease between two surfaces, follow the line they share.
        if (previousNormal != Vector3{} && Vector3::Dot(remaining, previousNormal) < 0) {
            Vector3 crease = Vector3::Cross(previousNormal, normal).Normalized();
            remaining = crease * Vector3::Dot(remaining, crease);
        }
        // Uses the normal as flattened above, so a wall met while grounded adds no upward speed.
        if (Vector3::Dot(velocity_, normal) < 0) velocity_ = ProjectOnPlane(velocity_, normal);
        previousNormal = normal;
    }
    return position;
}

MOTEL_REGISTER_COMPONENT(CharacterMotor);

}  // namespace engine::physics
