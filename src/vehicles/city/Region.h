#pragma once
// One row of the region table: a city, where its world is placed, and its points.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

struct City {
    std::string cityName;
    int city = 0;  // a Cities value
    int cityId = 0;
    std::string cityTemplate;  // template path
    bool isCitySpawned = false;
    engine::Handle<engine::GameObject> trailerSpawnPoint;
    MOTEL_FIELDS(City, FIELD(cityName), FIELD(city), FIELD(cityId), FIELD(cityTemplate), FIELD(isCitySpawned),
                 FIELD(trailerSpawnPoint))
};

struct Region {
    City cityData;
    engine::Handle<engine::GameObject> spawnPoint;
    engine::Handle<engine::GameObject> spwnedCityRef;
    engine::Handle<engine::GameObject> garagePoint, cityGaragePoint;
    engine::Handle<engine::GameObject> playerSpawnPoint;
    engine::Handle<engine::GameObject> playerGaragePoint, playerCityGaragePoint;
    MOTEL_FIELDS(Region, FIELD(cityData), FIELD(spawnPoint), FIELD(spwnedCityRef), FIELD(garagePoint),
                 FIELD(cityGaragePoint), FIELD(playerSpawnPoint), FIELD(playerGaragePoint),
                 FIELD(playerCityGaragePoint))
};
