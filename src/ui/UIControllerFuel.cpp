// The fuel panels of the driving HUD (the refill panel at a pump, the low-fuel panel) and the
// dashboard slide.
#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "ui/UIController.h"
#include "vehicles/FuelPumpTrigger.h"
#include "vehicles/FuelStationManger.h"
#include "vehicles/VehicleController.h"

namespace {
constexpr int kFillStep = 5;  // litres a press adds
// Anchored y of the lowered dashboard; the raised one sits at 0.
constexpr float kDashboardDownY = -100;

engine::vehicle::CarController* DrivenTruck() {
    return VehicleController::instance ? VehicleController::instance->currentCarController.Get() : nullptr;
}

float FuelPrice() { return FuelStationManger::instance ? FuelStationManger::instance->fuelPrice : 0; }

void Event(const char* name) {
    if (GameManager::instance) GameManager::instance->CallFireBase(name);
}

}  // namespace

// ---------------- refill panel ----------------

void UIController::EnableFuelRefillPanel(bool open) {
    // Opening an open panel is ignored, because the reset below would throw away the litres
    // already chosen. A close always goes through.
    if (open && fuelPanelEnabl) return;
    fuelPanelEnabl = open;
    Show(fuelRefillPanel, open);
    // Runs on closing too, so fuelAdded is back to 0 after EnableFuelRefillPanel(false). Callers
    // must use the amount before they close the panel.
    SetFuelRefillImageSlider();
}

// Starts a fresh choice from the truck's present tank. With 60 of 200 litres the bar shows 0.3 and
// fuelCanAdded is 140.
void UIController::SetFuelRefillImageSlider() {
    fuelAdded = 0;
    fuelCost = static_cast<int>(FuelPrice());
    if (fuelPaymentText) fuelPaymentText->text = "$0";
    if (fuelPerLiterText) fuelPerLiterText->text = FuelStationManger::PerLitreText(FuelPrice());
    engine::vehicle::CarController* truck = DrivenTruck();
    currentFuel = truck ? truck->fuelTank : 0;
    maxFuel = truck ? truck->fuelTankCapacity : 0;
    fuelCanAdded = std::max(0.0f, maxFuel - currentFuel);
    // Capacity is 0 when no truck is driven, so it is checked before dividing.
    if (fuelRefillSliderImage) fuelRefillSliderImage->fillAmount = maxFuel > 0 ? currentFuel / maxFuel : 0;
    // Both stay disabled until OnFillButtonClicked has added at least one litre.
    for (auto* button : {fuelPayButton.Get(), fuelAdButton.Get()})
        if (button) button->interactable = false;
}

// The payment text and the cash check both use this, so the sum shown is the sum compared.
int UIController::FuelPriceToPay() const {
    return FuelStationManger::PriceOf(FuelPrice(), static_cast<float>(fuelAdded));
}

void UIController::OnFillButtonClicked() {
    PlayClickSound();
    if (currentFuel + fuelAdded >= maxFuel) return;
    fuelAdded += kFillStep;
    // With 97 of 100 litres, a press of 5 makes 102, so fuelAdded is cut to 3. The cast drops
    // fractions: at 97.5 the room is 2.5 and 2 litres are added. With less than a litre of room it
    // becomes 0 and the buttons below stay disabled.
    if (currentFuel + fuelAdded > maxFuel) fuelAdded = static_cast<int>(fuelCanAdded);
    if (fuelRefillSliderImage)
        fuelRefillSliderImage->fillAmount = maxFuel > 0 ? (currentFuel + fuelAdded) / maxFuel : 0;
    if (fuelPaymentText) fuelPaymentText->text = "$" + std::to_string(FuelPriceToPay());
    for (auto* button : {fuelPayButton.Get(), fuelAdButton.Get()})
        if (button) button->interactable = fuelAdded > 0;
}

void UIController::OnPaylFuelBtnClicked() {
    PlayClickSound();
    FuelStationManger* station = FuelStationManger::instance;
    if (!station || fuelAdded <= 0) {
        DisplayInstructions("Add Fuel First");
        return;
    }
    // Without player data cash counts as 0, so fuel with a price above 0 is refused.
    int cash = PlayerDataManager::instance ? PlayerDataManager::instance->playerData->playerCash : 0;
    if (cash < FuelPriceToPay()) {
        DisplayInstructions("Not Enough Cash");
        return;
    }
    // The pump lookup and the fuel come before the close: closing resets fuelAdded, and the index
    // is then set to -1, which stands for no station in use.
    if (FuelPumpTrigger* pump = station->Pump(currentFuelStationInUse)) pump->SetFuelRefillingStart();
    station->AddFuelInVehicle(static_cast<float>(fuelAdded));
    EnableFuelRefillPanel(false);
    currentFuelStationInUse = -1;
    Event("Refill_Fuel_Pump");
}

void UIController::OnFreeFillFuelByAd() {
    PlayClickSound();
    if (fuelAdded <= 0) {
        DisplayInstructions("Add Fuel First");
        return;
    }
    // The litres are read from fuelAdded when the video succeeds, not at this point.
    ShowRewardedVideo(&UIController::onSuccessFreeFillFuelAd, &UIController::onFailFreeFillFuelAd);
}

void UIController::onSuccessFreeFillFuelAd(const std::string&) {
    // A video's fuel is a gift: nothing is charged and no payment banner shows.
    if (FuelStationManger::instance)
        FuelStationManger::instance->AddFuelInVehicle(static_cast<float>(fuelAdded), false);
    EnableLowFuelPanel(false);
    EnableFuelRefillPanel(false);
    currentFuelStationInUse = -1;
    DisplayInstructions("Fuel Tank Refilled");
    Event("Re_Fuel_AdWatched_fPAnel");
}

void UIController::onFailFreeFillFuelAd(const std::string&) {
    DisplayInstructions("Ad not completed, Fuel not Refilled");
    Event("Re_Fuel_AdFailed_fPAnel");
}

// ---------------- low-fuel panel ----------------

void UIController::EnableLowFuelPanel(bool show) {
    // Touches the object only on a change, so repeated calls with the same value do nothing.
    if (engine::GameObject* panel = lowFuelPanel.Get(); panel && panel->activeSelf() != show) panel->SetActive(show);
}

void UIController::OnClickFillFuelAdButton() {
    ShowRewardedVideo(&UIController::onSuccessFuelAd, &UIController::onFailFuelAd);
}

void UIController::onSuccessFuelAd(const std::string&) {
    // No amount is chosen on this panel, so the gift is one fixed step of 5 litres.
    if (FuelStationManger::instance) FuelStationManger::instance->AddFuelInVehicle(kFillStep, false);
    EnableLowFuelPanel(false);
    DisplayInstructions("Fuel Tank Refilled");
    Event("R_Fuel_AdWatched_Low_fPAnel");
}

void UIController::onFailFuelAd(const std::string&) {
    DisplayInstructions("Ad not completed, Fuel not Refilled");
    Event("R_Fuel_AdFailed_Low_fPAnel");
}

// ---------------- dashboard slide ----------------

void UIController::ToggleDashboard() {
    // isDashboardDown flips when a move begins, not when it ends, so a press during a slide turns
    // it back.
    if (isDashboardDown)
        MoveUp();
    else
        MoveDown();
    Event("DeshBoard_Toggle");
}

namespace {
engine::ui::RectTransform* RectOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Index 0 is the look for the lowered dashboard, 1 for the raised one. A missing button, image or
// look leaves the old sprite.
void SetToggleLook(const engine::Handle<engine::GameObject>& button, const std::vector<std::string>& looks, size_t i) {
    engine::GameObject* b = button.Get();
    auto* image = b ? b->GetComponent<engine::ui::Image>() : nullptr;
    if (image && i < looks.size()) image->sprite = looks[i];
}
}  // namespace

void UIController::MoveDown() {
    engine::ui::RectTransform* rect = RectOf(dashboardRef);
    // Keeps the present x, so the slide is vertical. This only sets the target;
    // UpdateDashboardSlide moves the panel while isMoving is set.
    dashboardTargetPos = {rect ? rect->anchoredPosition.x : 0, kDashboardDownY};
    isMoving = true;
    SetToggleLook(dashboardToogleBtn, dashboardToogleSpite, 0);
    isDashboardDown = true;
}

void UIController::MoveUp() {
    engine::ui::RectTransform* rect = RectOf(dashboardRef);
    dashboardTargetPos = {rect ? rect->anchoredPosition.x : 0, 0};
    isMoving = true;
    SetToggleLook(dashboardToogleBtn, dashboardToogleSpite, 1);
    isDashboardDown = false;
}

void UIController::MoveDashboard(float y) {
    if (engine::ui::RectTransform* rect = RectOf(dashboardRef)) dashboardTargetPos = {rect->anchoredPosition.x, y};
}

void UIController::UpdateDashboardSlide() {
    engine::ui::RectTransform* rect = RectOf(dashboardRef);
    if (!isMoving || !rect) return;
    // The clamp stops a long frame from overshooting. With t at 0.1, a slide from 0 to -100 goes
    // to -10, then -19, slowing as it nears the target.
    float t = std::clamp(engine::Time::deltaTime() * dashboardMoveSpeed, 0.0f, 1.0f);
    engine::Vector2& at = rect->anchoredPosition;
    at = at + (dashboardTargetPos - at) * t;
    engine::Vector2 left = dashboardTargetPos - at;
    // Each step covers a fraction of what is left, so the panel nears the target without quite
    // landing on it. Within 0.1 it snaps into place and the slide ends.
    if (std::sqrt(left.x * left.x + left.y * left.y) >= 0.1f) return;
    at = dashboardTargetPos;
    isMoving = false;
    // The full and mini dashboards swap only once the slide has ended.
    Show(dashboardRef, !isDashboardDown);
    Show(miniDashboardRef, isDashboardDown);
}
