/*
 * Registers the component type; Navigation reads its fields when it builds.
 */
#include "platform/nav/NavMeshSource.h"

namespace engine::nav {

MOTEL_REGISTER_COMPONENT(NavMeshSource);

}  // namespace engine::nav
