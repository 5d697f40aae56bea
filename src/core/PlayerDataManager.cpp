/*
 * Owns the player record: it loads it from the first source that has one, brings it into valid
 * ranges, applies changes and hands it over for saving. The Update methods change only the record
 * in memory, so the HUD and saving are left to their callers. LoadPlayerData has to complete
 * before SavePlayerData does anything. The stored preferences and the signed-in account id are
 * merged into the record on load.
 */
#include "core/PlayerDataManager.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include "platform/runtime/SingleInstance.h"

#include "core/AwayMoment.h"
#include "core/GameController.h"
#include "core/Saturate.h"
#include "core/save/LoadedRange.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "services/ads/AdsMediationManager.h"

using engine::Log;

PlayerDataManager* PlayerDataManager::instance = nullptr;

namespace {
constexpr int kSpendingCountLimit = 500;
constexpr int kDrivingLayoutCount = 3;  // steering wheel, touch buttons, tilt
}  // namespace

void PlayerDataManager::Awake() { RegisterSingleInstance(this, instance, true); }

void PlayerDataManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void PlayerDataManager::OnApplicationPause(bool paused) {
    // Saves here only when no GameController exists; the instance test keeps a duplicate component
    // from saving.
    if (paused && instance == this && !GameController::instance) SavePlayerData(false);
}

void PlayerDataManager::OnApplicationQuit() {
    if (instance == this && !GameController::instance) SavePlayerData(false);
}

// Cash stays between 0 and the int maximum: 100 with a change of -250 becomes 0. The 64-bit sum
// prevents overflow, and negating in 64 bits also covers the lowest int, whose positive value does
// not fit an int.
void PlayerDataManager::UpdateCash(int _val) {
    playerData->playerCash = SaturateToInt(std::max<int64_t>(0, int64_t{playerData->playerCash} + _val));
    if (_val < 0) UpdatePlayerSpending(SaturateToInt(-int64_t{_val}));
}

void PlayerDataManager::UpdatePlayerSpending(int _val) {
    int& spending = playerData->playerTotalSpending;
    if (spending < 0) return;  // the counter has reached its limit for good
    int64_t counted = int64_t{spending} + _val;
    // From 450, spending 49 gives 499, while spending 50 reaches the limit and stores -1, which
    // ends the counting.
    spending = counted < kSpendingCountLimit ? SaturateToInt(counted) : -1;
}

void PlayerDataManager::UpdateBlitz(int _val) {
    playerData->playerBlitz = SaturateToInt(std::max<int64_t>(0, int64_t{playerData->playerBlitz} + _val));
}

void PlayerDataManager::UpdateXP(int _val, bool) {
    playerData->playerXP = SaturateToInt(int64_t{playerData->playerXP} + _val);
}

void PlayerDataManager::UpdateLevel(int _val) {
    playerData->playerLevel = SaturateToInt(int64_t{playerData->playerLevel} + _val);
}

bool PlayerDataManager::IsRemoveAdsPurchased() const {
    // Either source is enough, so a purchase noted only in the preferences counts even before a
    // load copies it into the record.
    return playerData->isRemoveAdPurchase || engine::Prefs::GetInt("RemoveAds", 0) == 1;
}

// Looks up category, then sub-category, then item id; a level that is absent means not purchased.
// Item ids are compared only within their own sub-category.
bool PlayerDataManager::IsItemPurchased(const ItemData& _item) const {
    auto cat = purchasedCategories.find(_item.mainCatID);
    if (cat == purchasedCategories.end()) return false;
    auto sub = cat->second.find(_item.subCatID);
    if (sub == cat->second.end()) return false;
    return std::find(sub->second.begin(), sub->second.end(), _item.itemID) != sub->second.end();
}

namespace {

// A loaded player record brought into the range the game itself keeps.
void KeepInValidRange(PlayerData& p) {
    constexpr std::string_view kRecord = "Player";
    constexpr int kMost = std::numeric_limits<int>::max();
    KeepShort(p.playerName, PlayerDataManager::kMaxNameLength, kRecord, "playerName");
    KeepShort(p.companyName, PlayerDataManager::kMaxNameLength, kRecord, "companyName");
    KeepInRange(p.avatarIndex, 0, kMost, kRecord, "avatarIndex");
    KeepInRange(p.companyLogoIndex, 0, kMost, kRecord, "companyLogoIndex");
    KeepInRange(p.playerCountryId, 0, kMost, kRecord, "playerCountryId");
    KeepInRange(p.playerCash, 0, kMost, kRecord, "playerCash");
    KeepInRange(p.playerBlitz, 0, kMost, kRecord, "playerBlitz");
    KeepInRange(p.playerXP, 0, kMost, kRecord, "playerXP");
    // Levels start at 1, unlike the other counters.
    KeepInRange(p.playerLevel, 1, PlayerDataManager::kMaxLevel, kRecord, "playerLevel");
    // The language list is known only later; an index past its end is reset where it is shown.
    KeepInRange(p.selectedLanguage, 0, kMost, kRecord, "selectedLanguage");
    // The range has to include -1, the mark of a finished spending count; with a lower bound of 0
    // the counting could start again.
    KeepInRange(p.playerTotalSpending, -1, 500, kRecord, "playerTotalSpending");
    KeepInRange(p.tutorialCompleteIndex, 0, kMost, kRecord, "tutorialCompleteIndex");
    KeepInRange(p.currentCitySelectedId, 0, PlayerDataManager::kLastCityId, kRecord, "currentCitySelectedId");
    if (p.utcforwelcomebackreward)
        KeepShort(*p.utcforwelcomebackreward, PlayerDataManager::kMaxIdLength, kRecord, "utcforwelcomebackreward");
    if (p.playerAccountId) KeepShort(*p.playerAccountId, PlayerDataManager::kMaxIdLength, kRecord, "playerAccountId");
}

}  // namespace

void PlayerDataManager::UpdatePlayerName(const std::string& name) {
    // Loading applies the same kMaxNameLength, so typed and loaded names share one limit.
    playerData->playerName = engine::text::TruncateUtf8(name, kMaxNameLength);
}

void PlayerDataManager::UpdateCompanyName(const std::string& name) {
    playerData->companyName = engine::text::TruncateUtf8(name, kMaxNameLength);
}

void PlayerDataManager::LoadPlayerData() {
    // The "MPlayer" copy comes first, then the game data's "Player", then the local "Player"; each
    // source is tried only if those before it gave nothing. If all fail, a record with default
    // values is used.
    std::shared_ptr<PlayerData> data = SerializationManager::LoadFile<PlayerData>("MPlayer");
    if (!data) data = SerializationManager::Load<PlayerData>("MPlayer");
    if (!data && PlayServicesManager::instance) data = PlayServicesManager::instance->FetchData<PlayerData>("Player");
    if (!data) {
        Log::Info("why player data not assign");
        data = SerializationManager::LoadFile<PlayerData>("Player");
        if (!data) data = SerializationManager::Load<PlayerData>("Player");
    }
    playerData = data ? data : std::make_shared<PlayerData>();
    PlayerData& p = *playerData;

    // Ranges are corrected before the merges below, so those work on valid values.
    KeepInValidRange(p);
    int layout = engine::Prefs::GetInt("MobileController", 0);
    // The preference replaces the layout stored in the record; values 0 to 2 are kept, and others
    // such as -1 or 3 become 0.
    p.mobileControllerIndex = layout >= 0 && layout < kDrivingLayoutCount ? layout : 0;
    // The preference can switch the purchase on but never off.
    if (!p.isRemoveAdPurchase) p.isRemoveAdPurchase = engine::Prefs::GetInt("RemoveAds", 0) == 1;
    if (p.isRemoveAdPurchase && AdsMediationManager::instance) AdsMediationManager::instance->OnRemoveAds();
    // An empty id leaves the record's own id in place.
    if (!PlayServicesManager::playerAccountId.empty()) p.playerAccountId = PlayServicesManager::playerAccountId;
    // The further progress wins: 4 in the record and 7 in the preferences give 7.
    p.tutorialCompleteIndex = std::max(p.tutorialCompleteIndex, engine::Prefs::GetInt("completeIndex", 0));
    isDataInitialized = true;
}

void PlayerDataManager::SavePlayerData(bool) {
    // Until loading has finished there is no loaded record to store, and saving could replace the
    // player's real data.
    if (!isDataInitialized || !PlayServicesManager::instance) return;
    // Each save of a gameplay run moves the moment of leaving on: time spent playing is never
    // time away from the game.
    if (GameController::instance) AwayMoment::StampNow(*playerData);
    PlayServicesManager::instance->AddFileInGameData("Player", playerData);
}

MOTEL_REGISTER_COMPONENT(PlayerDataManager);
