/*
 * Loads a truck's loadout from the first source that has one, applies it to the truck through its
 * customizer, and writes it back on save passes. Awake loads before any of the start hooks
 * initializes, and Initialize registers Save with the GameController. With a GameController
 * present, Save puts the JSON into the game data; without one it writes the menu copy, which Load
 * prefers over the other sources. Both write paths refuse a key that CheckLoadoutKeys rejects.
 */
#include "vehicles/VehicleLoadoutStore.h"

#include <algorithm>
#include <set>

#include "core/GameController.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

using engine::Log;
using engine::vehicle::VehicleLoadout;

namespace {

// The keys the save file's own records use; a loadout under one would overwrite it.
const std::set<std::string> kRecordKeys = {
    "_gameData",      "Player",           "_vehiclesData",        "UserID",         "PurchasedItems", "_TruckData",
    "TutorialData",   "NotificationData", "_vehicleSaveableData", "_completedJobs", "ObjectivesData", "MPlayer",
    "_MvehiclesData", "AllGameData"};

// Missing text and text that does not parse both come back as null, so Load moves on to its next
// source either way.
std::shared_ptr<VehicleLoadout> FromText(const std::shared_ptr<std::string>& text) {
    if (!text) return nullptr;
    auto parsed = engine::vehicle::LoadoutFromJson(*text);
    return parsed ? std::make_shared<VehicleLoadout>(*parsed) : nullptr;
}

}  // namespace

// Returns the first problem found, in the order of the keys, or an empty string when there is
// none; an empty list passes.
std::string VehicleLoadoutStore::CheckLoadoutKeys(const std::vector<std::string>& keys) {
    std::set<std::string> seen;
    for (const std::string& k : keys) {
        if (k.empty()) return "a truck has no loadout key";
        bool safe = std::all_of(k.begin(), k.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
        if (!safe) return "loadout key \"" + k + "\" is not a safe file name";
        // A loadout is stored under the key and also under "M" plus the key, so neither name may
        // belong to a record. "Player" fails on both counts, since "MPlayer" is a record too.
        if (kRecordKeys.count(k) || kRecordKeys.count("M" + k)) return "loadout key \"" + k + "\" is a record's key";
        if (!seen.insert(k).second) return "loadout key \"" + k + "\" is used twice";
    }
    return "";
}

void VehicleLoadoutStore::Awake() {
    // Loading has to come before Initialize, which would otherwise create an empty loadout and
    // apply that. InitNever skips the load as well.
    if (autoLoadLoadout && initializeMethod != InitNever) Load();
    if (initializeMethod == InitOnAwake) Initialize();
}

void VehicleLoadoutStore::OnEnable() {
    if (initializeMethod == InitOnEnable) Initialize();
}

void VehicleLoadoutStore::Start() {
    if (initializeMethod == InitOnStart) Initialize();
}

void VehicleLoadoutStore::FixedUpdate() {
    // Runs on each physics step; the flag in Initialize lets only the first call do the work.
    if (initializeMethod == InitDelayedWithFixedUpdate) Initialize();
}

void VehicleLoadoutStore::Load() {
    const std::string menuCopy = "M" + saveFileName;
    // The menu copy is tried first because it holds the choice made in the menu scene, which the
    // game data may not have yet.
    if (auto l = FromText(SerializationManager::LoadText(menuCopy))) {
        Log::Info("Data in Menu: loadout of " + saveFileName + " from the menu copy");
        loadout = l;
        return;
    }
    if (auto l = SerializationManager::Load<VehicleLoadout>(menuCopy)) {
        Log::Info("Data in Menu: loadout of " + saveFileName + " from the older menu copy");
        loadout = l;
        return;
    }
    if (PlayServicesManager::instance)
        if (auto l = PlayServicesManager::instance->FetchData<VehicleLoadout>(saveFileName)) {
            Log::Info("Data in Menu: loadout of " + saveFileName + " from the save file");
            loadout = l;
            return;
        }
    if (auto l = SerializationManager::LoadFile<VehicleLoadout>(saveFileName))
        loadout = l;
    else if (auto older = SerializationManager::Load<VehicleLoadout>(saveFileName))
        loadout = older;
    else
        loadout = std::make_shared<VehicleLoadout>();
    Log::Info("Data in Menu: loadout of " + saveFileName + " from its own file or new");
}

void VehicleLoadoutStore::Initialize() {
    // Keeps the loadout from being applied twice and the saving action from being registered
    // twice.
    if (initialized_) return;
    initialized_ = true;
    if (!loadout) loadout = std::make_shared<VehicleLoadout>();
    if (auto* customizer = gameObject().GetComponent<engine::vehicle::VehicleCustomizer>()) customizer->Apply(*loadout);
    if (GameController::instance && autoSave)
        GameController::instance->AddSavingAction([handle = engine::Handle<VehicleLoadoutStore>(this)](bool leaving) {
            if (VehicleLoadoutStore* store = handle.Get()) store->Save(leaving);
        });
}

void VehicleLoadoutStore::Save(bool) {
    if (!loadout) loadout = std::make_shared<VehicleLoadout>();
    if (std::string why = CheckLoadoutKeys({saveFileName}); !why.empty()) {
        Log::Error("Loadout not saved: " + why);
        return;
    }
    if (!GameController::instance) return SaveInMainMneu();
    if (!PlayServicesManager::instance) return;
    // The menu copy goes only once a pass before this one has written the loadout to the file.
    long long frame = engine::Time::frameCount();
    // Example: a first pass in frame 100 finds -1, deletes nothing and records 100. A second call
    // in frame 100 still keeps the copy; a pass in frame 250 deletes it.
    if (writtenInFrame_ >= 0 && writtenInFrame_ != frame) ClearMainMenuSaveData();
    if (writtenInFrame_ < 0) writtenInFrame_ = frame;
    PlayServicesManager::instance->AddTextInGameData(saveFileName, engine::vehicle::LoadoutToJson(*loadout));
}

void VehicleLoadoutStore::SaveInMainMneu() {
    // Checks the key again because this method is public and can be called without going through
    // Save; a bad key or a missing loadout writes nothing and logs nothing.
    if (loadout && CheckLoadoutKeys({saveFileName}).empty())
        SerializationManager::Save(engine::vehicle::LoadoutToJson(*loadout), "M" + saveFileName);
}

void VehicleLoadoutStore::ClearMainMenuSaveData() {
    if (SerializationManager::HasFile("M" + saveFileName)) SerializationManager::DeleteFile("M" + saveFileName);
}

MOTEL_REGISTER_COMPONENT(VehicleLoadoutStore);
