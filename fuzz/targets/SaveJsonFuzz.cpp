// The save file's JSON text alone: the members read whole are kept, and what is written back
// reads as the same members in the same order.
#include "FuzzTarget.h"

#include "core/PlayerData.h"
#include "core/save/PlayServicesManager.h"

MOTEL_FUZZ_TARGET(SaveJson) {
    fuzz::FreshDataDir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameDataDictionary read = PlayServicesManager::LoadDataToDictionary(text);
    const std::string written = read.ToJson();
    GameDataDictionary again = PlayServicesManager::LoadDataToDictionary(written);
    MOTEL_FUZZ_CHECK(again.Keys() == read.Keys());
    MOTEL_FUZZ_CHECK(again.ToJson() == written);
    // The arbitration reads the player record the same way.
    PlayServicesManager::FetchDataInDictFromString<PlayerData>(read, "Player");
}
