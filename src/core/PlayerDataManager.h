#pragma once
// Persistent owner of the player record: profile, cash, blitz, XP, level, settings and the
// current city. Every payment and reward goes through it; the HUD animation is the caller's.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "core/PlayerData.h"
#include "platform/runtime/GameObject.h"

class PlayerDataManager : public engine::Component {
public:
    static PlayerDataManager* instance;

    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    // Purchased item ids: category → sub-category → item ids (nothing fills it yet).
    std::map<CategoryName, std::map<int, std::vector<int>>> purchasedCategories;
    // The record has been loaded; the saving action does nothing before.
    bool isDataInitialized = false;

    // Cash never goes below 0; a payment (negative) also counts towards the spending counter.
    void UpdateCash(int _val);
    // The spending counter alone: counts up to 500, then stays at -1 for good.
    void UpdatePlayerSpending(int _val);
    void UpdateBlitz(int _val);
    // XP is cumulative and has no lower limit; the booster flag changes nothing.
    void UpdateXP(int _val, bool _useXpBooster);
    void UpdateLevel(int _val);
    void OnPurchaseRemoveAds() { playerData->isRemoveAdPurchase = true; }
    bool IsRemoveAdsPurchased() const;
    bool IsItemPurchased(const ItemData& _item) const;

    // Profile and settings setters.
    void UpdatePlayerName(const std::string& name);
    void UpdateCompanyName(const std::string& name);
    // The longest player and company names, in characters; longer ones are cut.
    static constexpr int kMaxNameLength = 20;
    // Longest kept time or account id text, and the range a loaded record is kept in.
    static constexpr int kMaxIdLength = 256;
    // Past this level the XP thresholds (L x (L + 3) x 100) would no longer fit an int.
    static constexpr int kMaxLevel = 4000;
    // Tremola, the last `Cities` value; 0 is None.
    static constexpr int kLastCityId = 8;
    void UpdateAvatarIndex(int index) { playerData->avatarIndex = index; }
    void UpdateAvatar(int index) { playerData->avatarIndex = index; }
    void UpdatePlayerCountryId(int id) { playerData->playerCountryId = id; }
    void OnUpdateCompanyLogoIndex(int index) { playerData->companyLogoIndex = index; }
    void UpdateCurrentSelectedCity(int _cityId) { playerData->currentCitySelectedId = _cityId; }

    // The first source that gives a record wins: the menu copy, the game-data dictionary, an
    // older single-record file, a fresh record. Then the preferences are merged in.
    void LoadPlayerData();
    // Saving action: puts the record under "Player" once it is loaded.
    void SavePlayerData(bool _saveOnLeaving);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
