/*
 * Hovering shows the store label, the interact button and the outline, interacting passes the
 * press to the HUD, and losing the target switches the outline off again.
 */
#include "floor/Computer.h"

#include "floor/OutlineSwitch.h"
#include "platform/runtime/Registry.h"
#include "ui/UIController.h"

void Computer::OnHoverItems() {
    if (UIController* hud = UIController::instance) {
        hud->DisplayHoverObjectName("Tap to Open Game Store!", true, HoverInstructionType::General);
        hud->OnChangeInteraction(0, true);
    }
    SwitchOutline(gameObject(), true);
}

void Computer::OnInteract() {
    if (UIController::instance) UIController::instance->OnPressPC();
}

void Computer::TurnOffOutline() { SwitchOutline(gameObject(), false); }

MOTEL_REGISTER_COMPONENT(Computer);
