#pragma once
// A body moved by the physics world. Its colliders are the solid ones on its object and on the
// children below it (down to the next Rigidbody). Fields may be changed at any time from code;
// the world applies them at the next physics step, and writes the body's pose and velocities
// back after it.
#include <memory>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::physics {

class PhysicsWorld;
struct RigidbodyState;

enum class ForceMode {
    Force,           // newtons, over one fixed step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
    Acceleration,    // metres per second squared, over one fixed step, whatever the mass
};

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;
    // Kinematic bodies move only by MovePosition/MoveRotation or their transform.
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;
    int constraints = 0;  // RigidbodyConstraints bits
    Vector3 velocity{};
    Vector3 angularVelocity{};  // radians per second
    MOTEL_FIELDS(Rigidbody, FIELD(mass), FIELD(isKinematic), FIELD(useGravity), FIELD(drag), FIELD(angularDrag),
                 FIELD(constraints), FIELD(velocity), FIELD(angularVelocity))

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there during the next step, pushing what is in the way.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // A body (kinematic ones too) sleeps once it has been at rest a while; moving it, or
    // something touching it, wakes it.
    bool IsSleeping() const;
    void WakeUp();

    Vector3 position() const;
    Quaternion rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<RigidbodyState> state_;
};

}  // namespace engine::physics
