// The save file as the game meets it at start-up: stream bytes -> dictionary -> each record by
// its key -> the whole dictionary written again. What the game writes, it must read back.
#include "FuzzTarget.h"

#include "core/GameData.h"
#include "core/PlayerData.h"
#include "core/PurchasedVehiclesData.h"
#include "core/save/ItemSavingProps.h"
#include "core/save/PlayServicesManager.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

template <class T>
void PutBack(const GameDataDictionary& read, GameDataDictionary& written, const char* key) {
    if (auto record = PlayServicesManager::FetchDataInDictFromString<T>(read, key))
        written.Set(key, GameDataValue::Of(record));
}

}  // namespace

MOTEL_FUZZ_TARGET(SaveFile) {
    fuzz::FreshDataDir();
    std::span<const uint8_t> bytes(data, size);
    std::optional<std::string> text = engine::nrbf::ReadStringRoot(bytes);
    const std::string salvaged = text ? *text : engine::nrbf::SalvageStringRoot(bytes);
    GameDataDictionary read = PlayServicesManager::LoadDataToDictionary(salvaged);

    GameDataDictionary written;
    PutBack<GameData>(read, written, "_gameData");
    PutBack<PlayerData>(read, written, "Player");
    PutBack<PurchasedVehiclesData>(read, written, "_vehiclesData");
    PutBack<PurchasedItemsData>(read, written, "PurchasedItems");
    PutBack<DeliveryTruckSaveableData>(read, written, "_TruckData");
    // Values under keys no record claims go back as they were read (as a damaged save's are).
    for (const auto& [key, value] : read.Entries())
        if (!written.Contains(key)) written.Set(key, value);

    const std::string json = written.ToJson();
    const std::vector<uint8_t> stream = engine::nrbf::WriteStringRoot(json);
    if (stream.empty()) return;  // too long to be read back, so it was not written
    std::optional<std::string> reread = engine::nrbf::ReadStringRoot(stream);
    MOTEL_FUZZ_CHECK(reread && *reread == json);
    MOTEL_FUZZ_CHECK(PlayServicesManager::LoadDataToDictionary(json).Keys() == written.Keys());
}
