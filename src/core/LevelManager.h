#pragma once
// Levels follow the cumulative XP by a fixed rule: leaving level L takes L × (L + 3) × 100 XP
// in total. The manager answers the threshold and bar questions and performs a level-up; the
// rewards per level come from the level table (assets/DataLoad/LevelData/).
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class LevelManager : public engine::Component {
public:
    static LevelManager* Instance;

    // Scene value: the folder of the level table, one file per level in level order.
    std::string levelsFolder = "DataLoad/LevelData";
    MOTEL_FIELDS(LevelManager, FIELD(levelsFolder))

    std::vector<LevelData> levels;
    LevelUpSaveData saveData;

    // Total XP needed to leave a level; 0 for a level of 0 or below.
    static int GetLeveRequiredXPs(int _level);
    // The threshold of the current level (a level below 1 counts as 1).
    int GetRequiredXP() const;
    // "xp/threshold", the HUD's XP text.
    std::string GetCurrentAndNextLevelRequiredXPS() const;
    std::string GetNextLevelRequiredXP() const { return std::to_string(GetRequiredXP()); }
    std::string GetCurrentLevelXP() const;
    // Progress through the current level, not clamped.
    float GetLevelBarFillValue() const;
    // The share of level `playerLevel` that `playerXP` has filled (the HUD's and the menu's bar).
    static float LevelBarFill(int playerLevel, int playerXP);
    // One level-up at most when the XP has reached the threshold; then the HUD bar refresh.
    void CheckForLevelUp();
    void LevelUp();
    void AddXP();
    void PlayLevelUpSound();

    void Awake() override;
    void OnDestroy() override;
};
