#pragma once
// One item of the store: its picture, name and price, and a lock with its unlock level while the
// player's level is below it. Tapping an unlocked tile puts one into the cart.
#include <memory>
#include <string>

#include "core/ItemData.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class StoreItemTile : public engine::Component {
public:
    // Scene values (paths inside the tile template).
    engine::Handle<engine::ui::Image> picture;
    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::ui::Text> priceText;
    engine::Handle<engine::GameObject> lockIcon;
    // The unlock level's number; its label ("LEVEL") is a fixed text beside it.
    engine::Handle<engine::ui::Text> lockLevelText;
    MOTEL_FIELDS(StoreItemTile, FIELD(picture), FIELD(nameText), FIELD(priceText), FIELD(lockIcon),
                 FIELD(lockLevelText))

    std::shared_ptr<ItemData> item;

    // Shows the item; `fallbackSprite` is the picture when the item has none of its own.
    void Show(std::shared_ptr<ItemData> shownItem, const std::string& fallbackSprite);
    // The lock again, by the player's level now.
    void Refresh();
    bool IsLocked() const;
    // The tile's button.
    void OnTileTapped();
};
