/*
 * Enters the obstacle in the current navigation service while it is enabled; with no such service
 * both calls do nothing.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/nav/Navigation.h"

namespace engine::nav {

MOTEL_REGISTER_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::OnEnable() {
    if (Navigation* nav = Navigation::Instance()) nav->AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
    if (Navigation* nav = Navigation::Instance()) nav->RemoveObstacle(this);
}

}  // namespace engine::nav
