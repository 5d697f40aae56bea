/*
 * Runs the hiring page: a department is selected, a worker button opens a confirmation for one
 * period, and the hire is paid in cash or with a rewarded video. The selected department, the
 * chosen worker and the period are kept on the component, so the confirm and video paths act on
 * what earlier clicks stored. InitializeTab has to run before a selection, because it fills the
 * department list that the other methods index. Both ways of hiring pass the same open-department
 * gate first and end in the same response panel.
 */
#include "ui/panels/HiringStaffUIManager.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "services/InternetConnectivity.h"
#include "services/ads/AdsMediationManager.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"

HiringStaffUIManager* HiringStaffUIManager::instance = nullptr;

namespace {

// Indexed by the numeric value of EmployeeType, so the order must match the enumeration: value 3
// gives "StoreRestocker". A new worker type needs an entry at the same position here and in
// kGates.
constexpr std::array<const char*, 12> kTypeNames = {
    "Cashier",         "Receptionist", "FuelAttendants",  "StoreRestocker", "Laundryman", "LaundryReceptionist",
    "GymReceptionist", "CarWasher",    "CarWashOperator", "CafeCashier",    "CafeWaiter", "CafeChef"};

// Several worker types share one flag, as the cashier and the restocker do with
// superStoreOpenStatus, but each row has its own message and events. The two event strings are
// easy to swap: the first is for a cash attempt, the second for a video attempt.
const std::array<DepartmentGate, 12> kGates = {{
    {&GameData::superStoreOpenStatus, "Open Super Store To Hire Cashier", "HirTryBfStrOpn", "RVHirTryBfStrOpn"},
    {&GameData::motelOpenStatus, "Open motel To Hire Receptionist", "HirTryBfMotelOpn", "RVHirTryBfMotelOpn"},
    {&GameData::stationOpenStatus, "Open Gas Station To Hire Fuel Attendant", "HirTryBfGsStatnOpn",
     "RVHirTryBfGsStatnOpn"},
    {&GameData::superStoreOpenStatus, "Open Super Store To Hire Restocker", "StckrHirTryBfStrOpn",
     "RVStckrHirTryBfStrOpn"},
    {&GameData::laundaryOpenStatus, "Open Laundry To Hire Laundryman", "Emp1HirTryBfLndryOpn",
     "RVEmp1HirTryBfLndryOpn"},
    {&GameData::laundaryOpenStatus, "Open Laundry To Hire Laundry Receptionist", "Emp2HirTryBfLndryOpn",
     "RVEmp2HirTryBfLndryOpn"},
    {&GameData::gymOpenStatus, "Open Gym To Hire Gym Receptionist", "HirTryBfGymOpn", "RVHirTryBfGymOpn"},
    {&GameData::carwasherOpenStatus, "Open Car Wash To Hire Car Washer", "HirTryBfWasherOpn", "RVHirTryBfWasherOpn"},
    {&GameData::carwasherOpenStatus, "Open Auto Car Wash To Hire Car Wash Operator", "HirTryBfAutoWasherOpn",
     "RVHirTryBfAutoWasherOpn"},
    {&GameData::cafeOpenStatus, "Open Cafe To Hire Cafe Cashier", "Emp1HirTryBfCafeOpn", "RVEmp1HirTryBfCafeOpn"},
    {&GameData::cafeOpenStatus, "Open Cafe To Hire Cafe Waiter", "Emp2HirTryBfCafeOpn", "RVEmp2HirTryBfCafeOpn"},
    {&GameData::cafeOpenStatus, "Open Cafe To Hire Cafe Chef", "Emp3HirTryBfCafeOpn", "RVEmp3HirTryBfCafeOpn"},
}};

// Null for a null object or a missing child, so a caller needs only one check on the result.
engine::GameObject* ChildAt(engine::GameObject* object, int index) {
    engine::Transform* child = object ? object->transform().GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

void Event(const std::string& name) {
    if (GameManager::instance) GameManager::instance->CallFireBase(name);
}

// Without a loaded player record the level counts as 1, which keeps departments with a higher
// requirement marked as locked.
int PlayerLevel() {
    PlayerDataManager* p = PlayerDataManager::instance;
    return p && p->playerData ? p->playerData->playerLevel : 1;
}

// A department button's look: sprite and label colour, 0 normal or 1 selected.
void DeptButtonLook(const HiringStaffUIManager& page, const HiringStaffUIManager::DeptReferences& dept, size_t look) {
    engine::GameObject* button = dept.deptBtn.Get();
    if (!button) return;
    // Sprites and colours are bounded separately, so a scene that lists too few of one still gets
    // the other applied.
    if (auto* image = button->GetComponent<engine::ui::Image>(); image && look < page.deptBtnsSprites.size())
        image->sprite = page.deptBtnsSprites[look];
    if (engine::GameObject* label = ChildAt(button, 0))
        if (auto* text = label->GetComponent<engine::ui::Text>(); text && look < page.deptBtnTextColors.size())
            text->color = page.deptBtnTextColors[look];
}

}  // namespace

// The cast to size_t turns a negative value into a huge one, so the single upper bound rejects
// both ends of the range.
std::string EmployeeTypeName(EmployeeType type) {
    const auto index = static_cast<size_t>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : "";
}

const DepartmentGate* DepartmentGateOf(EmployeeType type) {
    const auto index = static_cast<size_t>(type);
    return index < kGates.size() ? &kGates[index] : nullptr;
}

// Prints six decimals and strips what carries nothing: 2.5 goes from "2.500000" to "2.5", and 100
// from "100.000000" through "100." to "100".
std::string PlainDecimal(float value) {
    // The largest float has 39 digits before the point; with sign, point, six decimals and the
    // terminator that is exactly 48 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative value prints as "-0.000000" and is stripped to "-0", which becomes a plain
    // zero here.
    return s == "-0" ? "0" : s;
}

// Another page may have taken over the pointer in its own InitializeTab; it must not be cleared by
// the old one.
void HiringStaffUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HiringStaffUIManager::PlayClick() const {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(btnSound);
}

void HiringStaffUIManager::InitializeTab() {
    ResetPopUpPanels();
    instance = this;
    deptRefs = departments;
}

// The comparison is strict: for a department that needs level 5 the lock shows at level 4 and is
// gone at 5.
void HiringStaffUIManager::SetMangementTabBtns() {
    const int level = PlayerLevel();
    for (const DeptReferences& dept : deptRefs)
        if (engine::GameObject* lock = ChildAt(dept.deptBtn.Get(), 1)) lock->SetActive(level < dept.reqLevel);
}

// Closing the pop-ups at the end matters: a confirmation reads curDeptId when it is pressed, so
// one left open from the previous department would be booked on the new one.
void HiringStaffUIManager::OnSelectBtn(int index) {
    if (index < 0 || index >= static_cast<int>(deptRefs.size())) {
        engine::Log::Warning("Hiring: no department " + std::to_string(index) + "; the selection stays");
        return;
    }
    // Before the first selection curDeptId is -1 and there is no page to put away. Hiding the old
    // page before showing the new one also lets the same department be selected again and stay
    // visible.
    if (curDeptId >= 0 && curDeptId < static_cast<int>(deptRefs.size())) {
        Show(deptRefs[curDeptId].deptContainerPanel, false);
        DeptButtonLook(*this, deptRefs[curDeptId], 0);
    }
    curDeptId = index;
    Show(deptRefs[index].deptContainerPanel, true);
    DeptButtonLook(*this, deptRefs[index], 1);
    ResetPopUpPanels();
}

void HiringStaffUIManager::OnSelectDept(int index) {
    PlayClick();
    OnSelectBtn(index);
    Event("MngmtTab_" + std::to_string(index));
}

void HiringStaffUIManager::ResetPopUpPanels() {
    Show(hiringConfirmPanel, false);
    Show(responsePanel, false);
}

// The result points into deptRefs, so it must not be kept across a call of InitializeTab. `what`
// only names the attempted action in the log.
const HiringStaffUIManager::DeptReferences* HiringStaffUIManager::CurrentDept(const char* what) const {
    if (curDeptId < 0 || curDeptId >= static_cast<int>(deptRefs.size())) {
        engine::Log::Warning(std::string("Hiring: ") + what + " with no department selected");
        return nullptr;
    }
    return &deptRefs[curDeptId];
}

bool HiringStaffUIManager::DeptOpen(const DeptReferences& dept, bool byVideo) const {
    const DepartmentGate* gate = DepartmentGateOf(dept.deptType);
    if (!gate) {
        engine::Log::Warning("Hiring: department " + std::to_string(curDeptId) + " has no worker type");
        return false;
    }
    GameController* game = GameController::instance;
    // openFlag is a pointer to a GameData member, so this one line reads whichever flag the row
    // names. Missing game data counts as closed.
    if (game && game->gameData && (*game->gameData).*(gate->openFlag)) return true;
    Hud::Get().DisplayInstructions(gate->closedMessage);
    Event(byVideo ? gate->videoEvent : gate->cashEvent);
    return false;
}

void HiringStaffUIManager::RefreshPeriodTexts() {
    if (hiringPeriodText) hiringPeriodText->SetText(PlainDecimal(hiringPeriod));
    if (hiringPriceText) hiringPriceText->SetText(PlainDecimal(hiringPrice * hiringPeriod));
}

// Nothing is charged or checked for an open department yet; that waits for OnConfirmPurchase. The
// period goes back to 1 so that a choice made for an earlier worker does not carry over.
void HiringStaffUIManager::OnpurchaseEmployee(int index) {
    PlayClick();
    const DeptReferences* dept = CurrentDept("a hire");
    if (!dept) return;
    hiringPeriod = 1;
    purchasingEmployeeId = index;
    Show(hiringConfirmPanel, true);
    if (workerTypeHeading) workerTypeHeading->SetText(EmployeeTypeName(dept->deptType));
    RefreshPeriodTexts();
}

void HiringStaffUIManager::OnChangeHiringPeriod(float val) {
    PlayClick();
    // At a period of 1 a step of -1 gives 0 and is raised back to 1, so the price never falls
    // below that of one period.
    hiringPeriod = std::max(1.0f, hiringPeriod + val);
    RefreshPeriodTexts();
}

void HiringStaffUIManager::ShowHired() {
    ShowLocalizedText(responseText.Get(), "Employee Hired Successfully!");
    Show(responsePanel, true);
}

// A closed department returns early and leaves the confirmation panel open, while too little cash
// closes it and brings up the no-cash panel.
void HiringStaffUIManager::OnConfirmPurchase() {
    PlayClick();
    const DeptReferences* dept = CurrentDept("a confirmation");
    if (!dept || !DeptOpen(*dept, false)) return;
    const std::string worker = std::to_string(curDeptId) + "_" + std::to_string(purchasingEmployeeId);
    PlayerDataManager* player = PlayerDataManager::instance;
    const float price = hiringPrice * hiringPeriod;
    // A missing player record takes the same path as too little cash, so the code below can use
    // the player unchecked. An exact amount is enough: a price of 300 passes with 300 in hand.
    if (!player || !player->playerData || price > static_cast<float>(player->playerData->playerCash)) {
        Event("NoCshEmp_" + worker);
        if (UIController::instance) UIController::instance->EnableNoCashPanel();
        Show(hiringConfirmPanel, false);
        return;
    }
    // The fraction is cut off, not rounded: 1.5 periods at a price of 33 make 49.5 and cost 49.
    const int cost = static_cast<int>(hiringPeriod * hiringPrice);
    player->UpdateCash(-cost);
    Hud::Get().UpdateCurrency(-cost);
    Show(hiringConfirmPanel, false);
    ShowHired();
    // The prefix is the same for every department; the two numbers tell workers apart, as in
    // "Cshr_2_0_Hrd" for the first worker of department 2.
    Event("Cshr_" + worker + "_Hrd");
}

// The connection is checked before the department, so an offline player gets the no-net panel even
// for a closed one. This path skips the confirmation panel.
void HiringStaffUIManager::PurchaseEmployeeOnRV(int index) {
    PlayClick();
    if (!InternetConnectivity::Online()) {
        Hud::Get().OpenNoNetPanel();
        return;
    }
    const DeptReferences* dept = CurrentDept("a video hire");
    if (!dept || !DeptOpen(*dept, true)) return;
    // Stored before the video starts, because OnRVSuccess builds its event from this value once
    // the video is over.
    purchasingEmployeeId = index;
    hiringPeriod = 1;
    if (!AdsMediationManager::instance) {
        OnRVFailed("Ad Not Available!");
        return;
    }
    // The video can outlast the page, so the callbacks hold a handle and look the page up again
    // instead of capturing a bare pointer.
    engine::Handle<HiringStaffUIManager> self(this);
    AdsMediationManager::instance->ShowRewardedVideo(
        [self](const std::string& msg) {
            if (auto* page = self.Get()) page->OnRVSuccess(msg);
        },
        [self](const std::string& msg) {
            if (auto* page = self.Get()) page->OnRVFailed(msg);
        });
}

void HiringStaffUIManager::OnRVSuccess(const std::string&) {
    ShowHired();
    Event("Emp_" + std::to_string(curDeptId) + "_" + std::to_string(purchasingEmployeeId) + "_HrdRV");
}

// Serves both a failed video and a missing ad service; the player sees the same text whatever the
// message says.
void HiringStaffUIManager::OnRVFailed(const std::string&) { Hud::Get().DisplayInstructions("Hiring Failed!"); }

void HiringStaffUIManager::OnCloseConfirmPanel() {
    PlayClick();
    Show(hiringConfirmPanel, false);
}

void HiringStaffUIManager::CloseResponsePanel() {
    PlayClick();
    Show(responsePanel, false);
}

MOTEL_REGISTER_COMPONENT(HiringStaffUIManager, MOTEL_METHOD(HiringStaffUIManager, OnSelectDept),
                         MOTEL_METHOD(HiringStaffUIManager, OnpurchaseEmployee),
                         MOTEL_METHOD(HiringStaffUIManager, OnChangeHiringPeriod),
                         MOTEL_METHOD(HiringStaffUIManager, OnConfirmPurchase),
                         MOTEL_METHOD(HiringStaffUIManager, PurchaseEmployeeOnRV),
                         MOTEL_METHOD(HiringStaffUIManager, OnCloseConfirmPanel),
                         MOTEL_METHOD(HiringStaffUIManager, CloseResponsePanel));
