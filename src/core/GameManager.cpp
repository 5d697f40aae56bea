/*
 * Runs the one surviving game manager, which loads the item and vehicle catalogues, restores the
 * owned trucks and applies the sound, music and graphics choices. The vehicle catalogue has to be
 * loaded before the owned trucks, because the saved selection is checked against it and would
 * otherwise be dropped. Truck changes go to `purchasVehicles` in memory first. From there they
 * reach either the menu files, while no GameController exists, or the PlayServicesManager
 * dictionary during gameplay. The loading routines spread their work over frames, so other code
 * can run between their steps and see a catalogue that is still filling.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/CoreHost.h"
#include "core/GameController.h"
#include "core/GamePlaySound.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/RestoreDataManager.h"
#include "core/save/SerializationManager.h"
#include "platform/device/DeviceProfile.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "services/ServicesHost.h"
#include "services/ads/AdsMediationManager.h"
#include "services/purchases/StoreManager.h"

using engine::Log;

GameManager* GameManager::instance = nullptr;

namespace {

// Levels run from 1 to this value and drop-down entries from 0 to one less. A stored level of 0 or
// below means that none has been chosen yet.
constexpr int kQualityLevels = 3;

// A switch stored as an int preference: 1 is on, anything else (a damaged value) is off.
int SwitchFromPrefs(const char* key) { return engine::Prefs::GetInt(key, 1) == 1 ? 1 : 0; }

// Entry i of a two-entry look list (off/on, normal/selected), or the fallback when the scene
// authored fewer entries.
template <class T>
T LookAt(const std::vector<T>& list, int i, T fallback = {}) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : fallback;
}

// A fixed text shown in the player's language, by the floor that knows the languages.
void ShowLocalized(engine::ui::Text* text, const std::string& source) {
    if (text) ServicesHost::Get().ShowLocalizedText(*text, source);
}

// Null while there is no PlayerDataManager or it holds no record yet, so callers have to test the
// result.
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

}  // namespace

// ---------------- lifecycle ----------------

void GameManager::Awake() {
    // A duplicate stops here, so it does not touch the loading screen.
    if (!RegisterSingleInstance(this, instance, true)) return;
    EnableLoadingScreen(false, "");
    // The vehicle kit's on-screen driving controls are switched on here once the kit exists.
}

void GameManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void GameManager::Start() {
    // A duplicate may still get this call, and it must not push its own values into the shared
    // SoundController.
    if (instance != this) return;
    if (versionText) versionText->text = "v " + engine::App::Version();
    Show(SettingPanel, false);
    // A key that was never saved reads as 1, so both switches start on; a stored 7 would give 0.
    // The result is also the index into the two-entry sprite lists below.
    soundCounter = SwitchFromPrefs("Sound");
    musicCounter = SwitchFromPrefs("Music");
    if (soundBtn) soundBtn->sprite = LookAt(soundBtnSprites, soundCounter);
    if (musicBtn) musicBtn->sprite = LookAt(musicBtnSprites, musicCounter);
    if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(engine::Prefs::GetFloat("Sensitivity", 8));
    if (SoundController* sound = SoundController::instance) {
        // The counters were only just read from the preferences, so the sound side has to be told
        // the starting state as well as later changes.
        sound->OnMusicChanged(musicCounter);
        sound->OnSoundChanged(soundCounter);
    }
}

void GameManager::OnApplicationPause(bool paused) {
    // In the menu the durable copies are the menu files: write them before the app may be
    // killed in the background, so that changes made in the menu are not lost.
    if (!paused || instance != this || GameController::instance) return;
    // Before loading, `purchasVehicles` is still the empty default record, and writing it would
    // replace the good menu copy. The player record is dereferenced by the save, hence the wait
    // for its initialization.
    if (isDataLoaded && PlayerDataManager::instance && PlayerDataManager::instance->isDataInitialized)
        SaveMainMenuData();
}

// ---------------- analytics relay ----------------

void GameManager::CallFireBase(const std::string& eventName, const std::string&, int) {
    if (FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent(eventName);
}

void GameManager::CallFireBase(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    if (FirebaseManager::instance) FirebaseManager::instance->CallAdImpressionEvent(eventName, parameters);
}

// ---------------- loading screen ----------------

void GameManager::EnableLoadingScreen(bool _enable, const std::string& _msg) {
    engine::ui::Image* background =
        loadingPanel ? loadingPanel->GetComponentInChildren<engine::ui::Image>(true) : nullptr;
    // A new picture is drawn on each call, also when the screen is being hidden. An empty list
    // leaves the present sprite in place.
    if (background && !loadingImages.empty())
        background->sprite = loadingImages[engine::Random::Range(0, static_cast<int>(loadingImages.size()))];
    ShowLocalized(loadingIns.Get(), _msg);
    // The flag records what was asked for, even in a scene without a loading panel.
    loadingScreenShown = _enable;
    Show(loadingPanel, _enable);
}

// ---------------- menu start-up ----------------

engine::Routine GameManager::LoadItemCatalogue() {
    for (int c = 0; c < kCategoryCount; ++c) {
        auto category = static_cast<CategoryName>(c);
        // Each category is awaited before the next begins, so they load strictly one after
        // another. The folder is the catalogue folder, a slash and the category's name.
        co_await LoadItems(category, itemCatalogueFolder + "/" + CategoryNameText(category));
    }
}

// ---------------- quality ----------------

void GameManager::DecideQualitySettings() {
    engine::DeviceProfile device = engine::Device::Profile();
    bool high = device.systemMemorySize >= 2000 && IsGraphicsCapable();
    // Graphics capability decides first, then memory: a capable device with 3000 gets level 2 and
    // one with 4000 gets level 3, while an incapable one stays at 1 even with 8000.
    deviceQltyIndex = !high ? 1 : device.systemMemorySize < 4000 ? 2 : 3;
}

bool GameManager::IsGraphicsCapable() const {
    engine::DeviceProfile device = engine::Device::Profile();
    return device.graphicsDeviceType != engine::GraphicsDeviceType::OpenGLES2 && device.graphicsMemorySize > 512;
}

void GameManager::ApplyQualityChoice() {
    PlayerData* p = Player();
    if (!p) return;
    // Detection runs even when a level is already stored, because UpdateQualitySettings later caps
    // the player's choice by `deviceQltyIndex`.
    DecideQualitySettings();
    if (p->selectedQualitySettings > kQualityLevels) {
        Log::Warning("Stored quality " + std::to_string(p->selectedQualitySettings) +
                     " is not a level; choosing again");
        // Zero sends a damaged value through the first-run branch below. A stored 7 on a device of
        // level 2 becomes 0, then 2, and the drop-down shows entry 1.
        p->selectedQualitySettings = 0;
    }
    if (p->selectedQualitySettings <= 0) {
        p->selectedQualitySettings = deviceQltyIndex;
        CallFireBase("AutoQlty_" + std::to_string(deviceQltyIndex));
    }
    SetGameQuality(p->selectedQualitySettings);
    // The control is set without notifying, so showing the stored level is not taken for a new
    // choice by the player.
    if (avlQualityStngs) avlQualityStngs->SetValueWithoutNotify(p->selectedQualitySettings - 1);
}

void GameManager::UpdateQualitySettings(int _val) {
    PlayerData* p = Player();
    if (!p) return;
    if (_val < 0 || _val >= kQualityLevels) {
        Log::Warning("Quality entry " + std::to_string(_val) + " is not in the list; ignored");
        return;
    }
    int level;
    // A level counted from 1 is compared with an entry counted from 0, so the player may go one
    // level above the detected one. On a device of level 1, entry 1 passes and gives level 2,
    // while entry 2 is pulled back to entry 1, again level 2. Devices of level 2 or 3 are never
    // capped, as the highest entry is 2.
    if (deviceQltyIndex < _val) {
        // A low device is offered at most medium.
        if (avlQualityStngs) {
            avlQualityStngs->SetValueWithoutNotify(deviceQltyIndex);
            avlQualityStngs->RefreshShownValue();
        }
        // The capped level is already in force, so nothing is applied again and no event is sent.
        if (p->selectedQualitySettings == deviceQltyIndex + 1) return;
        level = deviceQltyIndex + 1;
    } else {
        level = _val + 1;
    }
    p->selectedQualitySettings = level;
    SetGameQuality(level);
    CallFireBase("PlyrQlty_" + std::to_string(level));
}

// Takes a level from 1 to 3, not a drop-down entry, and leaves the player record alone: callers
// store the level themselves. A running gameplay scene is told as well, so the change shows
// without a reload.
void GameManager::SetGameQuality(int _val) {
    engine::QualitySettings::SetQualityLevel(_val);
    Log::Info("Low quality settings applied.");
    if (GameController::instance) GameController::instance->UpdateGameQualitySettings(_val);
}

void GameManager::OnChangeQualityFromInitialPanel(int _val) {
    UpdateQualitySettings(_val);
    if (avlQualityStngs) avlQualityStngs->SetValueWithoutNotify(_val);
}

// ---------------- language ----------------

// ---------------- settings panel ----------------

// ---------------- remote configuration, links, sign-in ----------------

void GameManager::UpdateCustomNotification(const std::string& _msg) {
    // An empty message hides the bar and leaves the old text in it.
    if (!_msg.empty()) ShowLocalized(notificationMsgText.Get(), _msg);
    Show(notificationMsgBar, !_msg.empty());
}

void GameManager::OnDiscordLinkPressed(const std::string& _url) {
    if (!_url.empty()) engine::App::OpenURL(_url);
}

void GameManager::OnAuthComplete() {
    Log::Info("Authentication procedure complete");
    isAuthComplete = true;
}

void GameManager::OnServicesDataLoaded() {
    Log::Info("Services Data Loaded complete");
    isServiceDataLoad = true;
    CallFireBase("DataDecided");
}

engine::Routine GameManager::LoadMenu(int) {
    co_await engine::WaitSeconds{0.2f};
    // Scene 0 is the menu. The routine's argument has no influence on the load.
    engine::Runtime::Current().LoadScene(0);
}

// ---------------- item catalogue ----------------

std::shared_ptr<ItemData> GameManager::GetItem(CategoryName _itemName, int _subCatId, int _itemId) const {
    // Uses find because indexing the map would insert an empty category, which LoadItems would
    // then take for one already loaded.
    auto category = itemCategories.find(_itemName);
    return category == itemCategories.end() ? nullptr : category->second.GetItem(_subCatId, _itemId);
}

int GameManager::GetCategoryUIDataIndex(CategoryName category) const {
    for (size_t i = 0; i < categoriesUIData.size(); ++i)
        if (categoriesUIData[i].catName == category) return static_cast<int>(i);
    // A category without a layout entry gives 0, the same answer as a match on the first entry.
    return 0;
}

// Builds the category in a local object and publishes it only at the end, so GetItem never sees a
// half-filled one. The path is taken by value because the routine needs it after it has been
// suspended. An empty folder still leaves an entry and is not read again.
engine::Routine GameManager::LoadItems(CategoryName _categoryName, std::string _categoryPath) {
    if (itemCategories.contains(_categoryName)) co_return;
    ItemCategories category;
    int loaded = 0;
    for (const auto& item : engine::resources::LoadAll<ItemData>(_categoryPath)) {
        // The mismatch is only reported: the item is still filed under the category being loaded,
        // not under the one it names.
        if (item->mainCatID != _categoryName)
            Log::Warning("Item " + item->itemName + " in '" + _categoryPath + "' names another category");
        ItemSubCategories& sub = category.subCategories[item->subCatID];
        sub.subCatId = item->subCatID;
        Log::Info("_subCategoryID: " + std::to_string(item->subCatID) + "..... _itemName: " + item->itemName);
        sub.items.push_back(item);
        // Gives up the frame after every third item, so seven items take two pauses.
        if (++loaded % 3 == 0) co_await engine::NextFrame{};
    }
    itemCategories.emplace(_categoryName, std::move(category));
}

// ---------------- vehicle catalogue and owned trucks ----------------

engine::Routine GameManager::LoadVehicleData(std::string categoryPath) {
    // The list and the index are cleared together so that they describe the same load. Until the
    // routine ends, lookups find only the vehicles read so far.
    allVehicles.clear();
    vehicleDataByIndex.clear();
    int loaded = 0;
    for (const auto& vehicle : engine::resources::LoadAll<VehicleData>(categoryPath)) {
        allVehicles.push_back(vehicle);
        // If two vehicles share an index, the later one wins here, while both stay in
        // `allVehicles`.
        vehicleDataByIndex[vehicle->vehicleIndex] = vehicle;
        if (++loaded % 3 == 0) co_await engine::NextFrame{};
    }
    Log::Info("Loaded " + std::to_string(allVehicles.size()) + " vehicles from '" + categoryPath + "'");
}

std::shared_ptr<VehicleData> GameManager::GetVehicle(int vehicleIndex) const {
    auto it = vehicleDataByIndex.find(vehicleIndex);
    return it == vehicleDataByIndex.end() ? nullptr : it->second;
}

// Looks up by position in `allVehicles`, that is by load order, whereas GetVehicle goes by the
// vehicle's own index.
std::string GameManager::GetVehicleName(int _vehicleIndex) const {
    if (_vehicleIndex < 0 || _vehicleIndex >= static_cast<int>(allVehicles.size())) {
        Log::Error("Invalid vehicle index: " + std::to_string(_vehicleIndex));
        return "";
    }
    return allVehicles[_vehicleIndex]->vehicleName;
}

// Scans the owned entries. `purchasVehicles` can be dereferenced even before loading, since it
// starts as an empty record and loading always puts a record in its place.
bool GameManager::OwnsTruck(int vehicleIndex) const {
    const auto& owned = purchasVehicles->TruckDynamicData;
    return std::any_of(owned.begin(), owned.end(),
                       [&](const TruckDynamicData& t) { return t.vehicleIndex == vehicleIndex; });
}

engine::Routine GameManager::LoadVehicleTruckData() {
    co_await engine::NextFrame{};
    // The sources are tried in order and the first hit wins. The menu copy comes first because it
    // holds changes made in the menu that may not have reached the dictionary.
    std::shared_ptr<PurchasedVehiclesData> data =
        SerializationManager::LoadFile<PurchasedVehiclesData>("_MvehiclesData");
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
    // A record from the older file does not set the selection, which keeps the value it had, -1 in
    // a new manager.
    if (!fromOlderFile) currentSelectedTruck = purchasVehicles->currentSelectedTruckIndex;
    // A selection must name an owned truck of the catalogue; anything else would spawn nothing,
    // and the truck's own records would go with the next save. The first owned truck stands in.
    if (currentSelectedTruck != -1 && (!GetVehicle(currentSelectedTruck) || !OwnsTruck(currentSelectedTruck))) {
        // Takes the first owned truck that the catalogue knows. With a selection of 7 that is not
        // owned, and owned trucks 4 and 2 of which only 2 is in the catalogue, the result is 2.
        // With no match it stays -1.
        int fallback = -1;
        for (const TruckDynamicData& t : purchasVehicles->TruckDynamicData)
            if (GetVehicle(t.vehicleIndex)) {
                fallback = t.vehicleIndex;
                break;
            }
        Log::Warning("Selected truck " + std::to_string(currentSelectedTruck) +
                     " is not owned or not in the catalogue; " +
                     (fallback == -1 ? std::string("no truck is selected")
                                     : "the owned truck " + std::to_string(fallback) + " is selected instead"));
        currentSelectedTruck = fallback;
        // The record is corrected along with the member, so the next save does not bring the bad
        // selection back.
        purchasVehicles->currentSelectedTruckIndex = fallback;
    }
    co_await engine::NextFrame{};
}

void GameManager::OnPurchaseTruck(int _vehicleIndex) {
    if (_vehicleIndex < 0 || _vehicleIndex >= static_cast<int>(allVehicles.size())) {
        Log::Error("Truck purchase refused: invalid vehicle index " + std::to_string(_vehicleIndex));
        return;
    }
    // Keeps the list to one entry per truck when the same purchase is reported twice.
    if (OwnsTruck(_vehicleIndex)) {
        Log::Info("Truck already purchased.");
        return;
    }
    // Changes only the record in memory; it reaches storage with the next save of the trucks.
    purchasVehicles->TruckDynamicData.push_back({allVehicles[_vehicleIndex]->vehicleName, _vehicleIndex, true, 0});
    Log::Info("Truck with index " + std::to_string(_vehicleIndex) + " purchased and added.");
}

void GameManager::UpdateCurrentSelectedVehicle(int _vehicleIndex) {
    if (!GetVehicle(_vehicleIndex) || !OwnsTruck(_vehicleIndex)) {
        Log::Error("Truck selection refused: " + std::to_string(_vehicleIndex) +
                   " is not an owned truck of the catalogue");
        return;
    }
    // The selection lives both here and in the record, and both have to change together because
    // the menu save writes the record as it stands.
    currentSelectedTruck = _vehicleIndex;
    purchasVehicles->currentSelectedTruckIndex = _vehicleIndex;
    // In gameplay the trucks go through the dictionary into the save file; in the menu only the
    // menu copies are written.
    if (GameController::instance)
        SaveVehicleTruckData(false);
    else
        SaveMainMenuData();
}

bool GameManager::PutVehicleTruckData() {
    if (!isDataLoaded || !PlayServicesManager::instance) return false;
    // Loading prefers the menu copy, so one left behind would hide the newer dictionary record at
    // the next start.
    if (SerializationManager::HasFile("_MvehiclesData")) SerializationManager::DeleteFile("_MvehiclesData");
    purchasVehicles->currentSelectedTruckIndex = currentSelectedTruck;
    PlayServicesManager::instance->AddFileInGameData("_vehiclesData", purchasVehicles);
    return true;
}

void GameManager::SaveVehicleTruckData(bool) {
    // A true result also proves that the PlayServicesManager instance exists, so it needs no
    // second test.
    if (PutVehicleTruckData()) PlayServicesManager::instance->SaveAllData(true);
}

void GameManager::SaveMainMenuData() {
    SerializationManager::Save(*purchasVehicles, "_MvehiclesData");
    if (PlayerDataManager::instance) SerializationManager::Save(*PlayerDataManager::instance->playerData, "MPlayer");
}

// Tells whether at least one of the files was there. A missing first file does not keep the second
// from being deleted.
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
