/*
 * Hovering shows the locked warning at every level, while interacting stays silent without player
 * data or below requiredLevel: with the default 22, level 21 gets nothing and level 22 gets the
 * message.
 */
#include "floor/UpcomingCollider.h"

#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Registry.h"

void UpcomingCollider::OnHoverItems() {
    Hud::Get().DisplayHoverObjectName("Area Locked!", true, HoverInstructionType::Warning);
}

void UpcomingCollider::OnInteract() {
    PlayerDataManager* player = PlayerDataManager::instance;
    if (!player || !player->playerData || player->playerData->playerLevel < requiredLevel) return;
    Hud::Get().DisplayInstructions("Coming Soon!");
}

MOTEL_REGISTER_COMPONENT(UpcomingCollider);
