#pragma once
// A triangle mesh from a JSON asset: {"vertices": [[x,y,z], ...], "triangles": [i, j, k, ...]}.
// Under a moving Rigidbody, or with convex set, its convex hull is used. A mesh that cannot be
// read falls back to a box of `size`, with a warning.
#include "platform/physics/Collider.h"

namespace engine::physics {

class MeshCollider : public Collider {
public:
    std::string mesh;  // asset path, relative to the assets root
    bool convex = false;
    Vector3 size{1, 1, 1};
    MOTEL_COLLIDER_FIELDS(MeshCollider, FIELD(mesh), FIELD(convex), FIELD(size))

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Mesh;
        d.size = size;
        d.mesh = mesh;
        d.convex = convex;
        return d;
    }
};

}  // namespace engine::physics
