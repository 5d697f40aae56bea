/*
 * Shows a locked label on hover at any level, and answers an interact only once the player's level
 * is high enough.
 */
#include "floor/UpcomingCollider.h"

#include "core/PlayerDataManager.h"
#include "platform/runtime/Registry.h"
#include "ui/UIController.h"

void UpcomingCollider::OnHoverItems() {
    if (UIController::instance)
        UIController::instance->DisplayHoverObjectName("Area Locked!", true, HoverInstructionType::Warning);
}

void UpcomingCollider::OnInteract() {
    PlayerDataManager* player = PlayerDataManager::instance;
    // With requiredLevel 22, level 21 gets no message and level 22 does.
    if (!player || !player->playerData || player->playerData->playerLevel < requiredLevel) return;
    if (UIController::instance) UIController::instance->DisplayInstructions("Coming Soon!");
}

MOTEL_REGISTER_COMPONENT(UpcomingCollider);
