#pragma once
// An axis-aligned box in the object's local space.
#include "platform/physics/Collider.h"

namespace engine::physics {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    MOTEL_COLLIDER_FIELDS(BoxCollider, FIELD(size))

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.size = size;
        return d;
    }
};

}  // namespace engine::physics
