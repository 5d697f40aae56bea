#pragma once
#include <memory>

#include "core/PlayerData.h"
#include "platform/runtime/GameObject.h"

// Persistent owner of the player record: profile, cash, blitz, XP, level and settings.
class PlayerDataManager : public engine::Component {
public:
    static PlayerDataManager* instance;

    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    bool isDataInitialized = false;

    // Menu copy, then the dictionary, then an older file, then a fresh record.
    void LoadPlayerData();
    // Saving action: puts the record under "Player" once it is loaded.
    void SavePlayerData(bool _saveOnLeaving);
    void UpdateCash(int _val);

    void Awake() override;
    void OnDestroy() override;
};
