#pragma once
// Base of every collision shape on an object. A collider without a Rigidbody above it is a
// static collider that follows its transform; one under a Rigidbody moves with that body.
#include <memory>
#include <string>
#include <tuple>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine {

namespace physics {
class PhysicsWorld;
class Rigidbody;
struct ColliderState;

// What a collider asks the physics world to build; equal descriptions share nothing but
// compare equal, so the world rebuilds a shape only when its description changes.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    std::string mesh;   // asset path of a triangle mesh
    bool convex = false;
    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};
}  // namespace physics

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and stops nothing; rays and casts
    // pass through it.
    bool isTrigger = false;
    // Offset of the shape in the object's local space.
    Vector3 center{};
    // Scene value "enabled": false starts the collider disabled.
    bool enabledInScene = true;

    // The Rigidbody this collider moves with (the nearest one above it), or null.
    physics::Rigidbody* attachedRigidbody() const;
    virtual physics::ShapeDesc Describe() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The fields every collider shares, for the subclasses' field tables.
    static constexpr auto ColliderFields() {
        return std::make_tuple(Field("isTrigger", &Collider::isTrigger), Field("center", &Collider::center),
                               Field("enabled", &Collider::enabledInScene));
    }

private:
    friend class physics::PhysicsWorld;
    std::unique_ptr<physics::ColliderState> state_;
};

}  // namespace engine

// Field table of a collider subclass: the shared fields, then its own.
#define MOTEL_COLLIDER_FIELDS(Type, ...)                                                           \
    static constexpr const char* kRecordName = #Type;                                              \
    static constexpr auto Fields() {                                                               \
        using Self [[maybe_unused]] = Type;                                                        \
        return std::tuple_cat(::engine::Collider::ColliderFields(), std::make_tuple(__VA_ARGS__)); \
    }
