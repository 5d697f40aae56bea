/*
 * Registers the minimap camera's component, whose class holds two settings.
 */
#include "vehicles/MiniCameraFollower.h"

#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(MiniCameraFollower);
