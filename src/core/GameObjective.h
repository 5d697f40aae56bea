#pragma once
// The objectives' records: an authored objective with its counted tasks and rewards, and the
// saved progress of the current one.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"

enum class ObjectiveRewardType { Cash = 0, Blitz = 1, Employee = 2, Vehicle = 3, Tutorial = 4, GameItem = 5 };

// One counted task: perform an action `requiredAmount` times. `taskDescription` is the English
// source of its row on the HUD.
struct ObjectiveTask {
    std::string taskId;
    std::string taskDescription;
    bool considerPreviousProgress = false;
    int requiredAmount = 1;
    MOTEL_FIELDS(ObjectiveTask, FIELD(taskId), FIELD(taskDescription), FIELD(considerPreviousProgress),
                 FIELD(requiredAmount))
};

// Only Cash and Blitz are granted.
struct ObjectiveReward {
    ObjectiveRewardType rewardType = ObjectiveRewardType::Cash;
    std::string rewardId;
    int rewardAmount = 0;
    MOTEL_FIELDS(ObjectiveReward, FIELD(rewardType), FIELD(rewardId), FIELD(rewardAmount))
};

// An authored objective (one data asset). `isObjectiveCompleted` is set while the game runs.
struct GameObjective {
    std::string objectiveId;
    std::string objectiveHeading;
    bool isObjectiveCompleted = false;
    std::vector<ObjectiveTask> objectiveTasks;
    std::vector<ObjectiveReward> rewards;
    MOTEL_FIELDS(GameObjective, FIELD(objectiveId), FIELD(objectiveHeading), FIELD(isObjectiveCompleted),
                 FIELD(objectiveTasks), FIELD(rewards))
};

// Progress of one task of the current objective.
struct ObjectiveSavableTask {
    std::string taskId;
    int taskCount = 0;
    bool taskCompleted = false;
    MOTEL_FIELDS(ObjectiveSavableTask, FIELD(taskId), FIELD(taskCount), FIELD(taskCompleted))
};

// Saved under "ObjectivesData". `sequentialObjectiveIndex` is the current objective's position in
// the authored list, -1 before the first.
struct ObjectivesSavableData {
    std::string currentObjectiveId;
    int sequentialObjectiveIndex = -1;
    std::vector<ObjectiveSavableTask> currentObjectiveTasks;
    MOTEL_FIELDS(ObjectivesSavableData, FIELD(currentObjectiveId), FIELD(sequentialObjectiveIndex),
                 FIELD(currentObjectiveTasks))
};

// Declared for area tasks; nothing uses it yet.
struct AreaProgressTask {
    std::string taskId;
    std::string taskText;
    bool isTaskComplete = false;
    MOTEL_FIELDS(AreaProgressTask, FIELD(taskId), FIELD(taskText), FIELD(isTaskComplete))
};
