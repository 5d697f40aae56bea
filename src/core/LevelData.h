#pragma once
// The reward of one level, a data asset under assets/DataLoad/LevelData/ (one file per level,
// in level order). Only the two rewards are read; the thresholds follow a fixed rule.
#include <vector>

#include "platform/runtime/Fields.h"

struct LevelData {
    int level = 0;
    int xpRequired = 0;
    int blitzReward = 0;
    int cashReward = 0;
    MOTEL_FIELDS(LevelData, FIELD(level), FIELD(xpRequired), FIELD(blitzReward), FIELD(cashReward))
};

struct LevelUpSaveData {
    std::vector<int> levelsPanelDisplayed;
    MOTEL_FIELDS(LevelUpSaveData, FIELD(levelsPanelDisplayed))
};
