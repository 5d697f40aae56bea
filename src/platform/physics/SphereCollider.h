#pragma once
// A sphere; its radius grows with the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace engine::physics {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    MOTEL_COLLIDER_FIELDS(SphereCollider, FIELD(radius))

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Sphere;
        d.radius = radius;
        return d;
    }
};

}  // namespace engine::physics
