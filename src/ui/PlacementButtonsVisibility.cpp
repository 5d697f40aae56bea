/*
 * Derives the buttons' visibility afresh in each LateUpdate from the carried item, so no event has
 * to announce a change.
 */
#include "ui/PlacementButtonsVisibility.h"

#include "core/GameController.h"
#include "floor/ItemPickandPlace.h"
#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(PlacementButtonsVisibility);

void PlacementButtonsVisibility::LateUpdate() {
    engine::GameObject* shown = buttons.Get();
    if (!shown) return;
    GameController* gc = GameController::instance;
    engine::GameObject* carried = gc ? gc->currentPicketItem.Get() : nullptr;
    auto* item = carried ? carried->GetComponent<ItemPickandPlace>() : nullptr;
    const bool placing = item && item->canPlaceDynamically && item->isObjectInteracting;
    // SetActive is called only when the state differs, not every frame.
    if (shown->activeSelf() != placing) shown->SetActive(placing);
}
