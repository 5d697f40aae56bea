/*
 * Keeps one showroom copy per truck template and moves a selection through them: paging picks an
 * index, that copy alone is switched on, and the labels, lock and camera follow it. Whether a
 * truck is owned or selected is asked of GameManager each time, not stored here. CreateVehicles
 * has to run first, since with an empty list paging shows nothing. The buy button acts on the
 * truck whose details were shown last, and a press that is not refused goes on to OpenScene.
 */
#include "vehicles/GarageManager.h"

#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"
#include "services/ServicesHost.h"
#include "vehicles/GarageMenu.h"
#include "vehicles/OrbitCameraController.h"

using engine::Log;
using engine::vehicle::CarController;
using engine::vehicle::VehicleKit;

GarageManager* GarageManager::instance = nullptr;

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->text = value;
}

void Fire(const std::string& event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}

}  // namespace

void GarageManager::Start() { instance = this; }

void GarageManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void GarageManager::CreateVehicles() {
    VehicleKit* kit = VehicleKit::instance;
    if (!kit) {
        Log::Warning("Garage showroom: no vehicle kit in the scene");
        return;
    }
    // The menu start-up runs again after a sign-in: the copies are made once.
    if (_spawnedVehicles.empty()) {
        engine::GameObject* at = spawnPosition.Get();
        // Without a showroom point the copies stand at the default position, unturned.
        const engine::Vector3 position = at ? at->transform().position() : engine::Vector3{};
        const engine::Quaternion rotation = at ? at->transform().rotation() : engine::Quaternion::Identity();
        for (int i = 0; i < static_cast<int>(kit->vehicleTemplates.size()); ++i) {
            CarController* copy = kit->Spawn(i, position, rotation, false, false, false);
            if (copy) copy->gameObject().SetActive(false);
            // A failed copy is stored as null all the same, so that an index here stays the
            // truck's index in the kit and in GameManager.
            _spawnedVehicles.push_back(copy);
        }
    }
    const int selected = GameManager::instance ? GameManager::instance->currentSelectedTruck : -1;
    // A player without a truck sees the first one, as paging would show it.
    selectedIndex = selected >= 0 && selected < static_cast<int>(_spawnedVehicles.size()) ? selected : 0;
    SpawnVehicle(selectedIndex);
}

// Leaves selectedIndex alone: callers that page set it first. The test drive reads selectedIndex
// and the buy button currentTruckIndex, so the two have to name the same truck.
void GarageManager::SpawnVehicle(int index) {
    if (index < 0 || index >= static_cast<int>(_spawnedVehicles.size())) return;
    for (auto& copy : _spawnedVehicles)
        if (copy) copy->gameObject().SetActive(false);
    CarController* shown = _spawnedVehicles[index].Get();
    if (shown) shown->gameObject().SetActive(true);
    CurrentVehicleChange = shown;
    // Runs even when the copy is null, so the page shows that truck's catalogue details with blank
    // engine figures.
    SetVehicleUI(index);
}

void GarageManager::NextVehicle() {
    const int count = static_cast<int>(_spawnedVehicles.size());
    const int was = selectedIndex;
    // With five trucks, 4 wraps to 0. With a single truck the index comes back unchanged, and the
    // return below spares a needless refresh.
    selectedIndex = selectedIndex + 1 >= count ? 0 : selectedIndex + 1;
    if (selectedIndex == was) return;
    SpawnVehicle(selectedIndex);
}

void GarageManager::PreviousVehicle() {
    const int count = static_cast<int>(_spawnedVehicles.size());
    const int was = selectedIndex;
    selectedIndex = selectedIndex - 1 < 0 ? count - 1 : selectedIndex - 1;
    // An empty list would leave the cursor at -1, as 0 steps back to count - 1; it is put back to
    // 0.
    if (count == 0 || selectedIndex == was) {
        selectedIndex = count == 0 ? 0 : selectedIndex;
        return;
    }
    SpawnVehicle(selectedIndex);
}

GarageManager::ButtonState GarageManager::StateOf(int vehicleIndex) const {
    // Ownership is asked first, so a truck that is selected but not owned still shows as one to
    // buy.
    if (!IsVehiclePurchased(vehicleIndex)) return ButtonState::Purchase;
    const bool selected = GameManager::instance && GameManager::instance->currentSelectedTruck == vehicleIndex;
    return selected ? ButtonState::Selected : ButtonState::Select;
}

const char* GarageManager::Label(ButtonState state) {
    switch (state) {
        case ButtonState::Purchase: return "PURCHASE";
        case ButtonState::Select: return "SELECT";
        case ButtonState::Selected: return "SELECTED";
    }
    return "";
}

void GarageManager::ShowLabel(ButtonState state) {
    engine::GameObject* button = buyButton.Get();
    engine::Transform* label = button ? button->transform().GetChild(0) : nullptr;
    engine::ui::Text* text = label ? label->gameObject().GetComponentInChildren<engine::ui::Text>() : nullptr;
    if (!text) return;
    ServicesHost::Get().ShowLocalizedText(*text, Label(state));
}

void GarageManager::SetVehicleUI(int index) {
    // Set before anything can be missing: OnPressBuyButton reads this index and does its own check
    // against the catalogue.
    currentTruckIndex = index;
    auto vehicle = GameManager::instance ? GameManager::instance->GetVehicle(index) : nullptr;
    CarController* car =
        index >= 0 && index < static_cast<int>(_spawnedVehicles.size()) ? _spawnedVehicles[index].Get() : nullptr;
    if (OrbitCameraController* camera = mainCamera.Get()) camera->SetCameraTarget(car ? &car->gameObject() : nullptr);
    // A truck missing from the catalogue or its copy leaves its fields blank.
    SetText(engineText, car ? std::to_string(static_cast<int>(car->maxspeed)) + " HP" : "");
    SetText(torqueText, car ? std::to_string(static_cast<int>(car->maxEngineTorque)) + " NM" : "");
    SetText(chasisText, vehicle ? vehicle->vehicleChasis : "");
    SetText(carPriceText, vehicle ? "$ " + std::to_string(vehicle->vehiclePrice) : "");
    SetText(vehicleNameText, vehicle ? vehicle->vehicleName : "");
    SetText(vehicleNameText2, vehicle ? vehicle->vehicleName : "");
    const ButtonState state = StateOf(index);
    const bool owned = state != ButtonState::Purchase;
    if (engine::ui::Image* lock = lockImage.Get()) lock->gameObject().SetActive(!owned);
    if (carPriceText) carPriceText->gameObject().SetActive(!owned);
    // A free truck is taken with Purchase; a video for it would buy nothing.
    Show(rvUnLockBtn, !owned && vehicle && vehicle->vehiclePrice > 0);
    ShowLabel(state);
    // Sent each time the selected truck comes into view, paging back to it included, not just when
    // it is chosen.
    if (state == ButtonState::Selected) Fire("Selected_Car" + std::to_string(index));
}

bool GarageManager::IsVehiclePurchased(int vehicleIndex) const {
    GameManager* manager = GameManager::instance;
    if (!manager || !manager->purchasVehicles) {
        Log::Error("GameManager or purchasVehicles is null");
        // Without the purchase data each truck counts as not owned, so the showroom shows it
        // locked.
        return false;
    }
    return manager->OwnsTruck(vehicleIndex);
}

bool GarageManager::CanvehiclePurchase(const VehicleData& vehicle, int vehicleIndex) const {
    GameManager* manager = GameManager::instance;
    if (!manager || !manager->purchasVehicles) return false;
    // No truck owned yet: accepted before the cash is looked at, which is how a new player gets
    // the first one.
    if (manager->purchasVehicles->TruckDynamicData.empty()) return true;
    const PlayerData* p = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    // Cash equal to the price is enough: 5000 buys a truck at 5000, 4999 does not. Missing player
    // data refuses.
    return !manager->OwnsTruck(vehicleIndex) && p && p->playerCash >= vehicle.vehiclePrice;
}

void GarageManager::OnPressBuyButton() {
    GameManager* manager = GameManager::instance;
    auto vehicle = manager ? manager->GetVehicle(currentTruckIndex) : nullptr;
    if (!vehicle) {
        Log::Warning("Garage: no truck " + std::to_string(currentTruckIndex) + " in the catalogue");
        return;
    }
    // The state is worked out afresh from ownership instead of read from the button's text, which
    // may be localized.
    if (StateOf(currentTruckIndex) == ButtonState::Purchase) {
        if (!CanvehiclePurchase(*vehicle, currentTruckIndex)) {
            Fire("Fail_To_Buy" + std::to_string(currentTruckIndex));
            GarageMenu::Get().ShowResponse("Not Enough Cash");
            return;  // the player stays in the garage
        }
        manager->EnableLoadingScreen(true, "Please Wait...");
        if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-vehicle->vehiclePrice);
        Fire("Garage_buy_btn");
        manager->OnPurchaseTruck(currentTruckIndex);
        manager->SaveMainMenuData();
        // Comes after the cash and ownership have changed, so that the counters can show the new
        // amounts.
        GarageMenu::Get().RefreshCounters();
    }
    // A truck just bought and one owned before both arrive here, so a single press can buy, select
    // and start the game.
    manager->UpdateCurrentSelectedVehicle(currentTruckIndex);
    Fire("Car_SELECT" + std::to_string(manager->currentSelectedTruck));
    OpenScene();
    manager->SaveMainMenuData();
}

void GarageManager::OpenScene() {
    GameManager* manager = GameManager::instance;
    if (manager && manager->currentSelectedTruck >= 0) {
        manager->EnableLoadingScreen(true, "Please Wait...");
        engine::Runtime::Current().LoadScene(nextScene);
        return;
    }
    Log::Error("No vehicle selected. Please select a vehicle before proceeding.");
    GarageMenu::Get().OpenGaragePanel();
    // OnPressBuyButton may already have raised the loading screen; left up, it would cover the
    // garage panel just opened.
    if (manager) manager->EnableLoadingScreen(false, "");
}

void GarageManager::EnableCurrentPlayerVehicle(int vehicleIndex) {
    if (vehicleIndex < 0 || vehicleIndex >= static_cast<int>(_spawnedVehicles.size())) {
        Log::Error("Invalid vehicle index: " + std::to_string(vehicleIndex));
        return;
    }
    // Exactly one truck shows, through the same path as paging: the selected one or the first.
    const int selected = GameManager::instance ? GameManager::instance->currentSelectedTruck : -1;
    // The argument is only the fallback: called with 0 while truck 3 is selected, truck 3 shows.
    // It still has to be a valid index, or the check above returns first.
    selectedIndex = selected >= 0 && selected < static_cast<int>(_spawnedVehicles.size()) ? selected : vehicleIndex;
    SpawnVehicle(selectedIndex);
    if (OrbitCameraController* camera = mainCamera.Get()) camera->isPlayerInGarage = true;
    Show(showroomCanvas, false);
}

void GarageManager::OnClickNextInGarage() {
    OnLeaveGarage();
    // Shows the truck last on view again, even if it is not the selected one, and refreshes its
    // details and the camera target.
    SpawnVehicle(currentTruckIndex);
    Fire("Garage_backBTN ");
}

void GarageManager::OnLeaveGarage() {
    if (OrbitCameraController* camera = mainCamera.Get()) camera->isPlayerInGarage = false;
    GarageMenu::Get().ShowMainPanel();
}

MOTEL_REGISTER_COMPONENT(GarageManager, MOTEL_METHOD(GarageManager, NextVehicle),
                         MOTEL_METHOD(GarageManager, PreviousVehicle), MOTEL_METHOD(GarageManager, OnPressBuyButton),
                         MOTEL_METHOD(GarageManager, OnClickNextInGarage), MOTEL_METHOD(GarageManager, OpenScene),
                         MOTEL_METHOD(GarageManager, OnPressRVUnlock), MOTEL_METHOD(GarageManager, SelectVehicle),
                         MOTEL_METHOD(GarageManager, DeSelectVehicle));
