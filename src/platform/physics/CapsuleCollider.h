#pragma once
// A capsule along one local axis; height is the full length, both caps included.
#include "platform/physics/Collider.h"

namespace engine::physics {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
    MOTEL_COLLIDER_FIELDS(CapsuleCollider, FIELD(radius), FIELD(height), FIELD(direction))

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Capsule;
        d.radius = radius;
        d.height = height;
        d.direction = direction;
        return d;
    }
};

}  // namespace engine::physics
