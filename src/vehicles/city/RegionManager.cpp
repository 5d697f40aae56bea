/*
 * Spawns and despawns city worlds from the region table and tracks which city the player is in.
 * SpawnRegion and DespawnRegion keep a row's instance handle, its spawned flag and the current
 * region id in step, while SetCurrentCity changes the id alone. The spawn point getters look up
 * their row through that id.
 */
#include "vehicles/city/RegionManager.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

using engine::Log;

RegionManager* RegionManager::instance = nullptr;

void RegionManager::Awake() {
    // The instance registers on the first frame; a copy from a later scene goes at once.
    if (DestroyLaterCopy(this, instance)) return;
    gameObject().DontDestroyOnLoad();
}

void RegionManager::Start() {
    // Code that runs before this first Start can still find instance null.
    if (!instance) instance = this;
}

void RegionManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

// The pointer leads into the table itself, so callers change the row in place. If two rows share
// an id, the first one wins.
Region* RegionManager::GetRegionById(int id) {
    for (Region& r : regions)
        if (r.cityData.cityId == id) return &r;
    return nullptr;
}

// A negative id, such as a trigger's default of -1, is only logged as information; an id with no
// row is logged as an error. Both give null.
Region* RegionManager::Checked(int id) {
    if (id < 0) {
        Log::Info("Invalid region ID: " + std::to_string(id));
        return nullptr;
    }
    Region* region = GetRegionById(id);
    if (!region) Log::Error("Region with ID " + std::to_string(id) + " not found.");
    return region;
}

// Not a pure query: it also resets a spawned flag whose instance is gone, and without that
// SpawnRegion would refuse to build the city again.
bool RegionManager::CheckRegionIsSpawned(int id) {
    Log::Info("CheckRegionIsSpawned + " + std::to_string(id));
    Region* region = Checked(id);
    if (!region) return false;
    // A city whose instance went with an earlier gameplay scene is not spawned any more.
    if (region->cityData.isCitySpawned && !region->spwnedCityRef) region->cityData.isCitySpawned = false;
    return region->cityData.isCitySpawned;
}

void RegionManager::SpawnRegion(int regionId) {
    Region* region = Checked(regionId);
    // A city that is already standing is left alone, and the current region id does not move to
    // it.
    if (!region || CheckRegionIsSpawned(regionId)) return;
    if (region->cityData.cityTemplate.empty()) {
        Log::Error("City template of " + region->cityData.cityName + " is not assigned");
        return;
    }
    engine::GameObject* city = engine::Runtime::Current().Instantiate(region->cityData.cityTemplate);
    if (!city) {
        Log::Error("City template of " + region->cityData.cityName + " could not be loaded");
        return;
    }
    // Without a spawn point the city stays where its template places it.
    if (engine::GameObject* at = region->spawnPoint.Get()) city->transform().SetPosition(at->transform().position());
    // State changes only after the instance exists, so a failed spawn leaves the row and the
    // current id untouched.
    region->spwnedCityRef = city;
    region->cityData.isCitySpawned = true;
    currentRegionId = regionId;
}

void RegionManager::DespawnRegion(int regionId) {
    Region* region = Checked(regionId);
    if (!region || !region->spwnedCityRef) return;
    engine::Destroy(region->spwnedCityRef.Get());
    // Cleared before the search below, so the city being removed cannot be picked as the current
    // one.
    region->spwnedCityRef = nullptr;
    region->cityData.isCitySpawned = false;
    // Leaving a city behind keeps the player in the one still there; only a despawn of the
    // current city with none left clears the current region.
    if (currentRegionId != regionId) return;
    // Example with cities 1 and 2 standing and 2 current: despawning 1 keeps 2, while despawning 2
    // moves the id to 1. With none left it stays 0, and with several left the last row in the
    // table wins.
    currentRegionId = 0;
    for (Region& other : regions)
        if (other.spwnedCityRef) currentRegionId = other.cityData.cityId;
}

void RegionManager::SetCurrentCity(int cityId) {
    Log::Info("City ID set to: " + std::to_string(cityId));
    if (cityId < 0) {
        Log::Error("Invalid city ID: " + std::to_string(cityId));
        return;
    }
    // The id is not looked up in the table, so 0 or an id without a row is accepted, and the spawn
    // point getters then return null.
    currentRegionId = cityId;
}

int RegionManager::GetCurrentCityId() const {
    if (currentRegionId >= 0) return currentRegionId;
    Log::Error("Current region ID is not set.");
    return -1;
}

// Null when the current id has no row or the row has no live point, so callers must check. The
// lookup skips Checked and logs nothing, as an id of 0 is a normal state.
engine::Transform* RegionManager::GetSelectedCityVehicleSpawnPoint() {
    Region* region = GetRegionById(currentRegionId);
    engine::GameObject* point = region ? region->playerSpawnPoint.Get() : nullptr;
    return point ? &point->transform() : nullptr;
}

engine::Transform* RegionManager::GetCurrentCityTrailerSpawnPoint() {
    Region* region = GetRegionById(currentRegionId);
    engine::GameObject* point = region ? region->cityData.trailerSpawnPoint.Get() : nullptr;
    return point ? &point->transform() : nullptr;
}

MOTEL_REGISTER_COMPONENT(RegionManager, MOTEL_METHOD(RegionManager, SpawnRegion),
                         MOTEL_METHOD(RegionManager, DespawnRegion), MOTEL_METHOD(RegionManager, SetCurrentCity));
