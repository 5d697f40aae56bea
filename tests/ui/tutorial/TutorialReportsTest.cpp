// What the rest of the game tells the tutorial: boxes, the delivery truck, the touch controls, the
// trigger volumes along the walk and the paint gun, each against a small tutorial authored here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../floor/FloorFixture.h"
#include "core/GameController.h"
#include "floor/BoxTutorialReports.h"
#include "floor/PaintButton.h"
#include "floor/PaintGun.h"
#include "floor/controls/EnvInteract.h"
#include "floor/delivery/DeliveryTruck.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessFixture.h"
#include "ui/tutorial/GameTutorialManager.h"
#include "ui/tutorial/TutorialTriggerDetecter.h"

using namespace engine;

namespace {

struct StepSpec {
    StepSpec(std::string id_, std::string action_, std::string box_ = "")
        : id(std::move(id_)), action(std::move(action_)), box(std::move(box_)) {}
    std::string id;
    std::string action;  // empty: completed by a report
    std::string box;     // the box it asks for ("Box_Paint_1_1"), or empty
};
struct TaskSpec {
    std::string id;
    std::vector<StepSpec> steps;
};
struct AreaSpec {
    std::string id;
    std::vector<TaskSpec> tasks;
};

// Replaces the tutorial's content with `areas` (all showable) and shows the first step.
void Author(GameTutorialManager& tutorial, const std::vector<AreaSpec>& areas) {
    tutorial.tutorialAreas.clear();
    for (const AreaSpec& a : areas) {
        AreaTutorials area;
        area.areadId = a.id;
        area.canShowAreaTutorial = true;
        for (const TaskSpec& t : a.tasks) {
            TutorialTask task;
            task.taskId = t.id;
            for (const StepSpec& s : t.steps) {
                TutorialSubTask step;
                step.subTaskId = s.id;
                step.actionBtnId = s.action;
                step.dynamicItemId = s.box;
                task.subTasks.push_back(step);
            }
            area.tutorialTasks.push_back(task);
        }
        tutorial.tutorialAreas.push_back(area);
    }
    tutorial.isDataInitialized = true;
    tutorial.currentArea = -1;
    tutorial.CheckToDisplayTutorial();
}

bool Done(const GameTutorialManager& tutorial, const std::string& area, const std::string& task,
          const std::string& step) {
    for (const auto& a : tutorial.tutorialAreas)
        if (a.areadId == area)
            for (const auto& t : a.tutorialTasks)
                if (t.taskId == task)
                    for (const auto& s : t.subTasks)
                        if (s.subTaskId == step) return s.subTaskComplete;
    ADD_FAILURE() << "no step " << area << "/" << task << "/" << step;
    return false;
}

ItemData Item(CategoryName category, int sub, int id) {
    ItemData item;
    item.mainCatID = category;
    item.subCatID = sub;
    item.itemID = id;
    return item;
}

class TutorialReportsTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        tutorial = runtime->CreateObject("Tutorial")->AddComponent<GameTutorialManager>();
    }
    GameTutorialManager* tutorial = nullptr;
};

// The paint room, the laundry's washer and the store's shelf, with the ids the boxes build.
const std::vector<AreaSpec> kBoxContent = {
    {"Room_1",
     {{"R1_WallPaint", {{"R1_WallPaint_S0", "Paint_Wall"}}},
      {"R1_BoxOpenFloor", {{"R1_BoxOpenFloor_S0", ""}}},
      {"R1BoxPick_Paint_1_1", {{"R1Open_Paint_1_1", "", "Box_Paint_1_1"}}},
      {"R1_FloorPaint", {{"R1_FloorPaint_S0", "Paint_Floor"}}},
      {"R1_BoxOpenCeil", {{"R1_BoxOpenCeil_S0", ""}}}}},
    {"Laundry_Item",
     {{"L1_ItemOrderWait", {{"L1_ItemOrderWait_S0", "Delivery_Arrive"}}},
      {"L1BoxPick_Laundary_0_0", {{"L1Box_Laundary_0_0", ""}, {"L1Open_Laundary_0_0", ""}}},
      {"L1Place_Laundary_0_0", {{"L1_Laundary_0_0", ""}}}}},
    {"SuperStore",
     {{"Store_Box_Laundary_0_0", {{"SS_BoxPick_Laundary_0_0", ""}, {"SS_BoxOpen_Laundary_0_0", ""}}},
      {"Store_ItemPlace_Laundary_0_0", {{"SS_ItemPick_Laundary_0_0", ""}}}}},
};

TEST_F(TutorialReportsTest, LookingAtABoxCountsOnlyAfterThePaintingBeforeIt) {
    Author(*tutorial, kBoxContent);
    ReportBoxLookToTutorial();
    EXPECT_FALSE(Done(*tutorial, "Room_1", "R1_BoxOpenFloor", "R1_BoxOpenFloor_S0")) << "the walls are not painted";

    tutorial->OnActionBtnPressed("Paint_Wall");
    ReportBoxLookToTutorial();
    EXPECT_TRUE(Done(*tutorial, "Room_1", "R1_BoxOpenFloor", "R1_BoxOpenFloor_S0"));
    EXPECT_FALSE(Done(*tutorial, "Room_1", "R1_BoxOpenCeil", "R1_BoxOpenCeil_S0")) << "the floor is not painted";
}

TEST_F(TutorialReportsTest, PickingAndOpeningABoxReportItsStepsByTheItemsKey) {
    Author(*tutorial, kBoxContent);
    const ItemData washer = Item(CategoryName::Laundary, 0, 0);
    EXPECT_EQ(BoxTutorialKey(washer), "Laundary_0_0");

    // Picking the washer's box ends the laundry's wait and records the store's pick, out of turn.
    ReportBoxPickToTutorial(washer);
    EXPECT_TRUE(Done(*tutorial, "Laundry_Item", "L1_ItemOrderWait", "L1_ItemOrderWait_S0"));
    EXPECT_TRUE(Done(*tutorial, "Laundry_Item", "L1BoxPick_Laundary_0_0", "L1Box_Laundary_0_0"));
    EXPECT_FALSE(Done(*tutorial, "Laundry_Item", "L1BoxPick_Laundary_0_0", "L1Open_Laundary_0_0"));
    EXPECT_TRUE(Done(*tutorial, "SuperStore", "Store_Box_Laundary_0_0", "SS_BoxPick_Laundary_0_0"));

    // Opening it finishes its laundry tasks and the store's open and shelf steps.
    ReportBoxOpenToTutorial("Laundary_0_0");
    EXPECT_TRUE(Done(*tutorial, "Laundry_Item", "L1BoxPick_Laundary_0_0", "L1Open_Laundary_0_0"));
    EXPECT_TRUE(Done(*tutorial, "Laundry_Item", "L1Place_Laundary_0_0", "L1_Laundary_0_0"));
    EXPECT_TRUE(Done(*tutorial, "SuperStore", "Store_Box_Laundary_0_0", "SS_BoxOpen_Laundary_0_0"));
    EXPECT_TRUE(Done(*tutorial, "SuperStore", "Store_ItemPlace_Laundary_0_0", "SS_ItemPick_Laundary_0_0"));

    // A paint box names its own task in the paint room: another box would not do.
    ReportBoxOpenToTutorial("Paint_0_4");
    EXPECT_FALSE(Done(*tutorial, "Room_1", "R1BoxPick_Paint_1_1", "R1Open_Paint_1_1"));
    ReportBoxOpenToTutorial("Paint_1_1");
    EXPECT_TRUE(Done(*tutorial, "Room_1", "R1BoxPick_Paint_1_1", "R1Open_Paint_1_1"));
}

TEST_F(TutorialReportsTest, ABoxOpenedBeforeItsStepCountsAsDoneAndIsNotForSaleWhileAwaited) {
    // The bed's box opened at the door before the walk there was done.
    Author(*tutorial,
           {{"Room_1_Item",
             {{"R1_ItemUnpack", {{"R1_ItemUnpack_S0", ""}, {"R1_ItemUnpack_S1", "Box_Open", "Box_Furniture_0_0"}}}}},
            {"Open_Laundry", {{"OL_Computer", {{"OL_Computer_S0", ""}}}}}});
    EXPECT_TRUE(tutorial->WaitsForBox("Furniture_0_0"));
    EXPECT_FALSE(tutorial->WaitsForBox("Furniture_0_1")) << "another bed is not asked for";

    ReportBoxOpenToTutorial("Furniture_0_0");
    EXPECT_TRUE(Done(*tutorial, "Room_1_Item", "R1_ItemUnpack", "R1_ItemUnpack_S1"));
    EXPECT_EQ(tutorial->CurrentSubTask()->subTaskId, "R1_ItemUnpack_S0") << "recorded silently";
    EXPECT_FALSE(tutorial->WaitsForBox("Furniture_0_0"));

    tutorial->OnSubTaskComplete("R1_ItemUnpack", "R1_ItemUnpack_S0", "Room_1_Item");
    ASSERT_TRUE(tutorial->CurrentSubTask());
    EXPECT_EQ(tutorial->CurrentSubTask()->subTaskId, "OL_Computer_S0") << "the task ends with its walk";
}

TEST_F(TutorialReportsTest, TheFirstOrdersArrivalEndsItsWaitWhicheverStepIsOnScreen) {
    for (int onScreen = 0; onScreen < 3; ++onScreen) {
        SCOPED_TRACE(onScreen);
        Author(
            *tutorial,
            {{"Room_1",
              {{"R1_OrderBlitz", {{"R1_POrderWaitIns", ""}, {"R1_POrderBlitz", "Blitz_Btn"}, {"R1_POrderDeliver", ""}}},
               {"R1_Next", {{"R1_Next_S0", ""}}}}}});
        if (onScreen > 0) tutorial->OnSubTaskComplete("R1_OrderBlitz", "R1_POrderWaitIns", "Room_1");
        if (onScreen > 1) tutorial->OnActionBtnPressed("Blitz_Btn");
        auto* truck = runtime->CreateObject("Truck")->AddComponent<DeliveryTruck>();
        truck->UpdateDepandentTutorialTasks();
        for (const char* step : {"R1_POrderWaitIns", "R1_POrderBlitz", "R1_POrderDeliver"})
            EXPECT_TRUE(Done(*tutorial, "Room_1", "R1_OrderBlitz", step)) << step;
    }
    // A later wait that asks for the arrival by its action id hears it too.
    Author(*tutorial, {{"Room_1_Item", {{"R1_ItemOrderWait", {{"R1_ItemOrderWait_S0", "Delivery_Arrive"}}}}}});
    runtime->CreateObject("Truck")->AddComponent<DeliveryTruck>()->UpdateDepandentTutorialTasks();
    EXPECT_TRUE(Done(*tutorial, "Room_1_Item", "R1_ItemOrderWait", "R1_ItemOrderWait_S0"));
}

// On the test floor with the real player rig and touch controls.
class TutorialOnTheFloorTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        if (HasFatalFailure()) return;
        tutorial = runtime->CreateObject("Tutorial")->AddComponent<GameTutorialManager>();
        Advance(0.3);  // the controls come on 0.2 s after start-up
    }
    // A finger drags on the look side for `seconds`, a pixel a frame.
    void DragLookSide(double seconds) {
        using input::Input;
        using input::TouchPhase;
        Vector2 at = LookSide();
        Input::InjectTouch(6, TouchPhase::Began, at);
        Step();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            at = at + Vector2{1, 0};
            Input::InjectTouch(6, TouchPhase::Moved, at);
            Step();
        }
        Input::InjectTouch(6, TouchPhase::Ended, at);
        Step();
    }
    GameTutorialManager* tutorial = nullptr;
};

const std::vector<AreaSpec> kControls = {
    {"Welcome", {{"Control_T0", {{"Controls_T0_Swipe", ""}, {"Controls_T0_Move", ""}}}}}};

TEST_F(TutorialOnTheFloorTest, TheLookAndWalkStepsAreSentAgainUntilTheTutorialTakesThem) {
    // Before the tutorial shows anything, a second of swiping and two of walking are not lost...
    DragLookSide(1.2);
    HoldJoystick({0, 1}, 2.2);
    EXPECT_FALSE(EnvInteract::instance->firstSwiped);

    // ...the next second of swiping, once the step is on screen, completes it; once only.
    Author(*tutorial, kControls);
    DragLookSide(1.2);
    EXPECT_TRUE(EnvInteract::instance->firstSwiped);
    EXPECT_TRUE(Done(*tutorial, "Welcome", "Control_T0", "Controls_T0_Swipe"));

    // The joystick counts its time beyond the dead zone: a second and then more than another.
    HoldJoystick({0, 1}, 1.0);
    EXPECT_FALSE(Done(*tutorial, "Welcome", "Control_T0", "Controls_T0_Move"));
    HoldJoystick({0, 1}, 1.1);
    EXPECT_TRUE(Done(*tutorial, "Welcome", "Control_T0", "Controls_T0_Move"));
}

TEST_F(TutorialOnTheFloorTest, AVolumeCompletesItsStepForTheWalkingPlayerAndStopsTheWalkOnce) {
    Author(*tutorial, {{"Open_Laundry", {{"OL_Computer", {{"OL_Computer_S0", ""}, {"OL_Computer_S1", ""}}}}}});
    GameObject* volume = FloorFixture::Box("Volume", character->transform().position() + Vector3{0, 1, 3}, {4, 2, 1});
    volume->GetComponent<physics::BoxCollider>()->isTrigger = true;
    auto* detecter = volume->AddComponent<TutorialTriggerDetecter>();
    detecter->taskId = "OL_Computer";
    detecter->subTaskId = "OL_Computer_S0";

    // A truck tagged like the player drives through: nothing.
    GameObject* truck = FloorFixture::Box("Truck", volume->transform().position(), {1, 1, 1}, "Player");
    truck->AddComponent<physics::Rigidbody>()->isKinematic = true;
    Advance(0.2);
    EXPECT_FALSE(Done(*tutorial, "Open_Laundry", "OL_Computer", "OL_Computer_S0"));
    Destroy(truck);
    Step();

    // The player walks in: the step is done and the joystick lets go though the finger stays.
    Vector3 start = character->transform().position();
    HoldJoystick({0, 1}, 2.0);
    EXPECT_TRUE(Done(*tutorial, "Open_Laundry", "OL_Computer", "OL_Computer_S0"));
    float walked = Vector3::Distance(character->transform().position(), start);
    EXPECT_LT(walked, 4.0f) << "stopped at the volume, not two seconds at full speed";

    // Back out and in again: the step is done already, so the walk goes on through.
    character->GetComponent<physics::CharacterMotor>()->SetPositionAndRotation(start, Quaternion::Identity());
    Step(2);
    HoldJoystick({0, 1}, 2.0);
    EXPECT_GT(Vector3::Distance(character->transform().position(), start), 6.0f);
}

TEST_F(TutorialOnTheFloorTest, SprayPaintsTheWallOrTheFloorUnderTheCrosshairAndTellsTheTutorial) {
    Author(*tutorial, {{"Room_1",
                        {{"R1_WallPaint", {{"R1_WallPaint_S0", "PaintGun_Pick"}, {"R1_WallPaint_S1", "Paint_Wall"}}},
                         {"R1_FloorPaint", {{"R1_FloorPaint_S0", "Paint_Floor"}}}}}});
    FreezeView();
    GameObject* wall = runtime->Find("Wall");
    GameObject* floor = runtime->Find("Floor");
    auto* wallLook = wall->AddComponent<render::MeshRenderer>();
    auto* floorLook = floor->AddComponent<render::MeshRenderer>();
    GameObject* gunObject = runtime->CreateObject("Paint Gun");
    auto* gun = gunObject->AddComponent<PaintGun>();
    auto* button = runtime->CreateObject("PaintPanel")->AddComponent<PaintButton>();
    button->button = runtime->CreateObject("PaintButton", &button->transform());
    Step();
    EXPECT_FALSE(button->button->activeSelf()) << "no SPRAY while the gun lies on its desk";

    gun->OnInteract();
    Step();
    EXPECT_TRUE(Done(*tutorial, "Room_1", "R1_WallPaint", "R1_WallPaint_S0"));
    EXPECT_TRUE(button->button->activeSelf());

    // Up at the sky: a banner, nothing painted, nothing reported.
    Aim({0, 1.6f, 0}, {0, 50, 1});
    EXPECT_FALSE(gun->PaintTargetSurface());
    EXPECT_EQ(UIController::instance->instructionShown, "Aim At A Wall Or The Floor!");
    Aim({0, 1.6f, 15}, {0, 1.6f, 20});
    button->OnPressPaint();
    EXPECT_EQ(wallLook->color, gun->wallPaintColor);
    EXPECT_TRUE(Done(*tutorial, "Room_1", "R1_WallPaint", "R1_WallPaint_S1"));
    Aim({0, 1.6f, 15}, {0, 0, 17});
    button->OnPressPaint();
    EXPECT_EQ(floorLook->color, gun->floorPaintColor);
    EXPECT_TRUE(Done(*tutorial, "Room_1", "R1_FloorPaint", "R1_FloorPaint_S0"));

    // Opening a paint's box loads the gun with it: the wall takes the ordered colour, and ceiling
    // paint (which the gun does not spray) leaves the floor's as it was.
    auto open = [&](int sub, const std::string& material) {
        auto paint = std::make_shared<ItemData>();
        paint->mainCatID = CategoryName::Paint;
        paint->subCatID = sub;
        paint->PaintMaterial = material;
        ::Box* box = runtime->CreateObject("Paint Box")->AddComponent<::Box>();
        box->RefrenceBoxItemData(paint);
        box->SpawnFurnitureItems();
    };
    open(0, "SunsetOrangeWallPaint");
    open(1, "OakBrownFloorPaint");
    open(2, "BrightWhiteCeilingPaint");
    Aim({0, 1.6f, 15}, {0, 1.6f, 20});
    EXPECT_TRUE(gun->PaintTargetSurface());
    EXPECT_EQ(wallLook->material, "SunsetOrangeWallPaint");
    Aim({0, 1.6f, 15}, {0, 0, 17});
    EXPECT_TRUE(gun->PaintTargetSurface());
    EXPECT_EQ(floorLook->material, "OakBrownFloorPaint");
}

}  // namespace
