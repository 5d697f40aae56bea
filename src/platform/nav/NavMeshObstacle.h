#pragma once
// A box carved out of the navigation mesh while the component is enabled (a parked truck, a
// closed door). Agents walk around it, and through its place again once it is disabled.
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Registry.h"

namespace engine::nav {

class NavMeshObstacle : public Component {
public:
    Vector3 center{};       // box centre in the object's local space
    Vector3 size{1, 1, 1};  // box size in local space
    MOTEL_FIELDS(NavMeshObstacle, FIELD(center), FIELD(size))

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::nav
