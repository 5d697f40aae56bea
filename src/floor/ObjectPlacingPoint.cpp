/*
 * Registers a component that only holds a placing point handle.
 */
#include "floor/ObjectPlacingPoint.h"

#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(ObjectPlacingPoint);
