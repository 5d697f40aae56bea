/*
 * Keeps the list of items and counts the player wants to buy, prices it and turns it into a truck
 * delivery. The methods that edit `lines` finish with Refresh, which redraws rows and totals from
 * the list, so the widgets hold no state of their own. The charges are worked out on demand from
 * the active truck, through Trips. OnPressOrder does its checks first, then takes the cash, hands
 * the order over and only then clears the lines. The tiles reach the cart through `instance`.
 */
#include "ui/StoreCart.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "floor/BoxManager.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"
#include "ui/tutorial/GameTutorialManager.h"

StoreCart* StoreCart::instance = nullptr;

namespace {

std::string Dollars(int64_t amount) { return "$" + std::to_string(amount); }

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& shown) {
    if (text) text->text = shown;
}

// Null when the parent is null or has no such child, so callers can chain it with a single test.
engine::GameObject* ChildNamed(engine::GameObject* parent, const char* name) {
    engine::Transform* child = parent ? parent->transform().Find(name) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

void StoreCart::Awake() { RegisterSingleInstance(this, instance, false); }
void StoreCart::OnDestroy() { UnregisterSingleInstance(this, instance); }

void StoreCart::PlayClick() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
}

// Lines are matched by pointer, not by content: the same shared ItemData raises its line, while a
// second object with equal values would get a line of its own. Null is refused here because the
// totals and Refresh read `l.item` without a test.
void StoreCart::AddItem(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    PlayClick();
    auto line = std::find_if(lines.begin(), lines.end(), [&](const StoreCartLine& l) { return l.item == item; });
    if (line == lines.end()) {
        lines.push_back({item, 1});
    } else {
        line->count = std::min(line->count + 1, kMaxLineCount);
    }
    Refresh();
}

void StoreCart::OnIncreaseLine(int index) {
    if (index < 0 || index >= static_cast<int>(lines.size())) return;
    PlayClick();
    // At 99 the count stays where it is; the click still sounds.
    lines[index].count = std::min(lines[index].count + 1, kMaxLineCount);
    Refresh();
}

void StoreCart::OnDecreaseLine(int index) {
    if (index < 0 || index >= static_cast<int>(lines.size())) return;
    PlayClick();
    // Erasing moves the later lines up one index. The row buttons hold indices, so the Refresh
    // that follows must redraw the rows before the next tap.
    if (--lines[index].count <= 0) lines.erase(lines.begin() + index);
    Refresh();
}

void StoreCart::OnRemoveLine(int index) {
    if (index < 0 || index >= static_cast<int>(lines.size())) return;
    PlayClick();
    lines.erase(lines.begin() + index);
    Refresh();
}

// Plays no click, since OnPressOrder has already played one when it gets here.
void StoreCart::Clear() {
    lines.clear();
    Refresh();
}

int StoreCart::BoxCount() const {
    int boxes = 0;
    for (const StoreCartLine& l : lines) boxes += l.count;
    return boxes;
}

int64_t StoreCart::ItemsTotal() const {
    int64_t total = 0;
    // The price is widened before the multiplication, so a dear item times 99 cannot overflow an
    // int.
    for (const StoreCartLine& l : lines) total += int64_t{l.item->itemPrice} * l.count;
    return total;
}

int StoreCart::Trips() const {
    DeliveryTruckManager* trucks = DeliveryTruckManager::instance;
    // At least 1, because Trips divides by it.
    const int capacity = trucks ? std::max(1, trucks->GetActiveTruckLimitCount()) : 1;
    // Rounds up in whole numbers: 7 boxes at capacity 3 give (7 + 2) / 3 = 3 trips, 6 boxes give 8
    // / 3 = 2, and an empty cart gives 2 / 3 = 0, so it carries no truck charges.
    return (BoxCount() + capacity - 1) / capacity;
}

int64_t StoreCart::DeliveryCharge() const {
    DeliveryTruckManager* trucks = DeliveryTruckManager::instance;
    // Charged per trip, so one box over a full load adds a whole further charge.
    return trucks ? int64_t{trucks->GetActiveTruckDeliveryCharges()} * Trips() : 0;
}

int64_t StoreCart::UnloadingCharge() const {
    DeliveryTruckManager* trucks = DeliveryTruckManager::instance;
    if (!trucks || !trucks->IsAutoUnloadingEnabled()) return 0;
    return int64_t{trucks->GetActiveTruckUnloadingPrice()} * Trips();
}

void StoreCart::OnPressOrder() {
    PlayClick();
    UIController* hud = UIController::instance;
    DeliveryTruckManager* trucks = DeliveryTruckManager::instance;
    PlayerDataManager* player = PlayerDataManager::instance;
    if (lines.empty()) {
        if (hud) hud->DisplayInstructions("Cart Is Empty!");
        return;
    }
    // Without a loaded delivery record and player record there is nothing to book the order in or
    // pay from, so the cart is left as it is and the player can press again.
    if (!trucks || !trucks->isDataInitialized || !player || !player->playerData) {
        engine::Log::Warning("Store cart: the order waits for the delivery record to load");
        if (hud) hud->DisplayInstructions("Please Wait...");
        return;
    }
    // Taken once, so the amount compared with the cash is the amount paid and logged.
    const int64_t sum = Sum();
    if (player->playerData->playerCash < sum) {
        if (hud) hud->DisplayInstructions("Not Enough Cash!");
        return;
    }
    const int charge = static_cast<int>(sum);
    // The balance changes before the HUD is told: UpdateCurrency gets the change only for its
    // popup and reads the counter's value from the record.
    player->UpdateCash(-charge);
    if (hud) hud->UpdateCurrency(-charge);
    // The order is a copy of the lines, built before Clear empties them.
    std::vector<BoxDataToSpawn> order;
    for (const StoreCartLine& l : lines) order.push_back({l.item, l.count});
    engine::Log::Info("Store order: " + std::to_string(BoxCount()) + " boxes for " + Dollars(sum));
    trucks->PlaceDelivery(order);
    if (GameManager::instance) GameManager::instance->CallFireBase("StoreOrderPlaced");
    Clear();
    if (hud) hud->OnClosePCPanel();
    if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("Order_Btn");
}

// Finds or makes the widget for a row. The object's name serves as the lookup key, so a row built
// once is found again on later refreshes and its listeners are added just once.
engine::GameObject* StoreCart::LineWidget(int index) {
    if (!linesContainer) return nullptr;
    const std::string name = "Line" + std::to_string(index);
    if (engine::GameObject* existing = ChildNamed(linesContainer.Get(), name.c_str())) return existing;
    if (lineTemplate.empty()) return nullptr;
    engine::GameObject* line = engine::Runtime::Current().Instantiate(lineTemplate, &linesContainer->transform());
    if (!line) return nullptr;
    line->name = name;
    auto bind = [&](const char* button, void (StoreCart::*action)(int)) {
        engine::GameObject* object = ChildNamed(line, button);
        auto* tap = object ? object->GetComponent<engine::ui::Button>() : nullptr;
        // The listener keeps the row's index, not the item, so a reused row acts on whichever line
        // it shows now.
        if (tap) tap->onClick.AddListener([this, action, index] { (this->*action)(index); });
    };
    bind("UpButton", &StoreCart::OnIncreaseLine);
    bind("DownButton", &StoreCart::OnDecreaseLine);
    bind("RemoveButton", &StoreCart::OnRemoveLine);
    // Rows run downwards from the top: with a height of 70, index 2 sits at y = -140.
    if (auto* rect = line->GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = {0, -index * lineHeight};
    return line;
}

void StoreCart::Refresh() {
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* line = LineWidget(i);
        // A row that cannot be made ends the drawing, but the totals below still cover the whole
        // cart.
        if (!line) break;
        line->SetActive(true);
        const StoreCartLine& l = lines[i];
        auto text = [&](const char* child, const std::string& shown) {
            engine::GameObject* object = ChildNamed(line, child);
            if (auto* t = object ? object->GetComponent<engine::ui::Text>() : nullptr) t->text = shown;
        };
        engine::GameObject* name = ChildNamed(line, "Name");
        if (auto* localizer = name ? name->GetComponent<LocalizeText>() : nullptr)
            localizer->UpdateText(l.item->itemName);
        else
            text("Name", l.item->itemName);
        text("Count", std::to_string(l.count));
        text("Price", Dollars(int64_t{l.item->itemPrice} * l.count));
    }
    // Widgets beyond the lines stay for later, hidden.
    for (int i = count; linesContainer; ++i) {
        engine::GameObject* spare = ChildNamed(linesContainer.Get(), ("Line" + std::to_string(i)).c_str());
        // Rows are made in order from 0 without gaps, so the first missing name marks the end.
        if (!spare) break;
        spare->SetActive(false);
    }
    if (emptyText) emptyText->SetActive(lines.empty());
    SetText(itemsTotalText, Dollars(ItemsTotal()));
    SetText(deliveryText, Dollars(DeliveryCharge()));
    SetText(unloadingText, Dollars(UnloadingCharge()));
    SetText(sumText, Dollars(Sum()));
}

MOTEL_REGISTER_COMPONENT(StoreCart, MOTEL_METHOD(StoreCart, OnPressOrder));
