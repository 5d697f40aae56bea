/*
 * Hovering offers the counter whatever the player holds; the check for empty hands comes only on
 * interacting, which then passes control to the player controller.
 */
#include "floor/CounterInteractable.h"

#include "core/GameController.h"
#include "core/Hud.h"
#include "floor/OutlineSwitch.h"
#include "floor/controls/PlayerController.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

void CounterInteractable::OnHoverItems() {
    Hud::Get().DisplayHoverObjectName("Tap To Serve Customers!", true, HoverInstructionType::General);
    Hud::Get().OnChangeInteraction(0, true);
    SwitchOutline(gameObject(), true);
}

void CounterInteractable::OnInteract() {
    GameController* gc = GameController::instance;
    // A carried item and a held tool are tracked separately, so both must be empty before the
    // player is locked at the counter.
    const bool handsFull = gc && (gc->currentPicketItem || gc->currentPickedTool);
    if (handsFull) {
        Hud::Get().DisplayInstructions("Drop Item");
        return;
    }
    if (!PlayerController::instance) {
        engine::Log::Warning("The counter has no player to take to its view");
        return;
    }
    PlayerController::instance->LockAtCounter();
}

void CounterInteractable::TurnOffOutline() { SwitchOutline(gameObject(), false); }

MOTEL_REGISTER_COMPONENT(CounterInteractable);
