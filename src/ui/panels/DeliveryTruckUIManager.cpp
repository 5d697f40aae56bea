/*
 * Shows the delivery trucks tab and the countdown panel, and passes the player's presses on to
 * DeliveryTruckManager, which holds the trucks and the saved settings. One button is built per
 * truck; pressing it runs OnSelectVehicle, which fills in the details and stores
 * currentVehicleIndex, and OnPurchaseVehiclePressed then acts on that index. The saved record may
 * be read only once isDataInitialized is set, so the tab and settings handlers check it first.
 * Scene references may be unset, in which case that part of the display is skipped.
 */
#include "ui/panels/DeliveryTruckUIManager.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"
#include "ui/tutorial/GameTutorialManager.h"

DeliveryTruckUIManager* DeliveryTruckUIManager::instance = nullptr;

namespace {

void ShowText(const engine::Handle<engine::ui::Text>& text, const std::string& shown) {
    if (text) text->SetText(shown);
}

std::string Upper(std::string text) {
    // The cast to unsigned char is needed: toupper is undefined for negative values, which bytes
    // of non-ASCII letters can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A null object or a missing child gives null, so calls can be nested to reach a grandchild.
engine::GameObject* ChildAt(engine::GameObject* object, int index) {
    engine::Transform* child = object ? object->transform().GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

void DeliveryTruckUIManager::Awake() {
    // Only the object that became the instance installs itself as the countdown panel.
    if (RegisterSingleInstance(this, instance, false)) DeliveryCountdownPanel::Install(this);
}
void DeliveryTruckUIManager::OnDestroy() {
    DeliveryCountdownPanel::Uninstall(this);
    UnregisterSingleInstance(this, instance);
}

void DeliveryTruckUIManager::Start() {
    if (instance == this) StartRoutine(InitializeVehiclePanels());
}

// ---------------- the delivery trucks tab ----------------

engine::Routine DeliveryTruckUIManager::InitializeVehiclePanels() {
    // If DeliveryTruckManager is still absent after this frame, nothing is built, and
    // OnDeliveryTabPressed builds the list later because it is still empty.
    co_await engine::NextFrame{};
    BuildVehicleList();
}

void DeliveryTruckUIManager::BuildVehicleList() {
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    if (!manager || !vehicleBtnsContentCntnr || vehicleBtnRef.empty()) return;
    // Built again from scratch: the old buttons go, and the shown truck with them.
    for (engine::Transform* child : vehicleBtnsContentCntnr->transform().children()) {
        child->gameObject().SetActive(false);
        engine::Destroy(&child->gameObject());
    }
    vehiclePanelList.clear();
    // -1 means no truck is shown. With the old index left here, OnSelectVehicle would return early
    // for that truck and its new button would get no highlight.
    currentVehicleIndex = -1;
    for (size_t i = 0; i < manager->availabeDeliveryTruck.size(); ++i) {
        const DeliveryTrucks& truck = manager->availabeDeliveryTruck[i];
        engine::GameObject* button =
            engine::Runtime::Current().Instantiate(vehicleBtnRef, &vehicleBtnsContentCntnr->transform());
        if (!button) return;
        button->name = truck.truckname;
        // Buttons are stacked downwards from the top: with a height of 100 the first three sit at
        // 0, -100 and -200.
        if (auto* rect = button->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition = {0, -static_cast<float>(i) * vehicleBtnHeight};
        vehiclePanelList[truck.deliveryTruckId] = button;
        // The code relies on the child order of the button prefab: child 0 is the picture, child 1
        // holds the name text as its own first child, child 2 is the highlight. Reordering them in
        // the prefab breaks the lookups.
        if (auto* picture = ChildAt(button, 0) ? ChildAt(button, 0)->GetComponent<engine::ui::Image>() : nullptr)
            picture->sprite = truck.deliveryTruckImage;
        if (engine::GameObject* name = ChildAt(ChildAt(button, 1), 0))
            if (auto* text = name->GetComponent<engine::ui::Text>()) text->SetText(Upper(truck.truckname));
        if (engine::GameObject* highlight = ChildAt(button, 2)) highlight->SetActive(false);
        if (auto* tap = button->GetComponent<engine::ui::Button>()) {
            // Listeners already on the new button are dropped, so a tap runs only the selection
            // added below.
            tap->onClick.RemoveAllListeners();
            // Captured by value, so each button keeps its own list position after the loop has
            // moved on.
            const int position = static_cast<int>(i);
            tap->onClick.AddListener([this, position] { OnSelectVehicle(position); });
        }
    }
    UpdateBlitzCounter(BlitzAmountForSkip);
}

void DeliveryTruckUIManager::OnDeliveryTabPressed() {
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    // truckData is read below, so the tab stays as it was until the record is there.
    if (!manager || !manager->isDataInitialized) {
        engine::Log::Warning("Delivery trucks tab opened before the delivery record was loaded");
        return;
    }
    if (vehiclePanelList.empty()) BuildVehicleList();
    OnSelectVehicle(manager->truckData->activeTruckId);
}

// priceMark also decides how the label is written: a price such as "$500" is set as it is, while a
// word such as "Select" is an English source and goes through the text's localizer.
void DeliveryTruckUIManager::ShowPurchaseButton(const std::string& sprite, const std::string& label, bool priceMark) {
    if (purchaseBtnImg) {
        purchaseBtnImg->sprite = sprite;
        if (engine::GameObject* mark = ChildAt(&purchaseBtnImg->gameObject(), 0)) mark->SetActive(priceMark);
    }
    if (priceMark)
        ShowText(vehiclePriceText, label);
    else
        ShowLocalizedText(vehiclePriceText.Get(), label);
}

// Logs the reason whenever it returns null, so callers just stop. A result that is not null also
// proves that the manager exists, which is why callers use it unchecked afterwards. The starting
// index of -1 fails the range check, so a purchase press before any selection ends here.
const DeliveryTrucks* DeliveryTruckUIManager::ListedTruck(int index, const char* outOfRange) const {
    if (index < 0 || index >= static_cast<int>(vehiclePanelList.size())) {
        engine::Log::Error(outOfRange);
        return nullptr;
    }
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    const DeliveryTrucks* truck = manager ? manager->GetDeliveryTruckByIndex(index) : nullptr;
    if (!truck) engine::Log::Error("Truck Not Found!");
    return truck;
}

void DeliveryTruckUIManager::OnSelectVehicle(int index) {
    // Selecting the shown truck again refreshes nothing, so OnPurchaseVehiclePressed has to update
    // the purchase button itself.
    if (index == currentVehicleIndex) return;
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    const DeliveryTrucks* truck = ListedTruck(index, "Invalid Inddex!");
    if (!truck) return;
    auto highlight = [&](int position, bool on) {
        auto button = vehiclePanelList.find(position);
        if (button == vehiclePanelList.end()) return;
        if (engine::GameObject* mark = ChildAt(button->second.Get(), 2)) mark->SetActive(on);
    };
    // On the first selection after a build there is no old highlight to switch off.
    if (currentVehicleIndex >= 0) highlight(currentVehicleIndex, false);
    highlight(index, true);

    if (vehicleDisplyImg) vehicleDisplyImg->sprite = truck->deliveryTruckImage;
    ShowText(vehicleNameText, Upper(truck->truckname));
    // Only the word is looked up, since the table could not hold every number: a capacity of 20
    // reads "20 boxes" in English.
    ShowText(vehicleCapacityText, std::to_string(truck->deliveryTruckCapacity) + " " + TranslatedText("boxes"));
    ShowText(vehicleChargesText, "$ " + std::to_string(truck->deliveryCharges) + ".00");
    ShowText(vehicleUnloadingCharges, "$ " + std::to_string(truck->unloadingCharges) + ".00");
    // The saved settings, shown without running their handlers (no banner on opening).
    if (unloadToggle) unloadToggle->SetIsOnWithoutNotify(manager->truckData->autoDeliveryUnloading);
    if (saveSettingToggle) saveSettingToggle->SetIsOnWithoutNotify(manager->truckData->saveDeliverySettings);
    // Ownership is tested first, so a truck not yet bought shows its price; an owned one shows
    // "Selected" if it is the active truck and "Select" otherwise.
    if (!manager->IsVehiclePurchased(truck->deliveryTruckId))
        ShowPurchaseButton(purchaseBtnSprite, "$" + std::to_string(truck->truckPrice), true);
    else if (truck->deliveryTruckId == manager->truckData->activeTruckId)
        ShowPurchaseButton(selectedBtnSprite, "Selected", false);
    else
        ShowPurchaseButton(selectBtnSprite, "Select", false);
    // Stored last, because the highlight step above still needs the old index, and a failed lookup
    // must leave the old selection in place.
    currentVehicleIndex = index;
}

void DeliveryTruckUIManager::OnPurchaseVehiclePressed() {
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    const DeliveryTrucks* truck = ListedTruck(currentVehicleIndex, "Invalid Selected Index!");
    if (!truck) return;
    const int id = truck->deliveryTruckId;
    // The active truck is already bought and in use, so pressing its button does nothing.
    if (id == manager->truckData->activeTruckId) return;
    UIController* hud = UIController::instance;
    // One button serves two actions: an owned truck is made active, any other is bought further
    // down.
    if (manager->IsVehiclePurchased(id)) {
        ShowPurchaseButton(selectedBtnSprite, "Selected", false);
        manager->SetActiveTruckData(id);
        if (hud) hud->DisplayInstructions("Vehicle Selected Successfully!");
        return;
    }
    // This call takes the list position, whereas the ownership and activation calls above take the
    // truck's id.
    if (!manager->OnPurchasedVehicle(currentVehicleIndex)) {
        // The player is told why nothing happened.
        if (hud) hud->DisplayInstructions("Not Enough Cash!");
        return;
    }
    // The button now offers "Select"; the next press finds the truck owned and takes the branch
    // above to make it active.
    ShowPurchaseButton(selectBtnSprite, "Select", false);
    if (hud) hud->DisplayInstructions("Vehicle Purchased Successfully!");
}

void DeliveryTruckUIManager::UpdateSettingSave(bool saveSetting) {
    // Set without notifying, so that matching the toggle to the value does not run its handlers.
    if (saveSettingToggle) saveSettingToggle->SetIsOnWithoutNotify(saveSetting);
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    if (!manager || !manager->isDataInitialized) {
        engine::Log::Warning("Delivery settings changed before the delivery record was loaded; ignored");
        return;
    }
    manager->truckData->saveDeliverySettings = saveSetting;
    if (UIController::instance) UIController::instance->DisplayInstructions("Save Delivery Settings Updated!");
}

// ---------------- the countdown panel ----------------

void DeliveryTruckUIManager::UpdateDeliveryTimer(const std::string& msg) {
    if (!nextDeliveryTimer) return;
    // The localizer takes the message as an English source. A message already put together from
    // translated parts normally has no row and comes out unchanged, but still passes through the
    // text's right-to-left wrapper if it has one.
    if (auto* localizer = nextDeliveryTimer->gameObject().GetComponent<LocalizeText>()) {
        localizer->UpdateText(msg);
    } else {
        nextDeliveryTimer->SetText(msg);
    }
}

void DeliveryTruckUIManager::UpdateDeliveryTimer(float timer) {
    // Fractions are cut off, not rounded: 125.7 seconds gives 2 minutes and 5 seconds, shown as
    // "02:05". During the last second the clock already reads "00:00".
    int minutes = static_cast<int>(std::floor(timer / 60));
    int seconds = static_cast<int>(std::floor(std::fmod(timer, 60.0f)));
    char clock[16];
    // The buffer size is passed along, so an unusually long time is cut short instead of running
    // past the end.
    std::snprintf(clock, sizeof clock, "%02d:%02d", minutes, seconds);
    // The table has the label, not every time that follows it.
    UpdateDeliveryTimer(TranslatedText("Delivery Arrives In") + ": " + clock);
}

void DeliveryTruckUIManager::UpdateBlitzCounter(int blitzCount) {
    // The child count is checked first because the first child is used below without a null test.
    if (!blitzButton || blitzButton->transform().childCount() == 0) return;
    if (auto* text = blitzButton->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>())
        text->SetText(std::to_string(blitzCount));
}

void DeliveryTruckUIManager::UpdateFastDeliveryBtns(bool enable) {
    if (blitzButton) blitzButton->interactable = enable;
    if (adButton) adButton->interactable = enable;
}

void DeliveryTruckUIManager::EnableDeliveryCounterPanel(bool enable) {
    if (deliveryCountPanel) deliveryCountPanel->SetActive(enable);
}

void DeliveryTruckUIManager::OnClickBlitz() {
    // The tutorial is told of the press before the skip is requested, and also when there is no
    // delivery manager to handle it.
    if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("Blitz_Btn");
    if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->OnBlitzBtnPressed(BlitzAmountForSkip);
}

void DeliveryTruckUIManager::OnClickRV() {
    if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->OnRVBtnPressed();
}

// Showing the panel again does not re-enable the two buttons; that takes a separate
// UpdateFastDeliveryBtns(true).
void DeliveryTruckUIManager::AfterWatchDeliveryRv() {
    UpdateFastDeliveryBtns(false);
    EnableDeliveryCounterPanel(false);
}

void DeliveryTruckUIManager::UpdateAutoUnloading(bool autoUnloading) {
    if (unloadToggle) unloadToggle->SetIsOnWithoutNotify(autoUnloading);
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    if (!manager || !manager->isDataInitialized) {
        engine::Log::Warning("Delivery unloading changed before the delivery record was loaded; ignored");
        return;
    }
    // Goes through the manager's method, unlike UpdateSettingSave, which writes its flag straight
    // into truckData.
    manager->SetDeliveryType(autoUnloading);
    if (UIController::instance) UIController::instance->DisplayInstructions("Delivery Unloading Updated!");
}

MOTEL_REGISTER_COMPONENT(DeliveryTruckUIManager, MOTEL_METHOD(DeliveryTruckUIManager, OnClickBlitz),
                         MOTEL_METHOD(DeliveryTruckUIManager, OnClickRV),
                         MOTEL_METHOD(DeliveryTruckUIManager, OnDeliveryWaitEnd),
                         MOTEL_METHOD(DeliveryTruckUIManager, AfterWatchDeliveryRv),
                         MOTEL_METHOD(DeliveryTruckUIManager, UpdateAutoUnloading),
                         MOTEL_METHOD(DeliveryTruckUIManager, UpdateSettingSave),
                         MOTEL_METHOD(DeliveryTruckUIManager, OnSelectVehicle),
                         MOTEL_METHOD(DeliveryTruckUIManager, OnPurchaseVehiclePressed));
