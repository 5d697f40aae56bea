/*
 * Registers the marker component with the runtime; it has no behaviour to define.
 */
#include "ui/effects/RewardSystem.h"

#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(RewardSystem);
