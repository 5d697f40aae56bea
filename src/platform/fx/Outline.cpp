/*
 * Switches the component off at Awake when its scene value says so.
 */
#include "platform/fx/Outline.h"

#include "platform/runtime/Registry.h"

namespace engine::fx {

void Outline::Awake() {
    if (!enabledInScene) SetEnabled(false);
}

MOTEL_REGISTER_COMPONENT(Outline);

}  // namespace engine::fx
