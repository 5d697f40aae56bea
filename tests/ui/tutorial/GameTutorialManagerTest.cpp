/*
 * Runs the tutorial manager inside the loaded gameplay scene and checks what it shows, completes,
 * saves and restores. Tests build small trees of areas, tasks and steps and swap them in for the
 * scene's content, then ask the manager to pick the step to show. Progress is reported by action
 * id or by task, step and area ids, and the outcome is read from the current step, the completion
 * flags, the analytics events and the scene's widgets. The loading tests extend the same fixture:
 * they put a record in the save dictionary and run the initialization routine again. Routines move
 * on as a test steps frames or advances time, so the number of steps between two checks is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/save/PlayServicesManager.h"
#include "floor/Box.h"
#include "floor/BoxManager.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/anim/Animator.h"
#include "platform/fx/Outline.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "services/FirebaseManager.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/UIController.h"
#include "ui/effects/InvertedUIMask.h"
#include "ui/effects/StencilCutout.h"
#include "ui/tutorial/GameTutorialManager.h"

using namespace engine;

namespace {

// Tests that look only at flags, ids or saved records leave the action empty.
TutorialSubTask SubTask(const std::string& id, const std::string& action = "") {
    TutorialSubTask step;
    step.subTaskId = id;
    step.actionBtnId = action;
    return step;
}

TutorialTask Task(const std::string& id, std::vector<TutorialSubTask> steps) {
    TutorialTask task;
    task.taskId = id;
    task.subTasks = std::move(steps);
    return task;
}

// A dependent area starts hidden and has to be enabled before it can be chosen; any other area may
// show from the start.
AreaTutorials Area(const std::string& id, std::vector<TutorialTask> tasks, bool dependent = false) {
    AreaTutorials area;
    area.areadId = id;
    area.isActionDependentTutorial = dependent;
    area.canShowAreaTutorial = !dependent;
    area.tutorialTasks = std::move(tasks);
    return area;
}

// Two areas: three tasks of four steps, then one task of one step.
std::vector<AreaTutorials> Sample() {
    // Step numbers run on across the tasks (C0 and C1, then C2, then C3), so the id of the step on
    // screen also tells which task is current.
    return {Area("Room_Cleaning", {Task("Clean_T0", {SubTask("C0", "A0"), SubTask("C1", "A1")}),
                                   Task("Clean_T1", {SubTask("C2", "A2")}), Task("Clean_T2", {SubTask("C3", "A3")})}),
            Area("SuperStore", {Task("Store_T0", {SubTask("S0", "B0")})})};
}

// The gameplay scene started to its end; each test authors the content it needs.
class GameTutorialManagerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp so that it is in place when the runtime is built; the tests
        // read analytics events and stored save data.
        withServices = true;
        HeadlessFixture::SetUp();
        StartGameplay();
    }
    // Content passed in replaces the scene's own after the load but before the frames that
    // initialize the data, so a saved record is applied to it. Without content, the scene's own
    // tutorial goes through the start and a test swaps it later with Use. The call also refreshes
    // the tutorial pointer, which belongs to the runtime it was taken from.
    void StartGameplay(const std::vector<AreaTutorials>* content = nullptr) {
        // A fatal assertion returns from this helper only. When SetUp made the call, GoogleTest
        // then skips the test body; a test that makes the call itself runs on.
        ASSERT_TRUE(LoadScene("gameplay"));
        tutorial = GameTutorialManager::instance;
        ASSERT_NE(tutorial, nullptr);
        if (content) tutorial->tutorialAreas = *content;
        ASSERT_TRUE(StepUntil(*backend, Ready));
    }
    // The tutorial manager is read without a null test because StartGameplay asserts it before
    // waiting on this predicate.
    static bool Ready() {
        return GameController::instance && GameController::instance->isDataInitialized &&
               GameTutorialManager::instance->isDataInitialized && FirebaseManager::instance &&
               FirebaseManager::instance->isInitialized;
    }
    // Takes the areas by value, so a test can pass the same vector again to start over, and later
    // changes to its own copy do not reach the manager. Setting the current area to -1 makes the
    // check choose an area afresh instead of carrying on with the previous one.
    void Use(std::vector<AreaTutorials> areas) {
        tutorial->tutorialAreas = std::move(areas);
        tutorial->isTutorialComplete = false;
        tutorial->currentArea = -1;
        tutorial->CheckToDisplayTutorial();
    }
    // "area/step" of the step on screen; "" for none.
    std::string Shown() const {
        // The area index is used only when there is a current step, since currentArea may be -1
        // otherwise.
        const TutorialSubTask* step = tutorial->CurrentSubTask();
        return step ? tutorial->tutorialAreas[tutorial->currentArea].areadId + "/" + step->subTaskId : "";
    }
    // Uses at(), so a wrong index throws instead of reading past the end.
    TutorialTask& TaskAt(int area, int task) { return tutorial->tutorialAreas.at(area).tutorialTasks.at(task); }
    // Counts over the whole event log, not since the last call. A count still at 1 after a second
    // report therefore proves that the repeat logged nothing.
    static long Events(const std::string& name) {
        const auto& events = sdk::SdkServices::Instance()->analytics().events();
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
    }
    // True only when the object and all its parents are active. A path that finds no object also
    // gives false, so a check for "not active" depends on the path being spelled right.
    bool Active(const std::string& path) const {
        GameObject* go = runtime->Find(path);
        return go && go->activeInHierarchy();
    }
    // The path must exist: the result of the search is dereferenced directly.
    ui::RectTransform* Rect(const std::string& path) const {
        return runtime->Find(path)->GetComponent<ui::RectTransform>();
    }
    GameObject* CutOut() const { return tutorial->cutOutObject.Get(); }
    // A step that dims the screen around a HUD button.
    TutorialSubTask OverlayStep(const std::string& id, const std::string& action, const std::string& button) {
        // The button is looked up at once, so the scene has to be loaded before this is called.
        TutorialSubTask step = SubTask(id, action);
        step.displayUIOverlayScreen = true;
        step.fadeOverlayScreen = true;
        step.btnToBeCutOut = runtime->Find(button);
        return step;
    }

    GameTutorialManager* tutorial = nullptr;
};

// Half a pixel of tolerance absorbs the rounding that comes from computing the same rectangle
// under different parents.
void ExpectSameScreenRect(const ui::Rect& a, const ui::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
    EXPECT_NEAR(a.width, b.width, 0.5f);
    EXPECT_NEAR(a.height, b.height, 0.5f);
}

// ---------------- the current step ----------------

TEST_F(GameTutorialManagerTest, TheStepOnScreenIsTheFirstOpenStepOfTheFirstOpenTaskOfTheFirstAreaThatMayShow) {
    struct Case {
        const char* what;
        // Applied to a fresh Sample before it is handed over, so each case describes progress made
        // before the step is chosen.
        std::function<void(std::vector<AreaTutorials>&)> progress;
        std::string shown;
        bool tutorialComplete;
    };
    const Case cases[] = {
        {"fresh", [](auto&) {}, "Room_Cleaning/C0", false},
        {"first step done", [](auto& a) { a[0].tutorialTasks[0].subTasks[0].subTaskComplete = true; },
         "Room_Cleaning/C1", false},
        {"first task done", [](auto& a) { a[0].tutorialTasks[0].taskComplete = true; }, "Room_Cleaning/C2", false},
        {"a task whose steps are all done is passed over",
         [](auto& a) {
             for (auto& s : a[0].tutorialTasks[0].subTasks) s.subTaskComplete = true;
         },
         "Room_Cleaning/C2", false},
        {"first area done", [](auto& a) { a[0].areaTutorialComplete = true; }, "SuperStore/S0", false},
        {"first area may not show", [](auto& a) { a[0].canShowAreaTutorial = false; }, "SuperStore/S0", false},
        {"an area without an open task ends as it is chosen",
         [](auto& a) {
             for (auto& t : a[0].tutorialTasks) t.taskComplete = true;
         },
         "SuperStore/S0", false},
        {"every area done",
         [](auto& a) {
             for (auto& area : a) area.areaTutorialComplete = true;
         },
         "", true},
        {"only an area that may not show is left",
         [](auto& a) {
             // Nothing can be shown here, yet the tutorial is not complete, because the hidden
             // area is still open. An empty screen alone does not mean the end.
             a[0].areaTutorialComplete = true;
             a[1].canShowAreaTutorial = false;
         },
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto areas = Sample();
        c.progress(areas);
        // Use also resets the completion flag, so a true left by one case cannot leak into the
        // next.
        Use(areas);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(tutorial->isTutorialComplete, c.tutorialComplete);
    }
    // The area that had no open task left was marked complete on the way.
    EXPECT_TRUE(tutorial->tutorialAreas[0].areaTutorialComplete);
}

// ---------------- completion ----------------

TEST_F(GameTutorialManagerTest, AnActionIdCompletesOnlyTheStepOnScreenAndItsCallbackRunsOnce) {
    Use(Sample());
    int calls = 0;
    auto count = [&] { ++calls; };
    // C0 waits for "A0". Neither an action that belongs to a later step nor an empty id may
    // complete it or run the callback.
    tutorial->OnActionBtnPressed("A1", count);  // a later step's action
    tutorial->OnActionBtnPressed("", count);
    EXPECT_EQ(Shown(), "Room_Cleaning/C0");
    EXPECT_EQ(calls, 0);

    tutorial->OnActionBtnPressed("A0", count);
    EXPECT_EQ(Shown(), "Room_Cleaning/C1");
    EXPECT_EQ(calls, 1);
    tutorial->OnActionBtnPressed("A0", count);
    EXPECT_EQ(calls, 1) << "a pressed action is not remembered for later";

    // The on-screen step reported twice: the second report changes nothing.
    tutorial->OnSubTaskComplete("Clean_T0", "C1", "Room_Cleaning", count);
    tutorial->OnSubTaskComplete("Clean_T0", "C1", "Room_Cleaning", count);
    // One call came from "A0" and one from the first report of C1; the repeated report added none.
    EXPECT_EQ(calls, 2);
    // C1 was the last open step of Clean_T0, so it also closes the task, whose event is named
    // area, task and "Cmplt" joined by underscores.
    EXPECT_EQ(Events("Room_Cleaning_Clean_T0_Cmplt"), 1);
    EXPECT_EQ(Shown(), "Room_Cleaning/C2");
}

TEST_F(GameTutorialManagerTest, AStepReportedEarlyIsRecordedSilentlyAndItsDoneTaskIsSkippedWhenItsTurnComes) {
    Use(Sample());
    int calls = 0;
    // The argument order here is task, step, area, while SetSubTaskToComplete and
    // IsAreaTutorialComplete take the area first. All are strings, so a swap compiles and then
    // matches nothing.
    tutorial->OnSubTaskComplete("Clean_T1", "C2", "Room_Cleaning", [&] { ++calls; });
    tutorial->OnSubTaskComplete("Store_T0", "S0", "SuperStore");
    EXPECT_EQ(calls, 1) << "newly completed, so the callback runs";
    EXPECT_EQ(Shown(), "Room_Cleaning/C0") << "the screen keeps its step";
    // C2 is the only step of Clean_T1, so recording it completes the task too.
    EXPECT_TRUE(TaskAt(0, 1).taskComplete);

    tutorial->OnActionBtnPressed("A0");
    // This closes Clean_T0. The next task in order, Clean_T1, is already done, so the choice lands
    // on Clean_T2 and its step C3.
    tutorial->OnActionBtnPressed("A1");
    EXPECT_EQ(Shown(), "Room_Cleaning/C3") << "the task done early is passed over";
    tutorial->OnActionBtnPressed("A3");
    // The second area's only task was done early too: it ends as it is chosen.
    EXPECT_TRUE(tutorial->isTutorialComplete);
    EXPECT_EQ(Events("Room_Cleaning_Clean_T0_Cmplt"), 1);
    EXPECT_EQ(Events("Room_Cleaning_Clean_T2_Cmplt"), 1);
    EXPECT_EQ(Events("Room_Cleaning_Clean_T1_Cmplt"), 0) << "done off screen: no event";
    EXPECT_EQ(Events("SuperStore_Store_T0_Cmplt"), 0);
}

TEST_F(GameTutorialManagerTest, AReportWhoseIdsDoNotMatchChangesNothing) {
    struct Case {
        const char* what;
        std::string task, step, area;
    };
    const Case cases[] = {
        {"unknown area", "Clean_T0", "C0", "Nowhere"},
        {"unknown task", "Nope", "C0", "Room_Cleaning"},
        {"a step of another task", "Clean_T1", "C0", "Room_Cleaning"},
        {"unknown step in the current area", "Clean_T0", "C9", ""},
        {"a complete area", "Store_T0", "S0", "SuperStore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto areas = Sample();
        // The second area is closed up front for the last case. The others are unaffected, since
        // Room_Cleaning comes first and stays on screen.
        areas[1].areaTutorialComplete = true;
        Use(areas);
        int calls = 0;
        // An empty area id stands for the area on screen. In that case the area and the task are
        // found and only the step "C9" is missing.
        tutorial->OnSubTaskComplete(c.task, c.step, c.area, [&] { ++calls; });
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Shown(), "Room_Cleaning/C0");
        for (const auto& area : tutorial->tutorialAreas)
            for (const auto& task : area.tutorialTasks)
                for (const auto& step : task.subTasks) EXPECT_FALSE(step.subTaskComplete) << step.subTaskId;
    }
    // Without an area id and with none on screen, a report has nowhere to go.
    auto done = Sample();
    // With every area complete none is current, so an empty area id has nothing to fall back on.
    for (auto& area : done) area.areaTutorialComplete = true;
    Use(done);
    tutorial->OnSubTaskComplete("Clean_T0", "C0");
    EXPECT_FALSE(TaskAt(0, 0).subTasks[0].subTaskComplete);
}

TEST_F(GameTutorialManagerTest, TheLastTaskEndsItsAreaAndTheLastAreaEndsTheTutorial) {
    Use(Sample());
    // Four actions walk through three tasks: A0 and A1 close the first, A2 the second and A3 the
    // third, and with it the area.
    for (const char* action : {"A0", "A1", "A2", "A3"}) tutorial->OnActionBtnPressed(action);
    for (const char* task : {"Clean_T0", "Clean_T1", "Clean_T2"})
        EXPECT_EQ(Events(std::string("Room_Cleaning_") + task + "_Cmplt"), 1) << task;
    EXPECT_TRUE(tutorial->IsAreaTutorialComplete("Room_Cleaning"));
    EXPECT_EQ(Shown(), "SuperStore/S0");
    // The same unknown id is asked again after the tutorial has ended, where the answer turns to
    // true.
    EXPECT_FALSE(tutorial->IsAreaTutorialComplete("Open_Laundry")) << "an id no area has";

    tutorial->OnActionBtnPressed("B0");
    EXPECT_EQ(Events("SuperStore_Store_T0_Cmplt"), 1);
    EXPECT_TRUE(tutorial->isTutorialComplete);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(tutorial->IsAreaTutorialComplete("Open_Laundry")) << "a finished tutorial opens everything";
    // The end of the tutorial starts a routine, which gets two frames to finish.
    Step(2);
    EXPECT_TRUE(GameController::instance->initializationComplete) << "the end-of-tutorial routine ran";
}

TEST_F(GameTutorialManagerTest, AForcedTaskEndsWithItsEventAndTakesItsStepOffTheScreen) {
    auto areas = Sample();
    // The first step gets an overlay so that there is something on the screen for the forced
    // completion to take down.
    areas[0].tutorialTasks[0].subTasks[0] = OverlayStep("C0", "A0", "Canvas/FPSModePanel/PauseButton");
    Use(areas);
    ASSERT_TRUE(Active("Canvas/Tutorial/OverlayPanel"));

    // Both steps of the task are still open. Forcing the task skips them, and the screen goes
    // straight to C2 instead of C1.
    tutorial->SetSubTaskToComplete("Room_Cleaning", "Clean_T0", true);
    EXPECT_EQ(Events("Room_Cleaning_Clean_T0_Cmplt"), 1);
    EXPECT_FALSE(Active("Canvas/Tutorial/OverlayPanel"));
    EXPECT_FALSE(CutOut()->activeSelf());
    EXPECT_EQ(Shown(), "Room_Cleaning/C2");

    // A later task: its event is logged, the screen keeps its step; a second time does nothing.
    tutorial->SetSubTaskToComplete("Room_Cleaning", "Clean_T2", true);
    tutorial->SetSubTaskToComplete("Room_Cleaning", "Clean_T2", true);
    EXPECT_EQ(Events("Room_Cleaning_Clean_T2_Cmplt"), 1);
    EXPECT_EQ(Shown(), "Room_Cleaning/C2");

    // Without a task id the whole area ends, silently.
    tutorial->SetSubTaskToComplete("SuperStore", "", true);
    // SuperStore is not the area on screen, so ending it leaves C2 where it is.
    EXPECT_TRUE(tutorial->IsAreaTutorialComplete("SuperStore"));
    EXPECT_EQ(Events("SuperStore_Store_T0_Cmplt"), 0);
    EXPECT_EQ(Shown(), "Room_Cleaning/C2");
}

// ---------------- queries, gates and corrections ----------------

TEST_F(GameTutorialManagerTest, TheQueriesAnswerForAreasTasksAndSteps) {
    auto areas = Sample();
    // Only the task flag is set and its steps stay open. A done task answers for every step asked
    // about, which is why even the unknown "C9" gives true, and a complete area answers the same
    // way for unknown tasks.
    areas[0].tutorialTasks[0].taskComplete = true;
    // The opposite mismatch: the step answers true by its own flag while its task answers false.
    areas[0].tutorialTasks[1].subTasks[0].subTaskComplete = true;  // its task still open
    areas[1].areaTutorialComplete = true;
    Use(areas);
    struct Case {
        std::string area, task, step;
        bool complete;
    };
    const Case cases[] = {
        {"Room_Cleaning", "Clean_T0", "", true},    {"Room_Cleaning", "Clean_T0", "C9", true},
        {"Room_Cleaning", "Clean_T1", "C2", true},  {"Room_Cleaning", "Clean_T1", "", false},
        {"Room_Cleaning", "Clean_T1", "C9", false}, {"Room_Cleaning", "Clean_T2", "C3", false},
        {"Room_Cleaning", "Nope", "C0", false},     {"SuperStore", "Nope", "Nope", true},
        {"Nowhere", "Clean_T0", "C0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tutorial->IsAreaTutorialComplete(c.area, c.task, c.step), c.complete)
            << c.area << " / " << c.task << " / " << c.step;
    EXPECT_FALSE(tutorial->IsAreaTutorialComplete("Room_Cleaning"));
    EXPECT_TRUE(tutorial->IsAreaTutorialComplete("SuperStore"));
}

TEST_F(GameTutorialManagerTest, AnActionDependentAreaIsEnabledOnlyPastTheFirstTwoAreas) {
    struct Case {
        std::vector<std::string> done;
        std::string enable;
        bool showable;
    };
    const Case cases[] = {
        {{}, "Pool", false},
        {{}, "SuperStore", false},
        {{"Room_Cleaning"}, "SuperStore", true},
        {{"Room_Cleaning"}, "Pool", false},
        {{"Room_Cleaning", "SuperStore"}, "Pool", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enable + " after " + std::to_string(c.done.size()) + " areas");
        // The last two areas are dependent and so start hidden. As the cases show, SuperStore can
        // be enabled once Room_Cleaning is done, but Pool needs both of the areas before it.
        std::vector<AreaTutorials> areas = {Area("Room_Cleaning", {Task("R", {SubTask("R0")})}),
                                            Area("SuperStore", {Task("S", {SubTask("S0")})}, true),
                                            Area("Pool", {Task("P", {SubTask("P0")})}, true)};
        for (auto& area : areas)
            area.areaTutorialComplete = std::find(c.done.begin(), c.done.end(), area.areadId) != c.done.end();
        Use(areas);
        tutorial->SetAreaTutorialToShow(c.enable);
        // Looked up by id afterwards, so a refused request reads as false from the area's own
        // flag.
        bool showable = false;
        for (const auto& area : tutorial->tutorialAreas)
            if (area.areadId == c.enable) showable = area.canShowAreaTutorial;
        EXPECT_EQ(showable, c.showable);
        // With nothing on screen, the enabled area comes up at once.
        if (c.showable) {
            EXPECT_EQ(Shown(), c.enable + "/" + (c.enable == "Pool" ? "P0" : "S0"));
        }
    }
}

TEST_F(GameTutorialManagerTest, CorrectionsMarkTasksUpToOneReopenATaskAndFinishTheFirstAreas) {
    Use(Sample());
    // The named task is included: Clean_T0 and Clean_T1 are marked, Clean_T2 stays open.
    tutorial->MarkPreviousTasksComplete("Room_Cleaning", "Clean_T1");
    EXPECT_TRUE(TaskAt(0, 0).taskComplete && TaskAt(0, 1).taskComplete);
    EXPECT_FALSE(TaskAt(0, 2).taskComplete);
    EXPECT_EQ(Shown(), "Room_Cleaning/C3") << "the current area moves on";

    // Takes back the flag set above, because the area itself is still open. The same call further
    // down does nothing once the area is complete.
    tutorial->SetAreaTaskToIncomplete("Room_Cleaning", "Clean_T0");
    EXPECT_FALSE(TaskAt(0, 0).taskComplete);

    // A task id the area lacks marks every task without moving on.
    tutorial->MarkPreviousTasksComplete("Room_Cleaning", "Nope");
    for (const auto& task : tutorial->tutorialAreas[0].tutorialTasks) EXPECT_TRUE(task.taskComplete) << task.taskId;
    // All three tasks are done, yet the area is not: the correction sets task flags and leaves
    // closing the area to the next choice of a step.
    EXPECT_FALSE(tutorial->IsAreaTutorialComplete("Room_Cleaning"));

    // The argument is a count from the front, not an index: 1 completes Room_Cleaning and leaves
    // SuperStore open.
    tutorial->SetTutorialAreasToComplete(1);
    EXPECT_TRUE(tutorial->IsAreaTutorialComplete("Room_Cleaning"));
    tutorial->SetAreaTaskToIncomplete("Room_Cleaning", "Clean_T0");
    EXPECT_TRUE(TaskAt(0, 0).taskComplete) << "a complete area's tasks stay done";
    EXPECT_FALSE(tutorial->IsAreaTutorialComplete("SuperStore"));
    tutorial->SetTutorialAreasToComplete(5);  // more than there are
    EXPECT_TRUE(tutorial->IsAreaTutorialComplete("SuperStore"));
}

// The task id carries the box: "R1BoxPick_Paint_0_4" stands for paint, subcategory 0, item 4. A
// box is put back only if its task is open, no such box exists already and no delivery is placed.
TEST_F(GameTutorialManagerTest, MissingPaintBoxesComeBackForTheirOpenTasksWhenNoDeliveryIsOnItsWay) {
    std::vector<AreaTutorials> areas = {
        Area("Room_1", {Task("R1_PaintOrder", {SubTask("P0")}), Task("R1BoxPick_Paint_0_4", {SubTask("B0")}),
                        Task("R1BoxPick_Paint_1_1", {SubTask("B1")}), Task("R1BoxPick_Paint_2_0", {SubTask("B2")}),
                        Task("R1_WallPaint", {SubTask("W0")})})};
    areas[0].tutorialTasks[0].taskComplete = true;
    areas[0].tutorialTasks[2].taskComplete = true;  // that box was opened already
    Use(areas);
    BoxManager& boxes = *BoxManager::instance;
    // Counts spawned boxes by item, passing over empty handles and boxes without item data. The
    // "template" keyword is needed because the handle's type is a parameter of the lambda.
    auto count = [&](int sub, int item) {
        return std::count_if(boxes.spawnedBoxes.begin(), boxes.spawnedBoxes.end(), [&](const auto& h) {
            const Box* box = h ? h->template GetComponent<Box>() : nullptr;
            return box && box->itemData && box->itemData->mainCatID == CategoryName::Paint &&
                   box->itemData->subCatID == sub && box->itemData->itemID == item;
        });
    };
    auto spawn = [&] {
        tutorial->CheckTutorialPaintBoxes();
        // Boxes come out of a queue over several frames. The limit of 300 lets a spawn that never
        // ends fail in the checks below instead of hanging the test.
        for (int i = 0; i < 300 && (boxes.isSpawningBoxes || !boxes.boxQueue.empty()); ++i) Step();
    };
    auto& placed = DeliveryTruckManager::instance->truckData->placedDeliveries;
    // A default entry is enough, since it only has to make the list non-empty.
    placed.emplace_back();
    spawn();
    EXPECT_EQ(count(0, 4), 0) << "the order on its way brings them";
    placed.clear();
    spawn();
    spawn();  // a second check finds them and adds none
    EXPECT_EQ(count(0, 4), 1);
    EXPECT_EQ(count(1, 1), 0) << "its task is done";
    EXPECT_EQ(count(2, 0), 1);

    // A step can point at such a box; the box lights up.
    tutorial->tutorialAreas[0].tutorialTasks[1].subTasks[0].displayNavigationToTarget = true;
    // The id is resolved to a world object when the step is shown. With the order task done, this
    // box task is the first open one, so the check below picks it.
    tutorial->tutorialAreas[0].tutorialTasks[1].subTasks[0].dynamicItemId = "Box_Paint_0_4";
    tutorial->CheckToDisplayTutorial();
    // Read from the manager's own areas, because the resolved target is written there and not into
    // the test's vector.
    const TutorialSubTask& step = tutorial->tutorialAreas[0].tutorialTasks[1].subTasks[0];
    ASSERT_NE(step.taskTarget, nullptr);
    EXPECT_TRUE(step.taskTarget->GetComponent<fx::Outline>()->enabled());
    EXPECT_TRUE(tutorial->targetPointer->activeSelf());
    EXPECT_EQ(tutorial->targetPointer->transform().position(), step.taskTarget->transform().position());
}

// ---------------- loading and saving ----------------

class GameTutorialLoadingTest : public GameTutorialManagerTest {
protected:
    // Runs the loading again over `content` with `saved` as the stored record.
    void Load(std::vector<AreaTutorials> content, std::shared_ptr<TutorialSavable> saved) {
        // Both flags are cleared before the routine starts. Without that, the wait below would end
        // at once on the flag left by the scene's own start.
        tutorial->tutorialAreas = std::move(content);
        tutorial->isDataInitialized = false;
        tutorial->isTutorialComplete = false;
        // A null record empties the save dictionary, which stands for a game that has no tutorial
        // data stored.
        if (saved)
            PlayServicesManager::instance->AddFileInGameData("TutorialData", saved);
        else
            PlayServicesManager::instance->ClearDictionary();
        tutorial->StartRoutine(tutorial->InitializeTutorial());
        // At most 20 frames; the assertion after the loop tells a finished load from one that ran
        // out of frames.
        for (int i = 0; i < 20 && !tutorial->isDataInitialized; ++i) Step();
        ASSERT_TRUE(tutorial->isDataInitialized);
    }
    // The two flags follow each other as complete and showable, so mind their order when adding
    // cases.
    static TutorialSavableArea Entry(const std::string& id, bool complete, bool showable,
                                     std::vector<std::string> tasks = {}) {
        return {id, complete, showable, std::move(tasks)};
    }
    static std::shared_ptr<TutorialSavable> Record(std::vector<TutorialSavableArea> areas) {
        auto record = std::make_shared<TutorialSavable>();
        record->areas = std::move(areas);
        return record;
    }
    // Saves as during play, not as on leaving the game, so open order waits stay open, and then
    // reads the record back from the save store.
    std::shared_ptr<TutorialSavable> Saved() {
        tutorial->SaveTutorialData(false);
        return PlayServicesManager::instance->FetchData<TutorialSavable>("TutorialData");
    }
};

TEST_F(GameTutorialLoadingTest, TheSavedRecordListsEveryAreaInOrderWithItsDoneTasks) {
    auto areas = Sample();
    // A dependent area is the kind whose hidden state has to survive saving, so both fields are
    // set by hand on the sample.
    areas[1].isActionDependentTutorial = true;
    areas[1].canShowAreaTutorial = false;
    Use(areas);
    tutorial->OnActionBtnPressed("A0");
    tutorial->OnActionBtnPressed("A1");
    tutorial->OnSubTaskComplete("Clean_T1", "C2");  // under way steps are not kept; done tasks are
    std::shared_ptr<TutorialSavable> saved = Saved();
    ASSERT_TRUE(saved);
    // This number belongs to the record. It is separate from gameData's tutorialBuild, which the
    // loading tests expect to be 2.
    EXPECT_EQ(saved->tutorialBuildIndex, 1);
    ASSERT_EQ(saved->areas.size(), 2u);
    EXPECT_EQ(saved->areas[0].areaId, "Room_Cleaning");
    EXPECT_FALSE(saved->areas[0].isTutorialCompleted);
    EXPECT_TRUE(saved->areas[0].canShowAreaTutorial);
    // Only done tasks are listed. Clean_T2 is open and therefore absent.
    EXPECT_EQ(saved->areas[0].taskIds, (std::vector<std::string>{"Clean_T0", "Clean_T1"}));
    EXPECT_EQ(saved->areas[1].areaId, "SuperStore");
    EXPECT_FALSE(saved->areas[1].canShowAreaTutorial) << "a hidden action-dependent area stays hidden";
    EXPECT_TRUE(saved->areas[1].taskIds.empty());
}

TEST_F(GameTutorialLoadingTest, ARecordIsAppliedByArrayPositionWhateverItsLengthOrIds) {
    struct Case {
        const char* what;
        std::shared_ptr<TutorialSavable> saved;
        bool firstComplete;
        std::vector<bool> firstTasks;
        bool secondShowable;
    };
    const Case cases[] = {
        {"fewer entries: the rest keep their defaults",
         Record({Entry("Room_Cleaning", false, true, {"Clean_T1"})}),
         false,
         {false, true, false},
         false},
        {"more entries: the extra ones are ignored",
         Record({Entry("Room_Cleaning", false, true), Entry("SuperStore", false, true), Entry("Gym", true, true)}),
         false,
         {false, false, false},
         true},
        {"the saved ids are not compared",
         Record({Entry("SuperStore", true, false), Entry("Room_Cleaning", false, false)}),
         true,
         {false, false, false},
         false},
        {"unknown task ids are passed over",
         Record({Entry("Room_Cleaning", false, false, {"Nope", "Clean_T2"})}),
         false,
         {false, false, true},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto areas = Sample();
        // Only the dependent flag is turned on; canShowAreaTutorial is still true from Sample. The
        // first case expects false for this area, so loading itself hides a dependent area that
        // has no entry in the record.
        areas[1].isActionDependentTutorial = true;
        Load(areas, c.saved);
        const AreaTutorials& first = tutorial->tutorialAreas[0];
        // In the third case the entry named SuperStore completes Room_Cleaning, because it sits at
        // position 0. Inserting or reordering areas would therefore shift saved progress onto
        // other areas, while adding one at the end would not.
        EXPECT_EQ(first.areaTutorialComplete, c.firstComplete);
        EXPECT_TRUE(first.canShowAreaTutorial) << "an area that does not wait for an action always may show";
        for (size_t t = 0; t < c.firstTasks.size(); ++t)
            EXPECT_EQ(first.tutorialTasks[t].taskComplete, c.firstTasks[t]) << t;
        EXPECT_EQ(tutorial->tutorialAreas[1].canShowAreaTutorial, c.secondShowable);
        EXPECT_EQ(GameController::instance->gameData->tutorialBuild, 2);
    }
}

TEST_F(GameTutorialLoadingTest, ADamagedRecordKeepsWhatStillReadsAndStartsTheRestFresh) {
    // The first value is text that ends in the middle of a list. The others are valid JSON whose
    // fields have the wrong kind.
    const std::pair<const char*, GameDataValue> damaged[] = {
        {"not JSON", GameDataValue::Text("{\"areas\": [")},
        {"areas not a list", GameDataValue::Parsed(R"({"areas": 5})")},
        {"entries of the wrong kinds",
         GameDataValue::Parsed(R"({"areas": [{"isTutorialCompleted": "yes", "taskIds": "Clean_T0"}, 7]})")},
    };
    for (const auto& [what, value] : damaged) {
        SCOPED_TRACE(what);
        // Loading with nothing stored clears earlier progress first. The damaged value then goes
        // straight into the dictionary and the routine runs again, since Load takes well-formed
        // records only.
        Load(Sample(), nullptr);
        PlayServicesManager::instance->gameDataDict.Set("TutorialData", value);
        tutorial->isDataInitialized = false;
        tutorial->StartRoutine(tutorial->InitializeTutorial());
        for (int i = 0; i < 20 && !tutorial->isDataInitialized; ++i) Step();
        ASSERT_TRUE(tutorial->isDataInitialized);
        // Makes the manager choose a step from what was loaded, so that Shown has something to
        // report.
        tutorial->CheckToDisplayTutorial();
        // Had "yes" been read as true, SuperStore/S0 would be up; had the bare string "Clean_T0"
        // been read as a list, the step would be C2. C0 shows that both were dropped.
        EXPECT_EQ(Shown(), "Room_Cleaning/C0");
        EXPECT_EQ(GameController::instance->gameData->tutorialBuild, 2);
    }
}

TEST_F(GameTutorialLoadingTest, DependentAreasFollowTheDepartmentsOnceTheSuperStoreIsDone) {
    std::vector<AreaTutorials> areas = {Area("Room_Cleaning", {}), Area("SuperStore", {})};
    areas.push_back(Area("Pool", {Task("P", {SubTask("P0")})}, true));  // before position 9: never touched
    while (areas.size() < 9) areas.push_back(Area("Filler" + std::to_string(areas.size()), {}));
    // With the fillers taking positions 3 to 8, these three land on 9, 10 and 11, the range where
    // areas follow the departments.
    for (const char* id : {"GasStation", "Laundry", "Cafe"})
        areas.push_back(Area(id, {Task("T", {SubTask("S")})}, true));
    // An area follows the department named beside it below, not its own: GasStation appears when
    // the super store is open, Laundry when the station is.
    GameData& data = *GameController::instance->gameData;
    data.superStoreOpenStatus = true;  // GasStation
    data.stationOpenStatus = false;    // Laundry
    data.gymOpenStatus = true;         // Pool, which sits too early to follow it
    data.carwasherOpenStatus = false;  // Cafe
    auto showable = [&](const std::string& id) {
        for (const auto& area : tutorial->tutorialAreas)
            if (area.areadId == id) return area.canShowAreaTutorial;
        return false;
    };
    // One default entry per area, since records are applied by position; entries 1 and 10 are
    // SuperStore and Laundry.
    std::vector<TutorialSavableArea> entries(areas.size());
    entries[1].isTutorialCompleted = true;   // SuperStore done
    entries[10].canShowAreaTutorial = true;  // Laundry was enabled before
    Load(areas, Record(entries));
    EXPECT_TRUE(showable("GasStation"));
    EXPECT_FALSE(showable("Laundry")) << "a closed department hides its area again";
    EXPECT_FALSE(showable("Cafe"));
    EXPECT_FALSE(showable("Pool"));

    // Before the super store is done nothing follows the departments.
    entries[1].isTutorialCompleted = false;
    // The same departments, but now the saved flags stand: Laundry keeps the true from its entry
    // and GasStation the default false.
    Load(areas, Record(entries));
    EXPECT_FALSE(showable("GasStation"));
    EXPECT_TRUE(showable("Laundry"));
}

TEST_F(GameTutorialLoadingTest, LoadingBringsBackAPaintBoxWhoseTaskIsStillOpen) {
    std::vector<AreaTutorials> areas = {
        Area("Room_1", {Task("R1_PaintOrder", {SubTask("P0")}), Task("R1BoxPick_Paint_2_0", {SubTask("B2")})})};
    // No such box exists beforehand, so the one found at the end must come from the loading.
    ASSERT_EQ(BoxManager::instance->GetBoxById({"Paint", "2", "0"}, false), nullptr);
    // The order counts as done while the task of picking the box is open, which is the state where
    // the box would otherwise be missing.
    Load(areas, Record({Entry("Room_1", false, true, {"R1_PaintOrder"})}));
    BoxManager& boxes = *BoxManager::instance;
    for (int i = 0; i < 300 && (boxes.isSpawningBoxes || !boxes.boxQueue.empty()); ++i) Step();
    EXPECT_NE(boxes.GetBoxById({"Paint", "2", "0"}, false), nullptr);
}

TEST_F(GameTutorialLoadingTest, TheOrderWaitsCloseOnlyWhenTheGameIsLeftWithNoDeliveryPlaced) {
    struct Case {
        // The order wait closes in just one of the three combinations: leaving with no delivery
        // placed.
        bool leaving, deliveryPlaced, closed;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(std::string(c.leaving ? "leaving" : "staying") + (c.deliveryPlaced ? ", delivery placed" : ""));
        std::vector<AreaTutorials> areas = {Area("Room_1", {Task("R1_PaintOrder", {SubTask("R1_P0")}),
                                                            Task("R1_OrderBlitz", {SubTask("R1_POrderWaitIns")})}),
                                            Area("Room_1_Item", {Task("R1_ItemOrder", {SubTask("R1_I0")}),
                                                                 Task("R1_ItemOrderWait", {SubTask("R1_W0")})})};
        // With both orders done, the wait tasks behind them are the first open tasks of their
        // areas.
        areas[0].tutorialTasks[0].taskComplete = true;
        areas[1].tutorialTasks[0].taskComplete = true;
        Use(areas);
        auto& placed = DeliveryTruckManager::instance->truckData->placedDeliveries;
        placed.clear();
        if (c.deliveryPlaced) placed.emplace_back();
        tutorial->SaveTutorialData(c.leaving);
        // The list belongs to the truck manager and outlives the case, so it is emptied again once
        // the save has read it.
        placed.clear();
        EXPECT_EQ(TaskAt(0, 1).taskComplete, c.closed);
        EXPECT_EQ(TaskAt(1, 1).taskComplete, c.closed);
        auto saved = PlayServicesManager::instance->FetchData<TutorialSavable>("TutorialData");
        ASSERT_TRUE(saved);
        // Two ids mean the order and its wait. The wait is closed before the record is written, so
        // the next start finds it done.
        EXPECT_EQ(saved->areas[0].taskIds.size(), c.closed ? 2u : 1u) << "the record holds the closed wait";
    }
}

TEST_F(GameTutorialLoadingTest, ARestartResumesAtTheFirstStepOfTheTaskUnderWay) {
    const std::vector<AreaTutorials> content = Sample();
    // The runtime is replaced twice and the same constant content is given to both starts, so any
    // difference in progress comes from the save.
    NewRuntime();
    StartGameplay(&content);
    EXPECT_EQ(Shown(), "Room_Cleaning/C0");
    tutorial->OnActionBtnPressed("A0");             // the first task under way
    tutorial->OnSubTaskComplete("Clean_T1", "C2");  // the second one done early
    ASSERT_EQ(Shown(), "Room_Cleaning/C1");
    // Saves as on leaving the game, then lets three seconds pass before the runtime is replaced.
    GameController::instance->SaveData(true);
    Advance(3);

    NewRuntime();
    StartGameplay(&content);
    EXPECT_EQ(Shown(), "Room_Cleaning/C0") << "steps are not kept: the task starts over";
    EXPECT_TRUE(TaskAt(0, 1).taskComplete);
    EXPECT_EQ(GameController::instance->gameData->tutorialBuild, 2);
    tutorial->OnActionBtnPressed("A0");
    // Clean_T0 is finished for the second time. Clean_T1 came back as done from the save, so C3
    // follows.
    tutorial->OnActionBtnPressed("A1");
    EXPECT_EQ(Shown(), "Room_Cleaning/C3");
}

// ---------------- the highlight ----------------

TEST_F(GameTutorialManagerTest, TheHandAngleFollowsTheTargetsPivot) {
    struct Case {
        const char* anim;
        Vector2 pivot;
        float angle;
    };
    // For "Point" a pivot far to the left gives 180 at either height, and from the middle on a low
    // pivot gives 270 and a higher one 90. "Tap" also splits the left side by height into 225, 0
    // and 90, and on the right only a low pivot differs, with 315 instead of 45. The pair (0.25,
    // 0.2) and (1, 0.25) marks the borders: the first still counts as left, the second no longer
    // as low. An unknown name gives 45.
    const Case cases[] = {
        {"Point", {0, 0}, 180},      {"Point", {0.2f, 1}, 180},   {"Point", {0.5f, 0}, 270}, {"Point", {1, 0.2f}, 270},
        {"Point", {0.5f, 0.5f}, 90}, {"Point", {0.75f, 1}, 90},   {"Tap", {0, 0}, 225},      {"Tap", {0, 0.5f}, 0},
        {"Tap", {0.2f, 0.75f}, 90},  {"Tap", {0.25f, 0.2f}, 225}, {"Tap", {0.5f, 0.5f}, 45}, {"Tap", {0.5f, 1}, 45},
        {"Tap", {0.75f, 0}, 315},    {"Tap", {1, 0.25f}, 45},     {"Other", {1, 1}, 45},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GameTutorialManager::HandAngle(c.anim, c.pivot), c.angle)
            << c.anim << " at (" << c.pivot.x << ", " << c.pivot.y << ")";
}

TEST_F(GameTutorialManagerTest, TheHandSitsOnTheTargetsPivotTurnedAndPlaying) {
    ui::RectTransform* target = Rect("Canvas/FPSModePanel/PauseButton");  // pivot (1, 1)
    ui::RectTransform* hand = tutorial->animHandObj->GetComponent<ui::RectTransform>();
    tutorial->animHandObj->SetActive(true);
    // The local origin of a rect transform is its pivot, so the point (0, 0) on both sides
    // compares pivot with pivot.
    const Vector2 pivotOnScreen = target->LocalToScreen().Apply({0, 0});
    for (bool unchild : {false, true}) {
        SCOPED_TRACE(unchild ? "moved back home" : "left on the target");
        // With unchild set, the hand returns to its default parent but has to keep the place and
        // angle it took on the target.
        tutorial->SetHandAnimToTarget(target, "Point", unchild);
        EXPECT_EQ(hand->transform().parent(),
                  unchild ? &tutorial->handAnimDefaultParent->transform() : &target->transform());
        const Vector2 at = hand->LocalToScreen().Apply({0, 0});
        EXPECT_NEAR(at.x, pivotOnScreen.x, 0.5f);
        EXPECT_NEAR(at.y, pivotOnScreen.y, 0.5f);
        // "Point" with a pivot of (1, 1) is the upper right case, which gives 90 degrees.
        EXPECT_NEAR(hand->transform().rotation().EulerAngles().z, 90, 0.01f);
        EXPECT_TRUE(tutorial->animHandObj->GetComponent<anim::Animator>()->IsInState("Point"));
    }
}

TEST_F(GameTutorialManagerTest, AHandLeftOnItsButtonGoesHomeWithTheStepSoThatItOutlivesTheButton) {
    // A separate button made from a template, so that the test can destroy it without taking a
    // part of the scene away.
    GameObject* button =
        runtime->Instantiate("templates/store/CategoryButton.json", &runtime->Find("Canvas/FPSModePanel")->transform());
    ASSERT_NE(button, nullptr);
    auto areas = Sample();
    TutorialSubTask& step = areas[0].tutorialTasks[0].subTasks[0];
    step.displayHandAnim = step.isTapPressedAnim = true;
    step.btnToBeCutOut = button;
    Use(areas);
    ASSERT_EQ(tutorial->animHandObj->transform().parent(), &button->transform());
    // Completing the step has to move the hand off the button, because destroying the button takes
    // its children with it.
    tutorial->OnActionBtnPressed("A0");
    Destroy(button);
    // A frame passes so that the destruction is through before the hand is examined.
    Step();
    ASSERT_NE(tutorial->animHandObj, nullptr);
    EXPECT_EQ(tutorial->animHandObj->transform().parent(), &tutorial->handAnimDefaultParent->transform());
    EXPECT_FALSE(tutorial->animHandObj->activeSelf());
}

TEST_F(GameTutorialManagerTest, TheCutOutLiesOverItsButtonAndGoesHomeTwoFramesLaterWithoutMoving) {
    const std::string button = "Canvas/FPSModePanel/SellToolButton";
    // A known picture on the button lets the check below tell that the cut-out copied it.
    runtime->Find(button)->GetComponent<ui::Image>()->sprite = "sprites/hud/Interact.png";
    auto areas = Sample();
    areas[0].tutorialTasks[0].subTasks[0] = OverlayStep("C0", "A0", button);
    Use(areas);
    const ui::Rect target = Rect(button)->ScreenRect();
    ASSERT_TRUE(CutOut()->activeInHierarchy());
    // At first the cut-out is placed beside the button, under the same parent, where the button's
    // layout applies to it as well.
    EXPECT_EQ(CutOut()->transform().parent(), runtime->Find(button)->transform().parent());
    EXPECT_EQ(CutOut()->GetComponent<ui::Image>()->sprite, "sprites/hud/Interact.png");
    ExpectSameScreenRect(CutOut()->GetComponent<ui::RectTransform>()->ScreenRect(), target);
    EXPECT_TRUE(tutorial->cutoutResetRoutineActive);
    // After one frame it is still away from home; the second frame moves it and clears the routine
    // flag.
    Step();
    EXPECT_NE(CutOut()->transform().parent(), &tutorial->cutOutObjectParent->transform());
    Step();
    EXPECT_EQ(CutOut()->transform().parent(), &tutorial->cutOutObjectParent->transform());
    EXPECT_EQ(CutOut()->transform().GetSiblingIndex(), 0);
    EXPECT_FALSE(tutorial->cutoutResetRoutineActive);
    // The parent has changed but the rectangle on screen has not, so the hole in the overlay does
    // not jump.
    ExpectSameScreenRect(CutOut()->GetComponent<ui::RectTransform>()->ScreenRect(), target);
    // A step that fades the screen gives the overlay an alpha of 0.6; without the fade it is 0, as
    // the delayed cut-out test shows.
    EXPECT_NEAR(tutorial->tutorialOverlayPanel->GetComponent<ui::Image>()->color.a, 0.6f, 1e-6f);
    // The copy marks the stencil before the overlay draws, so the overlay leaves a hole there.
    EXPECT_NE(CutOut()->GetComponent<InvertedUIMask>(), nullptr);
    EXPECT_NE(tutorial->tutorialOverlayPanel->GetComponent<StencilCutout>(), nullptr);
    // Siblings draw in index order, so the parent with the lower index marks the stencil before
    // the overlay tests it.
    EXPECT_LT(tutorial->cutOutObjectParent->transform().GetSiblingIndex(),
              tutorial->tutorialOverlayPanel->transform().GetSiblingIndex());
    // So does the hand's picture: a hand left on its button (drawn before the overlay) stays bright.
    EXPECT_NE(tutorial->animHandObj->transform().GetChild(0)->gameObject().GetComponent<InvertedUIMask>(), nullptr);
}

TEST_F(GameTutorialManagerTest, AStepShownWhileTheCutOutIsGoingHomeRestartsTheWait) {
    // A stretched button inside a panel: going home must keep its size too.
    const std::string stretched = "Canvas/FPSModePanel/OpenBoxPanel/OpenBoxButton";
    // The button is switched on so that the second step has a visible target.
    runtime->Find(stretched)->SetActive(true);
    auto areas = Sample();
    areas[0].tutorialTasks[0].subTasks[0] = OverlayStep("C0", "A0", "Canvas/FPSModePanel/PauseButton");
    areas[0].tutorialTasks[0].subTasks[1] = OverlayStep("C1", "A1", stretched);
    Use(areas);
    Step();
    tutorial->OnActionBtnPressed("A0");  // the next step's cut-out, one frame into the wait
    // This would have been the second frame of the first wait. The cut-out staying beside the new
    // button shows that the count began again with the second step.
    Step();
    EXPECT_EQ(CutOut()->transform().parent(), runtime->Find(stretched)->transform().parent())
        << "not moved home before the new layout settles";
    Step();
    EXPECT_EQ(CutOut()->transform().parent(), &tutorial->cutOutObjectParent->transform());
    ExpectSameScreenRect(CutOut()->GetComponent<ui::RectTransform>()->ScreenRect(), Rect(stretched)->ScreenRect());
}

TEST_F(GameTutorialManagerTest, ADelayedCutOutComesASecondLaterUnlessTheStepEndsFirst) {
    auto areas = Sample();
    // Both steps use the same button, so the second half of the test differs from the first only
    // in the moment the step ends.
    for (auto& step : areas[0].tutorialTasks[0].subTasks) {
        step = OverlayStep(step.subTaskId, step.actionBtnId, "Canvas/FPSModePanel/PauseButton");
        step.delayCutOut = true;
        step.fadeOverlayScreen = false;
    }
    Use(areas);
    EXPECT_TRUE(Active("Canvas/Tutorial/OverlayPanel"));
    EXPECT_EQ(tutorial->tutorialOverlayPanel->GetComponent<ui::Image>()->color.a, 0) << "clear, not dimmed";
    // 0.9 seconds is short of the one-second delay, and 0.2 more makes 1.1, which is past it.
    Advance(0.9);
    EXPECT_FALSE(CutOut()->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(CutOut()->activeSelf());
    EXPECT_EQ(tutorial->delayedCutout, nullptr);

    // The next step's cut-out is cancelled by completing that step within the second.
    tutorial->OnActionBtnPressed("A0");
    EXPECT_FALSE(CutOut()->activeSelf());
    Advance(0.5);
    tutorial->OnActionBtnPressed("A1");
    // Together with the half second before, two seconds have passed since the step came up. C2
    // asks for no overlay, so only a delayed cut-out that was not cancelled could have switched it
    // on.
    Advance(1.5);
    EXPECT_FALSE(CutOut()->activeSelf());
}

TEST_F(GameTutorialManagerTest, AStepWithoutItsButtonLogsAndSkipsTheCutOutAndTheHand) {
    GameObject* noRect = runtime->CreateObject("NotAWidget");
    // Two ways to lack a usable button: none at all, and an object without a rect transform. The
    // cast gives both list elements the same type, which the loop needs.
    for (GameObject* button : {static_cast<GameObject*>(nullptr), noRect}) {
        SCOPED_TRACE(button ? "an object that is no widget" : "no button");
        auto areas = Sample();
        TutorialSubTask& step = areas[0].tutorialTasks[0].subTasks[0];
        step.displayUIOverlayScreen = step.fadeOverlayScreen = step.displayHandAnim = true;
        // A button id says that the step expects a button, so its absence is logged as an error. A
        // step without such an id is taken as information only and logs nothing.
        step.dynamicBtnId = "Store_0";
        step.btnToBeCutOut = button;
        LogCapture log;
        Use(areas);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cut Out Image Not Found"));
        EXPECT_TRUE(Active("Canvas/Tutorial/OverlayPanel"));
        EXPECT_FALSE(CutOut()->activeSelf());
        EXPECT_FALSE(tutorial->animHandObj->activeSelf());
        // The missing button costs the highlight only; the step can still be completed by its
        // action.
        tutorial->OnActionBtnPressed("A0");
        EXPECT_EQ(Shown(), "Room_Cleaning/C1");
    }
}

TEST_F(GameTutorialManagerTest, AnOverlayOnlyInformationStepLogsNothing) {
    auto areas = Sample();
    TutorialSubTask& step = areas[0].tutorialTasks[0].subTasks[0];
    step.displayUIOverlayScreen = step.fadeOverlayScreen = true;
    // With both the id and the button empty, the overlay stands alone on purpose.
    step.dynamicBtnId.clear();
    step.btnToBeCutOut = nullptr;
    LogCapture log;
    Use(areas);
    EXPECT_TRUE(Active("Canvas/Tutorial/OverlayPanel"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Cut Out Image Not Found"));
}

TEST_F(GameTutorialManagerTest, AnItemTargetThatDoesNotParseLeavesTheStepWithoutAPointer) {
    GameObject* stale = runtime->CreateObject("Stale");
    // The form is Item, category, subcategory and item number. The cases are too few parts, an
    // unknown category, and a part that is no number in each of the last two places.
    for (const char* id : {"Item_Paint", "Item_Nope_1_1", "Item_Paint_x_1", "Item_Paint_1_y"}) {
        SCOPED_TRACE(id);
        auto areas = Sample();
        TutorialSubTask& step = areas[0].tutorialTasks[0].subTasks[0];
        step.displayNavigationToTarget = true;
        step.dynamicItemId = id;
        // A target left over from before has to be cleared; otherwise the pointer would stand on
        // an unrelated object.
        step.taskTarget = stale;
        LogCapture log;
        Use(areas);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("no item for \"") + id + "\""));
        EXPECT_EQ(tutorial->tutorialAreas[0].tutorialTasks[0].subTasks[0].taskTarget, nullptr);
        EXPECT_FALSE(tutorial->targetPointer->activeSelf());
    }
}

TEST_F(GameTutorialManagerTest, TheWorldPointerStandsOnTheTargetWithItsArrowOutlinedUntilTheStepEnds) {
    GameObject* target = runtime->CreateObject("Target");
    target->transform().SetPosition({3, 1, -4});
    auto areas = Sample();
    areas[0].tutorialTasks[0].subTasks[0].displayNavigationToTarget = true;
    areas[0].tutorialTasks[0].subTasks[0].taskTarget = target;
    // A copy is handed over, so the completion below leaves areas untouched and the same step can
    // be shown again at the end.
    Use(areas);
    ASSERT_TRUE(tutorial->targetPointer->activeSelf());
    EXPECT_EQ(tutorial->targetPointer->transform().position(), (Vector3{3, 1, -4}));
    EXPECT_TRUE(tutorial->targetArrow->GetComponent<fx::Outline>()->enabled());
    tutorial->OnActionBtnPressed("A0");
    EXPECT_FALSE(tutorial->targetPointer->activeSelf());

    // An inactive target gets no pointer.
    target->SetActive(false);
    // The target is still set, but being inactive it is treated as nothing to point at.
    Use(areas);
    EXPECT_FALSE(tutorial->targetPointer->activeSelf());
}

TEST_F(GameTutorialManagerTest, TheInstructionBoxAndTheQuestBoxShowTheStepAndATapOnTheScreenCompletesIt) {
    auto areas = Sample();
    TutorialSubTask& step = areas[0].tutorialTasks[0].subTasks[0];
    step.displayOverlayInstruction = step.enableScreenTap = step.updateQuestInstruction = true;
    step.taskInstruction = "Welcome To Your Motel!";
    step.questInstruction = "Walk Around";
    areas[0].tutorialTasks[0].subTasks[1].displayOverlayInstruction = true;  // read, not tapped
    Use(areas);
    // Taps go through the input layer and its hit test, so panels lying over each other matter as
    // they do for a player.
    ui::UiInput hands(*runtime);
    EXPECT_EQ(hands.ReadText("Canvas/Tutorial/InstructionBox/InstructionText").value_or(""), "Welcome To Your Motel!");
    EXPECT_EQ(hands.ReadText("Canvas/Tutorial/InstructionBox/TapPrompt").value_or(""), "Tap To Continue");
    EXPECT_TRUE(Active("Canvas/Tutorial/InstructionBox/TapPrompt"));
    EXPECT_EQ(hands.ReadText("Canvas/QuestBox/QuestInstruction").value_or(""), "Walk Around");
    EXPECT_EQ(hands.ReadText("Canvas/QuestBox/QuestHeading").value_or(""), "Tutorial");
    Step(3);
    EXPECT_TRUE(Active("Canvas/QuestBox"));

    // The second step takes no tap: the panel is gone with the first.
    GameObject* hit = hands.HitTest({960, 600});
    // Checked before the tap at the same point, to show that the tap panel is the topmost widget
    // there.
    EXPECT_EQ(hit ? hit->transform().Path() : "", "Canvas/Tutorial/TapPanel");
    ASSERT_TRUE(hands.Tap({960, 600}).ok());
    EXPECT_EQ(Shown(), "Room_Cleaning/C1");
    EXPECT_FALSE(Active("Canvas/Tutorial/TapPanel"));
    EXPECT_TRUE(Active("Canvas/Tutorial/InstructionBox"));
    EXPECT_FALSE(Active("Canvas/Tutorial/InstructionBox/TapPrompt")) << "no tap prompt where a tap does nothing";
    // Even called directly, the tap handler leaves the step open, because the second step does not
    // enable screen taps.
    tutorial->OnTutorialInstructionTapped();
    EXPECT_EQ(Shown(), "Room_Cleaning/C1");
    Step(3);
    // The second step sets no quest instruction, so the quest box from the first one is on its way
    // out.
    EXPECT_TRUE(UIController::instance->questInstructionCntnr->GetComponent<anim::Animator>()->IsInState("GoingOut"));
}

}  // namespace
