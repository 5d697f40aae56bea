#pragma once
// The save file's list of items, for tests that prepare a data dir for a play script and read
// what the game saved after it: written as the game's only record, and read back from the
// game's last save. Both work on the data dir App::SetPersistentDataPath names.
#include <memory>
#include <optional>

#include "core/save/ItemSavingProps.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/json/JsonReader.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/Files.h"

inline bool WriteSavedItems(const PurchasedItemsData& items) {
    GameDataDictionary save;
    save.Set("PurchasedItems", GameDataValue::Of(std::make_shared<PurchasedItemsData>(items)));
    return SerializationManager::Save(save.ToJson(), "AllGameData");
}

inline std::optional<PurchasedItemsData> ReadSavedItems() {
    auto bytes = engine::files::ReadAll(SerializationManager::FilePath("AllGameData"));
    if (!bytes) return std::nullopt;
    GameDataDictionary saved =
        PlayServicesManager::LoadDataToDictionary(engine::nrbf::ReadStringRoot(*bytes).value_or(""));
    const GameDataValue* value = saved.Find("PurchasedItems");
    PurchasedItemsData list;
    if (!value || !engine::json::Read(value->node(), list)) return std::nullopt;
    return list;
}
