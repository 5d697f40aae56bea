/*
 * Awake copies the brake button's authored position, so a layout hook called from Update can still
 * find that place after moving the button; a missing kit, hook or button is passed over quietly.
 */
#include "platform/vehicle/OnScreenDrivingControls.h"

#include "platform/runtime/Registry.h"
#include "platform/ui/RectTransform.h"

namespace engine::vehicle {

void OnScreenDrivingControls::Awake() {
    if (GameObject* brake = brakeButton.Get())
        if (auto* rect = brake->GetComponent<ui::RectTransform>()) brakeButtonPosition = rect->anchoredPosition;
}

void OnScreenDrivingControls::Update() {
    VehicleKit* kit = VehicleKit::instance;
    if (!kit || !kit->controls.mobileController || !applyLayout) return;
    applyLayout(kit->controls.layout);
}

MOTEL_REGISTER_COMPONENT(OnScreenDrivingControls);

}  // namespace engine::vehicle
