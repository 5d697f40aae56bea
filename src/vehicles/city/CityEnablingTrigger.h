#pragma once
// A streaming volume on the road between cities: the truck driving through spawns or despawns
// one city. Only the truck's collider tagged "Player" counts, so a truck of many colliders
// toggles a city once.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class CityEnablingTrigger : public engine::Component {
public:
    int spawnCityId = -1;
    bool canBeSpawnCity = false;
    bool canBeDespawnCity = false;
    MOTEL_FIELDS(CityEnablingTrigger, FIELD(spawnCityId), FIELD(canBeSpawnCity), FIELD(canBeDespawnCity))

    void OnTriggerEnter(engine::Collider* other) override;
};
