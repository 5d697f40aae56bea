/*
 * Turns the player's cumulative XP into levels, thresholds and bar values, and carries out
 * level-ups. The numbers are read from PlayerDataManager's record on each call, so nothing is
 * cached here. CheckForLevelUp compares the XP with the threshold and hands over to LevelUp, which
 * raises the level, shows the panel and then saves.
 */
#include "core/LevelManager.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Hud.h"
#include "core/LevelUpPanel.h"
#include "core/PlayerDataManager.h"
#include "core/Saturate.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

LevelManager* LevelManager::Instance = nullptr;

namespace {
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
}  // namespace

void LevelManager::Awake() {
    Instance = this;
    levels.clear();
    for (const auto& level : engine::resources::LoadAll<LevelData>(levelsFolder)) levels.push_back(*level);
    engine::Log::Info("Loaded " + std::to_string(levels.size()) + " levels from '" + levelsFolder + "'");
}

void LevelManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Level 1 ends at 1 × 4 × 100 = 400 XP, level 2 at 1000 and level 3 at 1800. The product is formed
// in 64 bits because it outgrows an int for high levels.
int LevelManager::GetLeveRequiredXPs(int _level) {
    if (_level <= 0) return 0;
    int64_t level = _level;
    return SaturateToInt(level * (level + 3) * 100);
}

int LevelManager::GetRequiredXP() const {
    PlayerData* p = Player();
    return GetLeveRequiredXPs(std::max(p ? p->playerLevel : 1, 1));
}

std::string LevelManager::GetCurrentLevelXP() const {
    PlayerData* p = Player();
    return std::to_string(p ? p->playerXP : 0);
}

std::string LevelManager::GetCurrentAndNextLevelRequiredXPS() const {
    return GetCurrentLevelXP() + "/" + std::to_string(GetRequiredXP());
}

float LevelManager::GetLevelBarFillValue() const {
    PlayerData* p = Player();
    return p ? LevelBarFill(p->playerLevel, p->playerXP) : 0;
}

// At level 2 with 700 XP the bar runs from 400 to 1000, so the result is 300 / 600 = 0.5.
float LevelManager::LevelBarFill(int playerLevel, int playerXP) {
    int level = std::max(playerLevel, 1);
    double start = GetLeveRequiredXPs(level - 1);
    double end = GetLeveRequiredXPs(level);
    // Near the top of the int range two levels can saturate to the same threshold.
    if (end <= start) return 1;
    return static_cast<float>((playerXP - start) / (end - start));
}

void LevelManager::CheckForLevelUp() {
    PlayerData* p = Player();
    // One call raises one level: 1000 XP at level 1 gives level 2, and the next check gives level
    // 3.
    if (p && p->playerXP >= GetRequiredXP()) LevelUp();
    Hud::Get().UpdateLevelAndXPBar();
}

void LevelManager::LevelUp() {
    PlayerData* p = Player();
    if (!p) return;
    int oldLevel = p->playerLevel;
    // The level rises before the panel opens, as the panel shows the new level's rewards; saving
    // comes last so that it includes what the panel credited.
    p->playerLevel = SaturateToInt(int64_t{oldLevel} + 1);
    if (GameManager::instance) GameManager::instance->CallFireBase("Level_" + std::to_string(oldLevel) + "_Up", "", 1);
    LevelUpPanel::Get().ShowLevelUpPanel();
    Hud::Get().OnUpdateLevel();
    if (GameController::instance) GameController::instance->SaveData(false);
}

void LevelManager::AddXP() {
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(200, true);
    Hud::Get().UpdateXP(200, true);
}

void LevelManager::PlayLevelUpSound() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

MOTEL_REGISTER_COMPONENT(LevelManager, MOTEL_METHOD(LevelManager, AddXP), MOTEL_METHOD(LevelManager, CheckForLevelUp),
                         MOTEL_METHOD(LevelManager, PlayLevelUpSound));
