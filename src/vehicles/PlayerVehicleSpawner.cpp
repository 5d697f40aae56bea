/*
 * Makes sure there is a truck to drive and a place to put it, then spawns it and passes it to the
 * game controller. SpawnVehicle is a routine that gives up quietly when a manager it needs is
 * absent, so currentVehicle may stay empty after it.
 */
#include "vehicles/PlayerVehicleSpawner.h"

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"
#include "vehicles/city/RegionManager.h"

using engine::Log;

PlayerVehicleSpawner* PlayerVehicleSpawner::instance = nullptr;

void PlayerVehicleSpawner::Start() {
    // The first spawner keeps the place; a later one does not replace it.
    if (!instance) instance = this;
}

void PlayerVehicleSpawner::OnDestroy() { UnregisterSingleInstance(this, instance); }

engine::Routine PlayerVehicleSpawner::SpawnVehicle() {
    co_await engine::NextFrame{};
    GameManager* game = GameManager::instance;
    RegionManager* regions = RegionManager::instance;
    engine::vehicle::VehicleKit* kit = engine::vehicle::VehicleKit::instance;
    if (!game || !regions || !kit) co_return;
    // A player who owns no truck yet drives the first one of the catalogue, so that the road
    // is open from the first game on.
    if (game->currentSelectedTruck < 0 && game->purchasVehicles->TruckDynamicData.empty() && game->GetVehicle(0)) {
        // The purchase comes first, then both copies of the selection, the manager's and the saved
        // one, are set to the same truck.
        game->OnPurchaseTruck(0);
        game->currentSelectedTruck = 0;
        game->purchasVehicles->currentSelectedTruckIndex = 0;
    }
    spawnPoint = regions->GetSelectedCityVehicleSpawnPoint();
    if (!spawnPoint && !regions->regions.empty()) {
        // The start-up found no city under the player's current one: start in the first city.
        int first = regions->regions.front().cityData.cityId;
        Log::Warning("No spawn point for city " + std::to_string(regions->currentRegionId) + "; starting in city " +
                     std::to_string(first));
        // The region has to be spawned and made current before the spawn point is asked for again,
        // since that question is about the selected city. The player data is updated as well, so
        // it names the city the truck really stands in.
        regions->SpawnRegion(first);
        regions->SetCurrentCity(first);
        if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCurrentSelectedCity(first);
        spawnPoint = regions->GetSelectedCityVehicleSpawnPoint();
    }
    if (!spawnPoint) {
        Log::Error("No player spawn point in the current city: no truck is spawned");
        co_return;
    }
    engine::vehicle::CarController* car =
        kit->Spawn(game->currentSelectedTruck, spawnPoint->position(), spawnPoint->rotation(), true, true, false);
    if (!car) co_return;
    currentVehicle = &car->gameObject();
    // Told only after a successful spawn, so the controller gets a real car.
    if (GameController::instance) GameController::instance->UpdateCurrentVehicle(car);
}

MOTEL_REGISTER_COMPONENT(PlayerVehicleSpawner);
