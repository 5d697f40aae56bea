#pragma once
// Marks an object's box as geometry for the navigation mesh: a floor, a ramp or a wall.
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Registry.h"

namespace engine::nav {

class NavMeshSource : public Component {
public:
    Vector3 center{};       // box centre in the object's local space
    Vector3 size{1, 1, 1};  // box size in local space; a height of 0 makes a flat quad
    bool walkable = true;   // false: it only blocks (walls, counters), nobody walks on it
    MOTEL_FIELDS(NavMeshSource, FIELD(center), FIELD(size), FIELD(walkable))
};

}  // namespace engine::nav
