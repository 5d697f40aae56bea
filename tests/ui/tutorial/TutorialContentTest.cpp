// The authored tutorial of the gameplay scene: the ids the game's code names are there, every
// step waits for something the game really reports, and what a step points at exists.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/tutorial/GameTutorialManager.h"

namespace {

using nlohmann::ordered_json;

// Starts the gameplay scene headless before each test and checks the tutorial data it loaded. The
// tests read that data through `tutorial`, which SetUp takes from the manager's static instance
// once start-up has run. One test compares areas with fixed ids and positions, one matches the
// action ids of steps against a list and a pattern, and the last walks the authored JSON beside
// the loaded data by index, so both must keep the same order.
class TutorialContentTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp so that the flag already holds while the base runs.
        withServices = true;
        HeadlessFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // `tutorial` without a null check.
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        tutorial = GameTutorialManager::instance;
        ASSERT_TRUE(tutorial && tutorial->isDataInitialized);
    }
    // Linear search by id: the first match wins and an unknown id gives null. The pointer goes
    // into the manager's own vector, so it holds only while that vector is not changed.
    const AreaTutorials* Area(const std::string& id) const {
        for (const auto& area : tutorial->tutorialAreas)
            if (area.areadId == id) return &area;
        return nullptr;
    }
    GameTutorialManager* tutorial = nullptr;
};

TEST_F(TutorialContentTest, TheAreasTheGameNamesAreThereAndTheDepartmentsWaitAtTheirPlaces) {
    for (const char* id : {"Room_1", "Room_1_Item", "Room_Cleaning", "SuperStore", "Laundry_Item", "Open_Laundry",
                           "Serve_LaundryCustomer", "Open_Motel"})
        EXPECT_NE(Area(id), nullptr) << id;
    // The dependent-area check reads the department flags for positions 9 onward only.
    const std::vector<std::string> departments = {"GasStation", "Laundry", "Gym", "Pool", "CarWasher", "Cafe"};
    // Fatal because the loop below indexes 9 + i: six departments need exactly 15 areas, at
    // positions 9 to 14.
    ASSERT_EQ(tutorial->tutorialAreas.size(), 9 + departments.size());
    for (size_t i = 0; i < departments.size(); ++i) {
        const AreaTutorials& area = tutorial->tutorialAreas[9 + i];
        EXPECT_EQ(area.areadId, departments[i]);
        EXPECT_TRUE(area.isActionDependentTutorial && !area.canShowAreaTutorial) << area.areadId;
    }
    // A new game shows the first area; the areas this build cannot offer stay hidden.
    EXPECT_EQ(tutorial->currentArea, 0);
    EXPECT_FALSE(Area("Room_Cleaning")->canShowAreaTutorial);
    EXPECT_FALSE(Area("SuperStore")->canShowAreaTutorial);
    EXPECT_TRUE(Area("Open_Laundry")->canShowAreaTutorial) << "the computer opens only after it";
    EXPECT_TRUE(Area("Serve_LaundryCustomer")->canShowAreaTutorial) << "the shop opens only after it";
}

TEST_F(TutorialContentTest, EveryStepWaitsForAnActionTheGameReports) {
    // Exact ids, then the families the computer builds (tabs, sub-categories, tiles).
    const std::set<std::string> reported = {"PC_Press",   "Order_Btn",    "Blitz_Btn",    "Delivery_Arrive",
                                            "Box_Open",   "Box_Interact", "Interact_Btn", "PaintGun_Pick",
                                            "Paint_Wall", "Paint_Floor"};
    // regex_match must cover the whole id: "Tab_Press_6" and "Tile_Paint_1_1" pass, "Tab_Press_7"
    // does not. "Laundary" is the spelling the ids use, so "Laundry_0_0" would fail.
    const std::regex families(
        "Tab_Press_[0-6]|(Furniture|Accessories|Paint|Products|Racks|Pool|Laundary|Gym|Cafe)_[0-9]+|"
        "Tile_(Furniture|Accessories|Paint|Products|Racks|Pool|Laundary|Gym|Cafe)_[0-9]+_[0-9]+");
    int actions = 0;
    for (const auto& area : tutorial->tutorialAreas)
        for (const auto& task : area.tutorialTasks)
            for (const auto& step : task.subTasks) {
                // With no action id there is nothing to match against the list.
                if (step.actionBtnId.empty()) continue;
                ++actions;
                EXPECT_TRUE(reported.contains(step.actionBtnId) || std::regex_match(step.actionBtnId, families))
                    << area.areadId << "/" << step.subTaskId << " waits for " << step.actionBtnId;
            }
    // Keeps the test from passing on empty content, where the loop would check nothing.
    EXPECT_GT(actions, 20);
}

TEST_F(TutorialContentTest, WhatAStepPointsAtIsInTheScene) {
    std::ifstream in(std::string(MOTEL_ASSETS_DIR) + "/templates/Tutorial.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // object and stops the test below.
    ordered_json authored = ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(authored.is_object());
    const ordered_json& areas = authored["components"][1]["tutorialAreas"];
    ASSERT_EQ(areas.size(), tutorial->tutorialAreas.size());
    int references = 0;
    for (size_t a = 0; a < areas.size(); ++a)
        for (size_t t = 0; t < areas[a]["tutorialTasks"].size(); ++t)
            for (size_t s = 0; s < areas[a]["tutorialTasks"][t]["subTasks"].size(); ++s) {
                const ordered_json& desc = areas[a]["tutorialTasks"][t]["subTasks"][s];
                const TutorialSubTask& step = tutorial->tutorialAreas[a].tutorialTasks[t].subTasks[s];
                // Pairs each JSON key with the loaded handle it should have filled.
                const std::pair<const char*, const engine::Handle<engine::GameObject>*> fields[] = {
                    {"taskTarget", &step.taskTarget},
                    {"btnToBeCutOut", &step.btnToBeCutOut},
                    {"subTaskUIObject", &step.subTaskUIObject},
                    {"subTaskObject", &step.subTaskObject}};
                for (const auto& [name, handle] : fields) {
                    // An absent key means the step points at nothing there, so an empty handle is
                    // fine.
                    if (!desc.contains(name)) continue;
                    ++references;
                    EXPECT_TRUE(*handle) << step.subTaskId << " " << name << " " << desc[name];
                }
                // A step that cuts out a button or puts the hand on it names one.
                if (step.displayHandAnim) {
                    // The loop above has already required a handle for this key if it is present,
                    // so here only its presence is left to check.
                    EXPECT_TRUE(desc.contains("btnToBeCutOut")) << step.subTaskId;
                }
            }
    EXPECT_GT(references, 10);
}

}  // namespace
