/*
 * Registers the trailer's component, which carries field values and no behaviour.
 */
#include "vehicles/CargoTrailer.h"

#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(CargoTrailer);
