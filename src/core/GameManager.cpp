#include "core/GameManager.h"

#include "core/PlayerDataManager.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

using engine::Log;

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().DontDestroyOnLoad();
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameManager::CallFireBase(const std::string& eventName) { Log::Info("Analytics event: " + eventName); }

void GameManager::EnableLoadingScreen(bool show, const std::string& message) {
    loadingScreenShown = show;
    loadingScreenMessage = message;
    if (engine::GameObject* screen = loadingScreen.Get()) screen->SetActive(show);
}

engine::Routine GameManager::LoadVehicleTruckData() {
    co_await engine::NextFrame{};
    std::shared_ptr<PurchasedVehiclesData> data = SerializationManager::LoadFile<PurchasedVehiclesData>("_MvehiclesData");
    if (!data) data = SerializationManager::Load<PurchasedVehiclesData>("_MvehiclesData");
    if (!data && PlayServicesManager::instance)
        data = PlayServicesManager::instance->FetchData<PurchasedVehiclesData>("_vehiclesData");
    bool fromOlderFile = false;
    if (!data) {
        Log::Info("why player data not assign");
        data = SerializationManager::LoadFile<PurchasedVehiclesData>("_vehiclesData");
        if (!data) data = SerializationManager::Load<PurchasedVehiclesData>("_vehiclesData");
        fromOlderFile = data != nullptr;
    }
    if (!data) {
        Log::Info("No saved data. Initializing with default truck.");
        data = std::make_shared<PurchasedVehiclesData>();
    }
    purchasVehicles = data;
    if (!fromOlderFile) currentSelectedTruck = purchasVehicles->currentSelectedTruckIndex;
    co_await engine::NextFrame{};
}

void GameManager::SaveVehicleTruckData(bool) {
    if (!isDataLoaded || !PlayServicesManager::instance) return;
    if (SerializationManager::HasFile("_MvehiclesData")) SerializationManager::DeleteFile("_MvehiclesData");
    purchasVehicles->currentSelectedTruckIndex = currentSelectedTruck;
    PlayServicesManager::instance->AddFileInGameData("_vehiclesData", purchasVehicles);
    PlayServicesManager::instance->SaveAllData(true);
}

void GameManager::SaveMainMenuData() {
    SerializationManager::Save(*purchasVehicles, "_MvehiclesData");
    if (PlayerDataManager::instance) SerializationManager::Save(*PlayerDataManager::instance->playerData, "MPlayer");
}

bool GameManager::ClearMainMenuFilesData() {
    bool existed = false;
    for (const char* name : {"_MvehiclesData", "MPlayer"}) {
        if (!SerializationManager::HasFile(name)) continue;
        SerializationManager::DeleteFile(name);
        Log::Info(std::string("Deleted ") + name);
        existed = true;
    }
    return existed;
}

engine::Routine GameManager::LoadDataForDirectStart() {
    if (isDataLoaded) co_return;
    co_await LoadVehicleTruckData();
    isDataLoaded = true;
    if (PlayerDataManager::instance && !PlayerDataManager::instance->isDataInitialized)
        PlayerDataManager::instance->LoadPlayerData();
}

MOTEL_REGISTER_COMPONENT(GameManager);
