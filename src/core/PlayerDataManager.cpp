#include "core/PlayerDataManager.h"

#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

PlayerDataManager* PlayerDataManager::instance = nullptr;

void PlayerDataManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().DontDestroyOnLoad();
}

void PlayerDataManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PlayerDataManager::LoadPlayerData() {
    std::shared_ptr<PlayerData> data = SerializationManager::LoadFile<PlayerData>("MPlayer");
    if (!data) data = SerializationManager::Load<PlayerData>("MPlayer");
    if (!data && PlayServicesManager::instance) data = PlayServicesManager::instance->FetchData<PlayerData>("Player");
    if (!data) {
        engine::Log::Info("why player data not assign");
        data = SerializationManager::LoadFile<PlayerData>("Player");
        if (!data) data = SerializationManager::Load<PlayerData>("Player");
    }
    playerData = data ? data : std::make_shared<PlayerData>();
    isDataInitialized = true;
}

void PlayerDataManager::SavePlayerData(bool) {
    if (!isDataInitialized || !PlayServicesManager::instance) return;
    PlayServicesManager::instance->AddFileInGameData("Player", playerData);
}

void PlayerDataManager::UpdateCash(int _val) {
    playerData->playerCash = std::max(0, playerData->playerCash + _val);
}

MOTEL_REGISTER_COMPONENT(PlayerDataManager);
