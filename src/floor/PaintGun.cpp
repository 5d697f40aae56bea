/*
 * Shows hover hints for the tool and hands it to the player through the inherited carry logic.
 */
#include "floor/PaintGun.h"

#include "core/GameController.h"
#include "floor/OutlineSwitch.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "ui/UIController.h"

void PaintGun::OnHoverItems() {
    if (UIController* hud = UIController::instance) {
        hud->DisplayHoverObjectName(gameObject().name, true, HoverInstructionType::Unknown);
        hud->OnChangeInteraction(0, true);
    }
    SwitchOutline(gameObject(), true);
}

void PaintGun::OnInteract() {
    engine::Log::Info(gameObject().name + " Interacted");
    SetObjectToCam();
    // SetObjectToCam does not note what is carried, so it is done here; LaunchThrow clears it
    // again.
    if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(&gameObject());
}

void PaintGun::TurnOffOutline() { SwitchOutline(gameObject(), false); }

MOTEL_REGISTER_COMPONENT(PaintGun);
