/*
 * Turns the truck's entry into a volume into at most one spawn or despawn on the region manager,
 * then hands the manager's current region to the player data, even when neither flag allowed a
 * change.
 */
#include "vehicles/city/CityEnablingTrigger.h"

#include "core/PlayerDataManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "vehicles/city/RegionManager.h"

void CityEnablingTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject().CompareTag("Player") || !RegionManager::instance) return;
    engine::Log::Info("Collision with player detected.");
    RegionManager& regions = *RegionManager::instance;
    // The state is read once, so one entry cannot both spawn and despawn the city.
    if (regions.CheckRegionIsSpawned(spawnCityId)) {
        if (canBeDespawnCity) regions.DespawnRegion(spawnCityId);
    } else if (canBeSpawnCity) {
        regions.SpawnRegion(spawnCityId);
    }
    // The city the truck is in is where the next game starts.
    if (regions.currentRegionId > 0 && PlayerDataManager::instance)
        PlayerDataManager::instance->UpdateCurrentSelectedCity(regions.currentRegionId);
}

MOTEL_REGISTER_COMPONENT(CityEnablingTrigger);
