/*
 * Drives GameObjectiveManager with reported task ids and checks three things together: the
 * progress record, the money paid out, and the rows the HUD shows. Two objectives written for the
 * test replace the scene's own, so all amounts are known. Some tests begin with a fresh record,
 * others put a saved one into the game data first and run the loading routine again. A separate
 * test reads the shipped objectives and scene and checks that their texts are translated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameObjectiveManager.h"
#include "core/PlayerDataManager.h"
#include "core/save/PlayServicesManager.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Files.h"
#include "platform/ui/Text.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/GameObjectiveUIManager.h"
#include "ui/localization/LocalizationManager.h"

using namespace engine;

namespace {

// The lists are taken by value and moved in. Fields that are not set here keep their defaults.
GameObjective Objective(const std::string& id, std::vector<ObjectiveTask> tasks, std::vector<ObjectiveReward> rewards) {
    GameObjective objective;
    objective.objectiveId = id;
    objective.objectiveTasks = std::move(tasks);
    objective.rewards = std::move(rewards);
    return objective;
}

// The gameplay scene, started to the end, with two objectives authored for the test: the first
// pays cash (and an employee, which is not granted), the second blitz (and an item, not granted).
class ObjectivesTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        objectives = GameObjectiveManager::instance;
        ASSERT_NE(objectives, nullptr);
        ASSERT_NE(GameObjectiveUIManager::instance, nullptr);
        objectives->gameObjectives = {
            Objective("First", {{"A", "Open boxes", false, 1}, {"B", "Place items", false, 3}},
                      {{ObjectiveRewardType::Cash, "", 300}, {ObjectiveRewardType::Employee, "", 5}}),
            Objective("Second", {{"C", "Sell items", false, 2}},
                      {{ObjectiveRewardType::Blitz, "", 4}, {ObjectiveRewardType::GameItem, "", 1}})};
        // The current objective belongs to the list just replaced. SetNewObjective keeps an
        // unfinished current objective, so without this reset the authored ones would not start.
        objectives->currentObjective = nullptr;
    }
    // The empty record must be in place before SetNewObjective, which fills it with the tasks of
    // the objective it picks. The frame afterwards lets the HUD catch up.
    void StartFromTheFirst() {
        objectives->objectiveData = std::make_shared<ObjectivesSavableData>();
        objectives->SetNewObjective();
        Step();
    }
    // The row of a task as the HUD shows it, or "none".
    std::string Row(const std::string& taskId) const {
        // A missing row and a hidden one both read as "none".
        GameObject* row = runtime->Find("Canvas/ObjectivesBox/Box/Tasks/Task_" + taskId + "/Text");
        return row && row->activeInHierarchy() ? row->GetComponent<ui::Text>()->text : "none";
    }
    // Unlike Row, this needs the row to exist, since the lookup is dereferenced directly.
    Color RowColor(const std::string& taskId) const {
        return runtime->Find("Canvas/ObjectivesBox/Box/Tasks/Task_" + taskId + "/Text")
            ->GetComponent<ui::Text>()
            ->color;
    }
    int Cash() const { return PlayerDataManager::instance->playerData->playerCash; }
    int Blitz() const { return PlayerDataManager::instance->playerData->playerBlitz; }

    GameObjectiveManager* objectives = nullptr;
};

TEST_F(ObjectivesTest, TasksCountByIdRewardsArePaidAndTheLastObjectiveLeavesAnEmptyList) {
    StartFromTheFirst();
    EXPECT_EQ(Row("A"), "Open boxes <color=red>(0/1)</color>");
    EXPECT_EQ(Row("B"), "Place items <color=red>(0/3)</color>");
    const int cash = Cash(), blitz = Blitz();

    // The second task counts by its id, whatever its place; it ends on its third report.
    for (int i = 0; i < 4; ++i) objectives->OnPerformTask("B");
    // Entry 1 is B, which asks for three. The fourth report is dropped, so the count stays at 3.
    EXPECT_EQ(objectives->objectiveData->currentObjectiveTasks[1].taskCount, 3);
    // Once the amount is met, the count loses its red markup.
    EXPECT_EQ(Row("B"), "Place items (3/3)");
    EXPECT_EQ(RowColor("B").g, 1.0f);
    EXPECT_EQ(RowColor("A").r, 1.0f);
    objectives->OnPerformTask("Unknown");
    // B is complete and an unknown id has been reported, but A is still open, so nothing may be
    // paid yet.
    EXPECT_EQ(Cash(), cash);

    // The last task ends the objective: its cash is paid (the employee is not), the next one shows.
    objectives->OnPerformTask("A");
    Step();
    // Exactly 300 is added: the employee reward's amount of 5 must not leak into the cash.
    EXPECT_EQ(Cash(), cash + 300);
    EXPECT_EQ(objectives->objectiveData->sequentialObjectiveIndex, 1);
    EXPECT_EQ(Row("A"), "none");
    EXPECT_EQ(Row("B"), "none");
    EXPECT_EQ(Row("C"), "Sell items <color=red>(0/2)</color>");

    // After the last objective nothing is current, and the list is gone from the HUD.
    objectives->OnPerformTask("C");
    objectives->OnPerformTask("C");
    Step();
    EXPECT_EQ(Blitz(), blitz + 4);
    EXPECT_EQ(objectives->currentObjective, nullptr);
    EXPECT_TRUE(objectives->objectiveData->currentObjectiveTasks.empty());
    // The index ends one past the last objective: 0 and 1 are the two authored ones, and 2 means
    // that none is left.
    EXPECT_EQ(objectives->objectiveData->sequentialObjectiveIndex, 2);
    EXPECT_EQ(runtime->Find("Canvas/ObjectivesBox/Box/Tasks")->transform().childCount(), 0);
    EXPECT_FALSE(runtime->Find("Canvas/ObjectivesBox/Box")->activeSelf());
    // Late reports and another request for an objective must neither pay again nor fail once
    // nothing is current.
    objectives->OnPerformTask("C");
    objectives->SetNewObjective();
    EXPECT_EQ(Cash(), cash + 300);
    EXPECT_EQ(Blitz(), blitz + 4);
}

TEST_F(ObjectivesTest, SavedProgressIsMatchedByTaskIdEvenWhenTheSavedListIsShorter) {
    // Saved before the objective had its first task: only B, with two of three done.
    auto saved = std::make_shared<ObjectivesSavableData>();
    saved->sequentialObjectiveIndex = 0;
    // The record lacks A, holds B in the first place instead of the second, and has an entry the
    // objective no longer knows. Matching by position would give A the count of 2.
    saved->currentObjectiveTasks = {{"B", 2, false}, {"Gone", 4, false}};
    PlayServicesManager::instance->AddFileInGameData("ObjectivesData", saved);
    // Start-up has registered saving actions of its own, so the later check compares with this
    // number instead of a fixed one.
    const size_t actions = GameController::instance->savingActions.size();

    // The record has to be in the game data before this routine starts, because it is read from
    // there.
    objectives->StartRoutine(objectives->InitializeData());
    GameObjectiveUIManager::instance->StartRoutine(GameObjectiveUIManager::instance->InitializeUI());
    Step(3);
    objectives->SetNewObjective();  // the current objective is not done: it stays
    ASSERT_NE(objectives->currentObjective, nullptr);
    EXPECT_EQ(objectives->currentObjective->objectiveId, "First");
    const auto& tasks = objectives->objectiveData->currentObjectiveTasks;
    // The saved list also had two entries, so the size alone proves little. The ids below show
    // that A was added and "Gone" was dropped.
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].taskId, "A");
    EXPECT_EQ(tasks[0].taskCount, 0);
    EXPECT_EQ(tasks[1].taskId, "B");
    EXPECT_EQ(tasks[1].taskCount, 2);
    EXPECT_EQ(Row("A"), "Open boxes <color=red>(0/1)</color>");
    EXPECT_EQ(Row("B"), "Place items <color=red>(2/3)</color>");
    // The loaded progress is saved from now on.
    EXPECT_EQ(GameController::instance->savingActions.size(), actions + 1);

    const int cash = Cash();
    // This brings B from 2 to 3 and completes it.
    objectives->OnPerformTask("B");
    EXPECT_EQ(Cash(), cash) << "A is still open";
    objectives->OnPerformTask("A");
    EXPECT_EQ(Cash(), cash + 300);
}

TEST_F(ObjectivesTest, SavedProgressThatMeetsEveryAmountEndsTheObjectiveAtTheStart) {
    auto saved = std::make_shared<ObjectivesSavableData>();
    saved->sequentialObjectiveIndex = 0;
    // B has 7 where 3 are needed, but its flag is still false. Completion therefore has to come
    // from the count and not from the saved flag.
    saved->currentObjectiveTasks = {{"A", 1, true}, {"B", 7, false}};  // B asked for more once
    PlayServicesManager::instance->AddFileInGameData("ObjectivesData", saved);
    objectives->StartRoutine(objectives->InitializeData());
    Step(2);
    // Cash is read before SetNewObjective because the reward is paid inside that call.
    const int cash = Cash();
    objectives->SetNewObjective();
    EXPECT_EQ(Cash(), cash + 300);
    ASSERT_NE(objectives->currentObjective, nullptr);
    // The same call also moves on to the next objective, with no frame in between.
    EXPECT_EQ(objectives->currentObjective->objectiveId, "Second");
}

TEST_F(ObjectivesTest, TheRowsFollowTheLanguage) {
    StartFromTheFirst();
    LocalizationManager::instance->OnUpdateLocalization(2, false);  // Spanish
    Step(3);
    // The translation comes from the game's own text table, so the description authored above must
    // match a row there exactly.
    EXPECT_EQ(Row("A"), "Abre cajas <color=red>(0/1)</color>");
    objectives->OnPerformTask("A");
    // The row is read without a step in between: a report updates the HUD at once.
    EXPECT_EQ(Row("A"), "Abre cajas (1/1)");
}

// Every text the objectives and the notification kinds bring has a row in the text table, with a
// translation in every language.
class ObjectivesContent : public HeadlessFixture {};

TEST_F(ObjectivesContent, EveryTaskAndNotificationTextIsInEveryLanguage) {
    auto table = files::ReadText(std::string(MOTEL_ASSETS_DIR) + "/localization/Localization.tsv").value_or("");
    auto rowOf = [&](const std::string& text) -> std::string {
        // The newline before and the tab behind make the whole first cell match, so "Open" would
        // not find "Open boxes". The table's first line has no newline before it and is therefore
        // never matched.
        size_t at = table.find("\n" + text + "\t");
        if (at == std::string::npos) return "";
        size_t end = table.find('\n', at + 1);
        // Both newlines are left out: with `at` 10 and `end` 30, characters 11 to 29 are returned.
        // On a last line without a newline, `end` is npos and substr stops at the end of the text.
        return table.substr(at + 1, end - at - 1);
    };
    std::vector<std::string> texts;
    auto objectives = resources::LoadAll<GameObjective>("DataLoad/ObjectiveData");
    ASSERT_FALSE(objectives.empty());
    for (const auto& objective : objectives) {
        EXPECT_FALSE(objective->rewards.empty()) << objective->objectiveId;
        for (const ObjectiveTask& task : objective->objectiveTasks) texts.push_back(task.taskDescription);
    }
    auto scene = nlohmann::ordered_json::parse(
        files::ReadText(std::string(MOTEL_ASSETS_DIR) + "/scenes/gameplay.json").value_or(""), nullptr, false);
    for (auto& object : scene["objects"])
        for (auto& component : object.value("components", nlohmann::ordered_json::array()))
            if (component.value("type", "") == "NotificationManager")
                for (auto& kind : component["gameNotifications"]) texts.push_back(kind.value("description", ""));
    // This keeps the loop below from passing merely because hardly any texts were collected.
    ASSERT_GT(texts.size(), objectives.size());
    for (const std::string& text : texts) {
        std::string row = rowOf(text);
        ASSERT_FALSE(row.empty()) << text;
        // Cells are counted as tabs plus one, so the source text and four translations make 5. Two
        // tabs in a row mean an empty cell. The loop stops before the last character, so a tab at
        // the very end is not counted and an empty last cell shows up as a count of 4.
        int cells = 1;
        for (size_t i = 0; i + 1 < row.size(); ++i)
            if (row[i] == '\t') {
                EXPECT_NE(row[i + 1], '\t') << text;
                ++cells;
            }
        EXPECT_EQ(cells, 5) << text;
    }
}

}  // namespace
