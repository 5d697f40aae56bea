/*
 * Hovering shows the prompt, the interact button and the outline, while interacting hands over to
 * the HUD, so the computer keeps no state itself.
 */
#include "floor/Computer.h"

#include "core/Hud.h"
#include "floor/OutlineSwitch.h"
#include "platform/runtime/Registry.h"

void Computer::OnHoverItems() {
    Hud::Get().DisplayHoverObjectName("Tap to Open Game Store!", true, HoverInstructionType::General);
    Hud::Get().OnChangeInteraction(0, true);
    SwitchOutline(gameObject(), true);
}

void Computer::OnInteract() { Hud::Get().OnPressPC(); }

void Computer::TurnOffOutline() { SwitchOutline(gameObject(), false); }

MOTEL_REGISTER_COMPONENT(Computer);
