#pragma once
#include <memory>
#include <string>

#include "core/PurchasedVehiclesData.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

// The persistent game manager: menu start-up, loading screen, catalogues, owned trucks,
// quality and the analytics relay.
class GameManager : public engine::Component {
public:
    static GameManager* instance;

    // Seconds between in-game interstitials (remote "adsTimer").
    float inGameAdsTimer = 180;
    std::shared_ptr<PurchasedVehiclesData> purchasVehicles = std::make_shared<PurchasedVehiclesData>();
    int currentSelectedTruck = -1;
    // The first-run loading of the menu start-up has run in this process.
    bool isDataLoaded = false;

    engine::Handle<engine::GameObject> loadingScreen;
    bool loadingScreenShown = false;
    std::string loadingScreenMessage;
    MOTEL_FIELDS(GameManager, FIELD(inGameAdsTimer), FIELD(loadingScreen))

    // The analytics relay every subsystem calls.
    void CallFireBase(const std::string& eventName);
    void EnableLoadingScreen(bool show, const std::string& message);

    // Owned trucks: menu copy, dictionary, older file, fresh record.
    engine::Routine LoadVehicleTruckData();
    // Saving action; also writes the dictionary to the save file by itself.
    void SaveVehicleTruckData(bool _saveOnLeaving);
    void SaveMainMenuData();
    bool ClearMainMenuFilesData();
    // A gameplay scene started without the menu (headless runs) loads what the menu would have.
    engine::Routine LoadDataForDirectStart();
    void OnSignInBtnClicked() {}

    void Awake() override;
    void OnDestroy() override;
};
