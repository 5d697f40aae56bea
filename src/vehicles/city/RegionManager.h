#pragma once
// The region table and city streaming: only the city the player is in (and the next one while
// crossing over) exists as scene objects.
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "vehicles/city/Region.h"

class RegionManager : public engine::Component {
public:
    static RegionManager* instance;

    int currentRegionId = -1;
    std::vector<Region> regions;
    MOTEL_FIELDS(RegionManager, FIELD(regions))

    void SpawnRegion(int regionId);
    void DespawnRegion(int regionId);
    bool CheckRegionIsSpawned(int id);
    void SetCurrentCity(int cityId);
    int GetCurrentCityId() const;
    engine::Transform* GetSelectedCityVehicleSpawnPoint();
    engine::Transform* GetCurrentCityTrailerSpawnPoint();
    Region* GetRegionById(int id);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The region, or null after logging why an id names none.
    Region* Checked(int id);
};
