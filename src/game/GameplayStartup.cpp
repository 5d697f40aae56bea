#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/EnvironmentManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GameObjectiveManager.h"
#include "core/GamePlaySound.h"
#include "core/PlayerDataManager.h"
#include "core/save/LoadedRange.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "floor/ItemsSavingManager.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "game/GamePurchaseHost.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "services/ads/AdsMediationManager.h"
#include "services/purchases/StoreManager.h"
#include "ui/GameObjectiveUIManager.h"
#include "ui/NotificationManager.h"
#include "ui/NotificationUIManager.h"
#include "ui/UIController.h"
#include "ui/panels/IAPUiManager.h"
#include "ui/tutorial/GameTutorialManager.h"
#include "vehicles/FuelStationManger.h"
#include "vehicles/MiniCameraFollower.h"
#include "vehicles/PlayerVehicleSpawner.h"
#include "vehicles/VehicleController.h"
#include "vehicles/city/Cities.h"
#include "vehicles/city/RegionManager.h"
#include "vehicles/jobs/CancelledJobNotice.h"
#include "vehicles/jobs/JobsManager.h"

// The gameplay conductor's start-up and per-frame work: they call into every floor, so they live
// here, above them all; the business record and the save pass stay with the class in core.

using engine::Log;

namespace {

// A loaded business record brought into the range the game itself keeps.
void KeepInValidRange(GameData& data, float dayLengthSeconds) {
    constexpr std::string_view kRecord = "_gameData";
    KeepInRange(data.currentDay, 1, std::numeric_limits<int>::max(), kRecord, "currentDay");
    // A time far outside the day would freeze the clock: adding a frame no longer changes it.
    KeepInRange(data.currentTime, 0.0f, std::max(0.0f, dayLengthSeconds), kRecord, "currentTime");
    KeepInRange(data.tutorialBuild, 0, std::numeric_limits<int>::max(), kRecord, "tutorialBuild");
    KeepInRange(data.motelCustomerServed, 0, std::numeric_limits<int>::max(), kRecord, "motelCustomerServed");
    KeepShort(data.motelName, GameController::kMaxMotelNameLength, kRecord, "motelName");
}

}  // namespace

namespace {
void Fire(const std::string& event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}
void LoadingScreen(bool show, const std::string& message) {
    if (GameManager::instance) GameManager::instance->EnableLoadingScreen(show, message);
}
}  // namespace

void GameController::Start() {
    if (instance != this) return;
    if (auto* p = parentOFPickedObj.Get()) p->SetActive(true);
    engine::Time::SetTimeScale(1);
    StartRoutine(InitilizeGame());
    canPickItem = true;
}

engine::Routine GameController::InitilizeGame() {
    // A gameplay scene started on its own (no menu before it) loads what the menu would have.
    if (GameManager::instance) co_await GameManager::instance->LoadDataForDirectStart();

    if (GamePlaySound::instance) GamePlaySound::instance->OnChangeMusicGamePlay();
    changeGameStatus.Add([this](bool started) { UpdateGameStatus(started); });
    savingActions.clear();
    AddSavingAction([this](bool leaving) { SaveGameData(leaving); });
    AddSavingAction([](bool leaving) {
        if (PlayerDataManager::instance) PlayerDataManager::instance->SavePlayerData(leaving);
    });
    AddSavingAction([](bool leaving) {
        if (GameManager::instance) GameManager::instance->PutVehicleTruckData();
    });
    AddSavingAction([this](bool leaving) { SaveDeviceID(leaving); });
    Fire("ScnLoaded");
    LoadingScreen(true, "Loading Game Data");
    co_await engine::NextFrame{};

    co_await engine::WaitSeconds{0.5f};

    std::shared_ptr<GameData> loaded;
    if (PlayServicesManager::instance) loaded = PlayServicesManager::instance->FetchData<GameData>("_gameData");
    if (loaded) {
        Log::Info("Game Data Found Also");
    } else {
        loaded = SerializationManager::LoadFile<GameData>("_gameData");
    }
    gameData = loaded ? loaded : std::make_shared<GameData>();
    ApplyPendingSellMachine(*gameData);
    KeepInValidRange(*gameData, dayCycleMinutes * 60.0f);
    int city = PlayerDataManager::instance ? PlayerDataManager::instance->playerData->currentCitySelectedId : 0;
    // A new game started straight in this scene skipped the menu, which puts a new player in Frankfurt.
    if (city == static_cast<int>(Cities::None)) city = static_cast<int>(Cities::Frankfurt);
    if (RegionManager::instance) RegionManager::instance->SpawnRegion(city);
    co_await engine::NextFrame{};

    LoadingScreen(true, "Setting Spawning Truck");
    if (PlayerVehicleSpawner::instance) co_await PlayerVehicleSpawner::instance->SpawnVehicle();

    if (VehicleController::instance) co_await VehicleController::instance->InitializeData();

    LoadingScreen(true, "Setting Up Game");
    co_await engine::NextFrame{};

    // A run started straight in this scene has not met the menu, which starts the store.
    InstallGamePurchaseHost();
    if (StoreManager::instance) StoreManager::instance->InitializeStore();
    if (IAPUiManager::instance) IAPUiManager::instance->InitializeIAPPanel();
    co_await engine::NextFrame{};

    if (FuelStationManger::instance) co_await FuelStationManger::instance->InitializedFuelStationdata();
    // A game started straight in this scene has not been through the menu's catalogue load.
    if (JobsManager* jobs = JobsManager::instance) {
        if (jobs->jobsList.empty()) co_await jobs->InitializedJobsData();
        if (JobsManager::instance) co_await JobsManager::instance->LoadCompletedJobsData();
    }
    // The placed items and the delivery queue have loaders of their own; they run here so that
    // their saving actions exist before the first save pass of this run.
    if (ItemsSavingManager::instance) co_await ItemsSavingManager::instance->LoadAndSpawnItems();
    if (DeliveryTruckManager::instance) {
        DeliveryTruckManager::instance->InitializeDeliveryTruckManager();
        while (DeliveryTruckManager::instance && !DeliveryTruckManager::instance->isDataInitialized)
            co_await engine::NextFrame{};
    }
    // The tutorial's progress needs the business and player records and the delivery queue.
    if (GameTutorialManager::instance) co_await GameTutorialManager::instance->InitializeTutorial();
    // The notification counts and the objectives register their saving actions here, before this
    // start-up's own save below, so that their records are never left out of the file.
    if (NotificationManager::instance) co_await NotificationManager::instance->InitializeNotification();
    if (NotificationUIManager::instance) co_await NotificationUIManager::instance->InitializeUI();
    if (GameObjectiveManager::instance) {
        co_await GameObjectiveManager::instance->InitializeData();
        if (GameObjectiveUIManager::instance) co_await GameObjectiveUIManager::instance->InitializeUI();
        if (GameObjectiveManager::instance) GameObjectiveManager::instance->SetNewObjective();
    }

    co_await engine::NextFrame{};

    int quality = PlayerDataManager::instance ? PlayerDataManager::instance->playerData->selectedQualitySettings : 0;
    UpdateGameQualitySettings(quality);
    // The loading view's camera goes once the scene is up.
    for (auto* cam : engine::Runtime::Current().FindObjectsOfType<engine::Camera>())
        if (cam->gameObject().CompareTag("MainCamera") && cam->transform().parent())
            cam->transform().parent()->gameObject().SetActive(false);
    if (EnvironmentManager::instance) EnvironmentManager::instance->StartEnvironmentCycle();
    co_await engine::NextFrame{};

    Fire("DataLoaded");
    LoadingScreen(true, "Finalizing Data");
    if (UIController::instance) co_await UIController::instance->InitializeUIController();

    co_await engine::NextFrame{};

    // A run that ended at the wheel away from the motel goes on where the truck stands (its city
    // was loaded for it): at the wheel, not on foot at the motel with the truck a city away.
    if (VehicleController* vehicles = VehicleController::instance;
        vehicles && vehicles->isDataInitialized && vehicles->motelParking && !vehicles->TruckIsByTheMotel() &&
        UIController::instance)
        UIController::instance->TakeTheWheel();

    ShowSellToolButton(gameData->sellmachinePurchased);
    isDataInitialized = true;
    if (!queuedSaves.empty()) QueueSave(nullptr);
    changeGameStatus(true);
    if (GameTutorialManager::instance) GameTutorialManager::instance->CheckToDisplayTutorial();
    LoadingScreen(false, "");
    // The damaged save is the weightier news: a cancelled job does not push it off the banner.
    bool toldOfDamage = TellOfADamagedSave();
    if (CancelledJobNotice::Take() && !toldOfDamage && UIController::instance)
        UIController::instance->DisplayInstructions(CancelledJobNotice::kMessage);
    if (GameManager::instance && GameManager::instance->ClearMainMenuFilesData()) SaveData(true);
    Fire("CntrlGvn");
}

bool GameController::TellOfADamagedSave() {
    PlayServicesManager* store = PlayServicesManager::instance;
    if (!store || !store->saveDamaged) return false;
    store->saveDamaged = false;  // told once
    if (!UIController::instance) return false;
    UIController::instance->DisplayInstructions(store->damagedSaveKeptRecords > 0 ? kDamagedSaveKeptMessage
                                                                                  : kDamagedSaveLostMessage);
    return true;
}

void GameController::UpdateCash() {
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(1000);
    if (UIController::instance) UIController::instance->UpdateCurrency(1000);
}

void GameController::UpdateGameTime() {
    AdvanceGameClock(*gameData, engine::Time::deltaTime(), dayCycleMinutes * 60.0f);
    if (UIController::instance) UIController::instance->UpdateGameTime(gameData->currentTime, gameData->currentDay);
}

engine::Routine GameController::SaveDataRoutine() {
    if (UIController::instance) {
        UIController::instance->EnableSavingProgressNotification(true);
        UIController::instance->UpdateSavingProgressText("Saving Progress!", SavingMsgType::InProgress);
    }
    auto actions = savingActions;
    for (size_t i = 0; i < actions.size(); ++i) {
        actions[i](false);
        if ((i + 1) % 5 == 0) co_await engine::NextFrame{};
    }
    co_await engine::WaitRealSeconds{0.5f};
}

void GameController::Update() {
    if (!gameStarted) return;
    UpdateAdsTimer();
    UpdateFIrebaseQuarter();
    UpdateAutoSavingTimer();
}

void GameController::UpdateAdsTimer() {
    float total = GameManager::instance ? GameManager::instance->inGameAdsTimer : 180.0f;
    int remaining = static_cast<int>(std::ceil(total - adsTimer));
    UIController* ui = UIController::instance;
    if (remaining > 5) {
        adsTimer += engine::Time::deltaTime();
        if (ui) ui->UpdateAdsTimer(-1);
        return;
    }
    AdsMediationManager* ads = AdsMediationManager::instance;
    if (ads && ads->CanShowInterstitial()) {
        adsTimer += engine::Time::deltaTime();
        if (ui) ui->UpdateAdsTimer(remaining);
        if (remaining <= 0) {
            adsTimer = 0;
            ads->ShowInterstitial();
            if (VehicleController::instance) VehicleController::instance->StopVehicle();
        }
    } else if (ui) {
        ui->UpdateAdsTimer(-1);
    }
}

void GameController::UpdateFIrebaseQuarter() {
    firebaseTimer += engine::Time::deltaTime();
    if (firebaseTimer >= 240) {
        firebaseTimer = 0;
        ++firebaseQuarter;
        Fire("Q_" + std::to_string(firebaseQuarter));
    }
}

void GameController::UpdateAutoSavingTimer() {
    if ((JobsManager::instance && JobsManager::instance->isJobStarted) || isSavingData) return;
    autoSaveTimer += engine::Time::deltaTime();
    if (autoSaveTimer >= autoSaveTimeInterval) {
        autoSaveTimer = 0;
        SaveData(false);
    }
}

MOTEL_REGISTER_COMPONENT(GameController, MOTEL_METHOD(GameController, UpdateCash),
                         MOTEL_METHOD(GameController, ResetAdsTimer), MOTEL_METHOD(GameController, UpdateGameTime),
                         MOTEL_METHOD(GameController, SaveDataRoutine), MOTEL_METHOD(GameController, SaveData));
