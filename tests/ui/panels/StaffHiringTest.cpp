// Staff hiring: the closed-department table, the period and price texts, the cash rule (the
// price is a float, the charge its truncated integer), the bounds of department and tab indexes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "support/HeadlessFixture.h"
#include "ui/panels/HiringStaffUIManager.h"
#include "ui/panels/ManagementTabUIManager.h"

using namespace engine;

namespace {

// What the page asks of the HUD.
struct RecordingHud : Hud {
    std::string banner;
    // Signed changes add up here, so one charge of 300 leaves -300, while banner keeps just the
    // latest text.
    int currencyChange = 0;
    int noNet = 0;
    void DisplayInstructions(const std::string& text) override { banner = text; }
    void UpdateCurrency(int change) override { currencyChange += change; }
    void OpenNoNetPanel() override { ++noNet; }
};

// Builds a hiring page by hand with two departments: index 0 hires receptionists from level 1,
// index 1 cashiers from level 3. Department 0 starts selected. The open flags in gameData are left
// alone, so a test that wants a hire to go through opens the motel itself.
class StaffHiringTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Hud::Install(&hud);
        GameObject* managers = runtime->CreateObject("Managers");
        game = managers->AddComponent<GameController>();
        game->gameData = std::make_shared<GameData>();
        players = managers->AddComponent<PlayerDataManager>();

        GameObject* holder = runtime->CreateObject("Staff");
        page = holder->AddComponent<HiringStaffUIManager>();
        page->hiringConfirmPanel = Widget("Confirm");
        page->responsePanel = Widget("Response");
        page->responseText = Widget("ResponseText")->AddComponent<ui::Text>();
        page->workerTypeHeading = Widget("Heading")->AddComponent<ui::Text>();
        page->hiringPeriodText = Widget("Period")->AddComponent<ui::Text>();
        page->hiringPriceText = Widget("Price")->AddComponent<ui::Text>();
        // The motel's receptionists (level 1), then the super store's cashiers (level 3).
        AddDepartment(EmployeeType::Receptionist, 1);
        AddDepartment(EmployeeType::Cashier, 3);
        // The departments are in the list before the tab is initialized, and their order fixes the
        // indexes the tests pass to OnSelectBtn and LockShown.
        page->InitializeTab();
        page->OnSelectBtn(0);
    }
    void TearDown() override {
        // The HUD is a member of this fixture, so it is uninstalled while it still exists and
        // before the base tears the runtime down.
        Hud::Uninstall(&hud);
        HeadlessFixture::TearDown();
    }
    GameObject* Widget(const std::string& name) { return runtime->CreateObject(name); }
    // The name comes from the list size, giving "Dept0" and then "Dept1". Child order matters: the
    // label becomes child 0 and the lock mark child 1, which is the child LockShown reads.
    void AddDepartment(EmployeeType type, int level) {
        const std::string name = "Dept" + std::to_string(page->departments.size());
        GameObject* button = Widget(name);
        Widget(name + "Label")->transform().SetParent(&button->transform(), false);
        Widget(name + "Lock")->transform().SetParent(&button->transform(), false);
        page->departments.push_back({button, Widget(name + "Page"), type, level});
    }
    bool LockShown(int dept) {
        return page->deptRefs[dept].deptBtn->transform().GetChild(1)->gameObject().activeSelf();
    }
    // Returns a reference, so a test sets the cash and reads it back through the same call.
    int& Cash() { return players->playerData->playerCash; }

    RecordingHud hud;
    GameController* game = nullptr;
    PlayerDataManager* players = nullptr;
    HiringStaffUIManager* page = nullptr;
};

// Worker types of one business share its open flag but keep their own events: the three cafe types
// all point at cafeOpenStatus.
TEST(StaffHiringTable, EveryWorkerTypeHasItsGateMessageAndEvents) {
    const std::map<EmployeeType, std::pair<bool GameData::*, std::string>> expected = {
        {EmployeeType::Cashier, {&GameData::superStoreOpenStatus, "HirTryBfStrOpn"}},
        {EmployeeType::Receptionist, {&GameData::motelOpenStatus, "HirTryBfMotelOpn"}},
        {EmployeeType::FuelAttendants, {&GameData::stationOpenStatus, "HirTryBfGsStatnOpn"}},
        {EmployeeType::StoreRestocker, {&GameData::superStoreOpenStatus, "StckrHirTryBfStrOpn"}},
        {EmployeeType::Laundryman, {&GameData::laundaryOpenStatus, "Emp1HirTryBfLndryOpn"}},
        {EmployeeType::LaundryReceptionist, {&GameData::laundaryOpenStatus, "Emp2HirTryBfLndryOpn"}},
        {EmployeeType::GymReceptionist, {&GameData::gymOpenStatus, "HirTryBfGymOpn"}},
        {EmployeeType::CarWasher, {&GameData::carwasherOpenStatus, "HirTryBfWasherOpn"}},
        {EmployeeType::CarWashOperator, {&GameData::carwasherOpenStatus, "HirTryBfAutoWasherOpn"}},
        {EmployeeType::CafeCashier, {&GameData::cafeOpenStatus, "Emp1HirTryBfCafeOpn"}},
        {EmployeeType::CafeWaiter, {&GameData::cafeOpenStatus, "Emp2HirTryBfCafeOpn"}},
        {EmployeeType::CafeChef, {&GameData::cafeOpenStatus, "Emp3HirTryBfCafeOpn"}},
    };
    for (const auto& [type, want] : expected) {
        const DepartmentGate* gate = DepartmentGateOf(type);
        // A fatal check, because the lines below dereference the gate.
        ASSERT_NE(gate, nullptr) << static_cast<int>(type);
        EXPECT_EQ(gate->openFlag, want.first) << EmployeeTypeName(type);
        EXPECT_EQ(gate->cashEvent, want.second);
        // The video event is the cash event with "RV" in front, such as "RVHirTryBfStrOpn".
        EXPECT_EQ(gate->videoEvent, "RV" + want.second);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with "Open ".
        EXPECT_EQ(std::string(gate->closedMessage).rfind("Open ", 0), 0u);
    }
    EXPECT_EQ(EmployeeTypeName(EmployeeType::FuelAttendants), "FuelAttendants");
    // Values outside the worker types give a null gate or an empty name, so callers must test the
    // gate before using it.
    EXPECT_EQ(DepartmentGateOf(static_cast<EmployeeType>(12)), nullptr);
    EXPECT_EQ(EmployeeTypeName(static_cast<EmployeeType>(-1)), "");
}

TEST(StaffHiringTable, PricesArePlainDecimals) {
    // Whole prices lose the decimal point. The fractions used here are exact in binary, so no
    // rounding blurs the expected text.
    const std::pair<float, const char*> cases[] = {{1, "1"}, {2.5f, "2.5"}, {300, "300"}, {99.5f, "99.5"}, {0, "0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(PlainDecimal(value), text) << value;
}

TEST_F(StaffHiringTest, APeriodOfThreeCostsThreePricesAndIsRefusedACashShort) {
    game->gameData->motelOpenStatus = true;
    page->hiringPrice = 100;
    // The heading stays "Receptionist" although the argument is 1: the department comes from the
    // selected index, not from this argument.
    page->OnpurchaseEmployee(1);
    EXPECT_TRUE(page->hiringConfirmPanel->activeSelf());
    EXPECT_EQ(page->workerTypeHeading->text, "Receptionist");
    page->OnChangeHiringPeriod(-1);  // never below one
    EXPECT_EQ(page->hiringPeriodText->text, "1");
    page->OnChangeHiringPeriod(1);
    page->OnChangeHiringPeriod(1);
    EXPECT_EQ(page->hiringPeriodText->text, "3");
    EXPECT_EQ(page->hiringPriceText->text, "300");

    // Three periods at 100 cost 300, so 299 is one short. The refusal closes the confirm panel
    // without opening the response panel.
    Cash() = 299;
    page->OnConfirmPurchase();
    EXPECT_EQ(Cash(), 299);
    EXPECT_FALSE(page->hiringConfirmPanel->activeSelf());
    EXPECT_FALSE(page->responsePanel->activeSelf());

    page->OnpurchaseEmployee(1);  // the period starts again at one
    EXPECT_EQ(page->hiringPeriodText->text, "1");
    // A change of 2 is applied in one go: 1 + 2 = 3 periods, again 300.
    page->OnChangeHiringPeriod(2);
    Cash() = 300;
    page->OnConfirmPurchase();
    EXPECT_EQ(Cash(), 0);
    // The total covers both attempts, so -300 also shows that the refused one reported no change.
    EXPECT_EQ(hud.currencyChange, -300);
    EXPECT_TRUE(page->responsePanel->activeSelf());
    EXPECT_EQ(page->responseText->text, "Employee Hired Successfully!");
}

TEST_F(StaffHiringTest, AFractionalPriceIsComparedWholeAndChargedTruncated) {
    game->gameData->motelOpenStatus = true;
    page->hiringPrice = 99.5f;
    page->OnpurchaseEmployee(0);
    // 99 is below 99.5, so the hire is refused even though the truncated charge would have been
    // exactly 99.
    Cash() = 99;
    page->OnConfirmPurchase();
    EXPECT_EQ(Cash(), 99);
    page->OnpurchaseEmployee(0);
    // 100 covers 99.5 and the charge is cut to 99, which leaves 1.
    Cash() = 100;
    page->OnConfirmPurchase();
    EXPECT_EQ(Cash(), 1);
}

TEST_F(StaffHiringTest, AClosedDepartmentSaysSoAndChargesNothing) {
    // Plenty of cash, so that only the closed department can be the reason for the refusal.
    Cash() = 10000;
    page->OnSelectBtn(1);
    page->OnpurchaseEmployee(0);
    // Confirming after the refused request must not charge either.
    page->OnConfirmPurchase();
    EXPECT_EQ(hud.banner, "Open Super Store To Hire Cashier");
    EXPECT_EQ(Cash(), 10000);
    EXPECT_FALSE(page->responsePanel->activeSelf());
    // Cleared so that the next check sees the banner set by the video route and not the one left
    // from the cash route.
    hud.banner.clear();
    page->PurchaseEmployeeOnRV(0);
    EXPECT_EQ(hud.banner, "Open Super Store To Hire Cashier");
}

TEST_F(StaffHiringTest, AVideoHireOpensTheResponsePanelAndAFailedOneSaysSo) {
    game->gameData->motelOpenStatus = true;
    page->OnRVSuccess("");
    EXPECT_TRUE(page->responsePanel->activeSelf());
    page->OnRVFailed("");
    EXPECT_EQ(hud.banner, "Hiring Failed!");
}

TEST_F(StaffHiringTest, LockMarksFollowTheLevelAndBadIndexesChangeNothing) {
    // Level 2 lies between the two requirements: enough for department 0 (level 1), too low for
    // department 1 (level 3).
    players->playerData->playerLevel = 2;
    page->SetMangementTabBtns();
    EXPECT_FALSE(LockShown(0));
    EXPECT_TRUE(LockShown(1));
    // Exactly the required level already removes the lock.
    players->playerData->playerLevel = 3;
    page->SetMangementTabBtns();
    EXPECT_FALSE(LockShown(1));

    LogCapture log;
    // One index below the range, one equal to the department count and one far past it.
    for (int bad : {-1, 2, 99}) page->OnSelectBtn(bad);
    EXPECT_EQ(page->curDeptId, 0);
    EXPECT_TRUE(page->deptRefs[0].deptContainerPanel->activeSelf());
    EXPECT_TRUE(log.Contains("no department 2"));

    page->curDeptId = 7;  // a stale index: the hire buttons log and do nothing
    Cash() = 10000;
    page->OnpurchaseEmployee(0);
    page->OnConfirmPurchase();
    EXPECT_EQ(Cash(), 10000);
    EXPECT_FALSE(page->hiringConfirmPanel->activeSelf());
}

TEST_F(StaffHiringTest, SelectingTheSelectedSubTabOnlyRefreshesTheLocks) {
    GameObject* holder = runtime->CreateObject("Tabs");
    auto* tabs = holder->AddComponent<ManagementTabUIManager>();
    tabs->managementTabs.push_back({"HIRE STAFF", Widget("HirePage"), {}, page, {}, {}, {}});
    tabs->SelectManagementTab(0);
    EXPECT_EQ(tabs->currentSelectedTab, 0);
    // Department 1 is not the one SetUp selects, so a refresh that reset the page would show up as
    // index 0.
    page->OnSelectBtn(1);
    players->playerData->playerLevel = 5;
    tabs->SelectManagementTab(0);
    EXPECT_EQ(page->curDeptId, 1) << "a refresh keeps the department";
    EXPECT_FALSE(LockShown(1));
    tabs->SelectManagementTab(3);  // no such tab: logged, nothing changes
    EXPECT_EQ(tabs->currentSelectedTab, 0);
}

}  // namespace
