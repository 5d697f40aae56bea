/*
 * Registers a component that adds no behaviour of its own.
 */
#include "core/Managers.h"

#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(Managers);
