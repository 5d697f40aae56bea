#pragma once
// The staff hiring page of the management tab: pick a department, then a worker of it, choose
// the hiring period and hire for cash (price x period) or for a rewarded video. A hire needs the
// worker's department open in the business record.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/ManagementTabUI.h"

struct GameData;

enum class EmployeeType {
    Cashier = 0,
    Receptionist = 1,
    FuelAttendants = 2,
    StoreRestocker = 3,
    Laundryman = 4,
    LaundryReceptionist = 5,
    GymReceptionist = 6,
    CarWasher = 7,
    CarWashOperator = 8,
    CafeCashier = 9,
    CafeWaiter = 10,
    CafeChef = 11,
};

// The enumeration's own spelling ("FuelAttendants"); empty for a value outside it.
std::string EmployeeTypeName(EmployeeType type);

// What a department needs open, and what a closed one says and reports.
struct DepartmentGate {
    bool GameData::*openFlag = nullptr;
    const char* closedMessage = "";
    const char* cashEvent = "";
    const char* videoEvent = "";
};
// Null for a value outside the enumeration.
const DepartmentGate* DepartmentGateOf(EmployeeType type);

// The price text: a plain decimal without trailing zeros ("1", "2.5").
std::string PlainDecimal(float value);

class HiringStaffUIManager : public ManagementTabUI {
public:
    static HiringStaffUIManager* instance;

    // One department: its button (child 0 the label, child 1 the lock mark), its page of
    // worker buttons, its worker type and the player level it needs.
    struct DeptReferences {
        engine::Handle<engine::GameObject> deptBtn;
        engine::Handle<engine::GameObject> deptContainerPanel;
        EmployeeType deptType = EmployeeType::Cashier;
        int reqLevel = 1;
        MOTEL_FIELDS(DeptReferences, FIELD(deptBtn), FIELD(deptContainerPanel), FIELD(deptType), FIELD(reqLevel))
    };

    engine::Handle<engine::GameObject> deptBtnsContainer;
    engine::Handle<engine::GameObject> deptPanelsContainer;
    engine::Handle<engine::GameObject> responsePanel;
    engine::Handle<engine::ui::Text> responseText;
    engine::Handle<engine::GameObject> hiringConfirmPanel;
    engine::Handle<engine::ui::Text> workerTypeHeading;
    engine::Handle<engine::ui::Text> hiringPeriodText;
    engine::Handle<engine::ui::Text> hiringPriceText;
    std::string deptBtnRef;
    std::string deptEmpBtnContainerRef;
    std::string empBtnRef;
    std::vector<engine::Color> deptBtnTextColors;
    std::vector<std::string> deptBtnsSprites;
    std::string btnSound;
    // The scene's departments, one per department button, in button order; InitializeTab takes them.
    std::vector<DeptReferences> departments;
    // Price of one period.
    float hiringPrice = 100;
    MOTEL_FIELDS(HiringStaffUIManager, FIELD(deptBtnsContainer), FIELD(deptPanelsContainer), FIELD(responsePanel),
                 FIELD(responseText), FIELD(hiringConfirmPanel), FIELD(workerTypeHeading), FIELD(hiringPeriodText),
                 FIELD(hiringPriceText), FIELD(deptBtnRef), FIELD(deptEmpBtnContainerRef), FIELD(empBtnRef),
                 FIELD(deptBtnTextColors), FIELD(deptBtnsSprites), FIELD(btnSound), FIELD(departments),
                 FIELD(hiringPrice))

    std::vector<DeptReferences> deptRefs;
    int curDeptId = -1;
    // The worker's position in its department.
    int purchasingEmployeeId = 0;
    // At least 1.
    float hiringPeriod = 1;
    int rvWorkerIndex = -1;

    void InitializeTab() override;
    void SetMangementTabBtns() override;
    void OnSelectBtn(int index) override;
    void OnSetPanelBtns() override {}
    void ResetPopUpPanels() override;

    // A department button.
    void OnSelectDept(int index);
    // A worker's hire button: the confirmation panel for one period.
    void OnpurchaseEmployee(int index);
    // The period buttons (+1 / -1).
    void OnChangeHiringPeriod(float val);
    // Confirm with cash.
    void OnConfirmPurchase();
    // A worker's video button.
    void PurchaseEmployeeOnRV(int index);
    void OnRVSuccess(const std::string& msg);
    void OnRVFailed(const std::string& msg);
    void OnCloseConfirmPanel();
    void CloseResponsePanel();

    void OnDestroy() override;

private:
    // The selected department, or null (logged) when curDeptId names none.
    const DeptReferences* CurrentDept(const char* what) const;
    // True when the department may hire; otherwise its message and `event` (the gate's cash or video one).
    bool DeptOpen(const DeptReferences& dept, bool byVideo) const;
    void ShowHired();
    void RefreshPeriodTexts();
    void PlayClick() const;
};
