#pragma once
#include "platform/runtime/GameObject.h"

class RegionManager : public engine::Component {
public:
    static RegionManager* instance;

    // Spawns the city the player is in (the streaming comes with the city issue).
    void SpawnRegion(int cityId);
    int currentRegion = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
