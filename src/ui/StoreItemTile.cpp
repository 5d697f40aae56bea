/*
 * Shows one store item and passes taps on it to the cart. Show binds the item and fills the
 * widgets; Refresh only works out the lock again, which is what a change of the player's level
 * calls for. A tap asks IsLocked afresh instead of relying on the icon.
 */
#include "ui/StoreItemTile.h"

#include "core/PlayerDataManager.h"
#include "floor/BoxTutorialReports.h"
#include "platform/runtime/Registry.h"
#include "ui/StoreCart.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"
#include "ui/tutorial/GameTutorialManager.h"

void StoreItemTile::Show(std::shared_ptr<ItemData> shownItem, const std::string& fallbackSprite) {
    item = std::move(shownItem);
    // The old item is already dropped here, so a tile given null ignores taps, though its widgets
    // keep their last contents.
    if (!item) return;
    if (picture) picture->sprite = item->itemSprite.empty() ? fallbackSprite : item->itemSprite;
    // The English name is the text table's key, so the name follows the player's language.
    if (auto* localizer = nameText ? nameText->gameObject().GetComponent<LocalizeText>() : nullptr)
        localizer->UpdateText(item->itemName);
    else if (nameText)
        nameText->text = item->itemName;
    if (priceText) priceText->text = "$" + std::to_string(item->itemPrice);
    if (lockLevelText) lockLevelText->text = std::to_string(item->unlockLevel);
    Refresh();
}

bool StoreItemTile::IsLocked() const {
    PlayerDataManager* player = PlayerDataManager::instance;
    // Until the player record is there, the player counts as level 1.
    const int level = player && player->playerData ? player->playerData->playerLevel : 1;
    // The unlock level itself is enough: an item of level 3 is locked at level 2 and open at 3.
    return item && level < item->unlockLevel;
}

void StoreItemTile::Refresh() {
    if (lockIcon) lockIcon->SetActive(IsLocked());
}

void StoreItemTile::OnTileTapped() {
    if (!item) return;
    // A locked tile stops here, so the tutorial is not told of the tap either.
    if (IsLocked()) {
        if (UIController::instance) UIController::instance->DisplayInstructions("Item Locked!");
        return;
    }
    if (StoreCart::instance) StoreCart::instance->AddItem(item);
    // The tutorial's order steps name the tile they ask for.
    if (GameTutorialManager::instance)
        GameTutorialManager::instance->OnActionBtnPressed("Tile_" + BoxTutorialKey(*item));
}

MOTEL_REGISTER_COMPONENT(StoreItemTile, MOTEL_METHOD(StoreItemTile, OnTileTapped));
