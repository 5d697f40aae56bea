/*
 * Turns orders into truckloads and brings them to the bay with one truck at a time. PlaceDelivery
 * cuts an order into loads inside the saved record, a countdown runs for the load Load0 returns,
 * and Update spawns its truck early enough to drive in. The truck then reports back through
 * OnTruckReached and OnEndDelivery, and CheckForNextDelivery starts the next countdown. Two flags
 * steer this: isDeliveryTruckInQueue while a countdown runs, isRouteOccupied from spawn to the end
 * of the visit. LoadRoutine has to finish before orders or saves are accepted.
 */
#include "floor/delivery/DeliveryTruckManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GameObjectiveManager.h"
#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "core/Saturate.h"
#include "core/SoundController.h"
#include "core/save/LoadedRange.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "floor/delivery/DeliveryCountdownPanel.h"
#include "floor/delivery/DeliveryTruck.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "services/ads/AdsMediationManager.h"

using engine::Log;

DeliveryTruckManager* DeliveryTruckManager::instance = nullptr;

namespace {
// Drops the event when there is no GameManager, so callers need no check of their own.
void Fire(const std::string& event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}
}  // namespace

void DeliveryTruckManager::Awake() {
    if (!RegisterSingleInstance(this, instance, false)) return;
    LoadCatalogue();
}

void DeliveryTruckManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void DeliveryTruckManager::LoadCatalogue() {
    // An already filled list is kept, so a second call cannot append the catalogue twice and shift
    // the positions that serve as ids.
    if (!availabeDeliveryTruck.empty() || truckCatalogueFolder.empty()) return;
    for (auto& truck : engine::resources::LoadAll<DeliveryTrucks>(truckCatalogueFolder))
        availabeDeliveryTruck.push_back(*truck);
    // The tab and the loads index the catalogue by id: an id is its entry's position, so a
    // duplicate or a gap is mended to the position (the position is what the code uses).
    for (size_t i = 0; i < availabeDeliveryTruck.size(); ++i)
        if (availabeDeliveryTruck[i].deliveryTruckId != static_cast<int>(i)) {
            Log::Warning("Delivery truck catalogue: entry " + std::to_string(i) + " has the id " +
                         std::to_string(availabeDeliveryTruck[i].deliveryTruckId) + "; it is used as " +
                         std::to_string(i));
            // An entry at position 1 with id 5 gets id 1 here. Positions follow the order in which
            // LoadAll returns the entries.
            availabeDeliveryTruck[i].deliveryTruckId = static_cast<int>(i);
        }
}

const DeliveryTrucks* DeliveryTruckManager::Find(int truckId) const { return GetDeliveryTruckByIndex(truckId); }

// Gives null for a negative id, an id past the end, or an empty catalogue. The pointer leads into
// the vector itself, so it must not be held across a change to the catalogue's size.
const DeliveryTrucks* DeliveryTruckManager::GetDeliveryTruckByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(availabeDeliveryTruck.size())) return nullptr;
    return &availabeDeliveryTruck[index];
}

// An unknown id gives an empty path, which SpawnDeliveryTruck takes as its signal to stop.
std::string DeliveryTruckManager::GetActiveTruck(int truckId) const {
    const DeliveryTrucks* t = Find(truckId);
    return t ? t->deliveryTruckTemplate : std::string();
}

// An unknown id gives -1, as in the two time getters below, so test the result before calculating
// with it.
int DeliveryTruckManager::GetTruckCapacity(int truckId) const {
    const DeliveryTrucks* t = Find(truckId);
    return t ? t->deliveryTruckCapacity : -1;
}

float DeliveryTruckManager::GetTruckSpawnTime(int truckId) const {
    const DeliveryTrucks* t = Find(truckId);
    return t ? t->deliveryTruckSpawnTime : -1;
}

float DeliveryTruckManager::GetTruckTravelTime(int truckId) const {
    const DeliveryTrucks* t = Find(truckId);
    return t ? t->remainingDeliveryTime : -1;
}

void DeliveryTruckManager::SetActiveTruckData(int truckId) {
    const DeliveryTrucks* t = Find(truckId);
    // An unknown id falls back to entry 0. The id stored below is that of the entry found, so
    // activeTruckId and the activeTruckData copy agree; with an empty catalogue neither is
    // changed.
    if (!t) t = Find(0);
    if (!t) {
        Log::Error("Delivery truck catalogue is empty");
        return;
    }
    truckData->activeTruckId = t->deliveryTruckId;
    activeTruckData = *t;
}

bool DeliveryTruckManager::IsVehiclePurchased(int id) const {
    for (const PurchasedTruck& owned : truckData->purchaseTruckIds)
        if (owned._purchaseTruckId == id) return true;
    return false;
}

// Adds the truck to the owned list and takes the price. Both refusals return before anything is
// changed. Buying does not make the truck active; SetActiveTruck does that.
bool DeliveryTruckManager::OnPurchasedVehicle(int vehicleIndex) {
    const DeliveryTrucks* truck = GetDeliveryTruckByIndex(vehicleIndex);
    if (!truck) {
        Log::Info("Invild Id " + std::to_string(vehicleIndex));
        return false;
    }
    PlayerDataManager* player = PlayerDataManager::instance;
    const std::string id = std::to_string(truck->deliveryTruckId);
    // Cash equal to the price is enough: 500 in hand buys a truck that costs 500, 499 does not.
    if (!player || !player->playerData || player->playerData->playerCash < truck->truckPrice) {
        if (GameManager::instance) GameManager::instance->CallFireBase("NoCshTruck_" + id);
        return false;
    }
    truckData->purchaseTruckIds.push_back({truck->deliveryTruckId});
    // The change is signed, so a price of 500 goes out as -500. The HUD is told separately and
    // needs the same amount to stay in step.
    player->UpdateCash(-truck->truckPrice);
    Hud::Get().UpdateCurrency(-truck->truckPrice);
    Log::Info("Vehicle Purchased : " + id);
    if (GameManager::instance) GameManager::instance->CallFireBase("Truckpurchased_" + id);
    return true;
}

// With an unknown name the active id stays, and the call below just copies the same truck's data
// again. Loads already placed keep their own truck id.
void DeliveryTruckManager::SetActiveTruck(const std::string& name) {
    for (const DeliveryTrucks& truck : availabeDeliveryTruck)
        if (truck.truckname == name) {
            truckData->activeTruckId = truck.deliveryTruckId;
            break;
        }
    UpdateCurrentActiveTruck(truckData->activeTruckId);
}

void DeliveryTruckManager::UpdateCurrentActiveTruck(int activeTruckId) {
    if (const DeliveryTrucks* truck = GetDeliveryTruckByIndex(activeTruckId)) activeTruckData = *truck;
}

std::vector<std::string> DeliveryTruckManager::GetPurchasedTruckNames() const {
    std::vector<std::string> names;
    for (const DeliveryTrucks& truck : availabeDeliveryTruck)
        if (IsVehiclePurchased(truck.deliveryTruckId)) names.push_back(truck.truckname);
    return names;
}

std::string DeliveryTruckManager::GetActiveTruckName() const {
    const DeliveryTrucks* truck = Find(truckData->activeTruckId);
    return truck ? truck->truckname : std::string();
}

// Only a strictly larger truck makes this false, so trucks that tie for the largest capacity all
// count as the maximum.
bool DeliveryTruckManager::IsMaxCapacityTruckSelected() const {
    for (const DeliveryTrucks& truck : availabeDeliveryTruck)
        if (truck.deliveryTruckCapacity > activeTruckData.deliveryTruckCapacity) return false;
    return true;
}

int DeliveryTruckManager::BlitzAmountForSkip() const { return DeliveryCountdownPanel::Get().SkipBlitzStep(); }

// ---------------- order side ----------------

void DeliveryTruckManager::PlaceDelivery(std::vector<BoxDataToSpawn>& items) {
    // LoadRoutine replaces truckData, so a load added before that would vanish with the old
    // record. The caller's list is left untouched here, whereas a successful call empties it.
    if (!isDataInitialized) {
        Log::Warning("PlaceDelivery before the delivery record is loaded; the order is kept");
        return;
    }
    // The filling loop reads line.item and takes a box before it checks the count, so a line
    // without an item would crash and a line of 0 would still yield one box.
    std::erase_if(items, [](const BoxDataToSpawn& line) { return !line.item || line.count <= 0; });
    if (items.empty()) return;
    int capacity = activeTruckData.deliveryTruckCapacity;
    // With a capacity of 0 the inner loop would take no boxes, the order would never shrink, and
    // the outer loop would add empty loads forever.
    if (capacity < 1) {
        Log::Warning("Delivery truck " + std::to_string(activeTruckData.deliveryTruckId) +
                     " has a capacity below 1; loads of 1 box are made");
        capacity = 1;
    }
    while (!items.empty()) {
        PlacedDelivery load;
        // Each load remembers its truck and unloading mode as they are now, so later changes to
        // either setting leave it alone.
        load.deliveryTruckId = activeTruckData.deliveryTruckId;
        load.autoUnloadingDelivery = truckData->autoDeliveryUnloading;
        // Lines are split across loads in order. With capacity 4, an order of 3 A and 6 B becomes
        // A A A B, then B B B B, then B. Each box gets its own entry, so RemovePlacedDeliveryItem
        // can book off one at a time.
        for (int i = 0; i < capacity && !items.empty(); ++i) {
            BoxDataToSpawn& line = items.front();
            load.deliveryItems.emplace_back(static_cast<int>(line.item->mainCatID), line.item->subCatID,
                                            line.item->itemID, 1);
            // Erasing the front line moves the others up, so the reference is no longer valid for
            // this line; the next pass fetches it again.
            if (--line.count <= 0) items.erase(items.begin());
        }
        truckData->placedDeliveries.push_back(std::move(load));
    }
    if (GameObjectiveManager::instance) GameObjectiveManager::instance->OnPerformTask("PlaceOrder");
    // While a countdown runs or a truck is on the route, the new loads just wait in the record for
    // CheckForNextDelivery.
    if (!isDeliveryTruckInQueue && !isRouteOccupied) EnableTruckDeliveryTimer(activeTruckData);
}

// ---------------- schedule ----------------

int DeliveryTruckManager::GetRandomTime() { return engine::Random::Range(45, 181); }

// Prices a skip by whole half-minutes left, less one. For 100 seconds, 100 / 30 gives 3, so the
// cost is 2 skip steps. The clamp keeps it between 1 step (under 90 seconds) and 7 steps (240
// seconds or more).
int DeliveryTruckManager::GetBlitzCount(float currentdeliveryTime) const {
    int steps = std::clamp(static_cast<int>(std::trunc(currentdeliveryTime)) / 30, 2, 8);
    return BlitzAmountForSkip() * (steps - 1);
}

void DeliveryTruckManager::EnableTruckDeliveryTimer(const DeliveryTrucks& truck) {
    // A new number for each countdown lets OnAdSuccess tell whether a video was started during
    // this one or an earlier one.
    ++countdownNumber_;
    deliveryTimer = 0;
    // Clears the factor of 5 that a skip of the previous delivery may have left.
    truckSpeedMultiplier = 1;
    isDeliveryTruckInQueue = true;
    DeliveryCountdownPanel& panel = DeliveryCountdownPanel::Get();
    int visits = truckData->deliveryCount;
    // The first visit takes 25 seconds and its skip is free; the next two take 15 seconds and cost
    // one step. From the fourth on, the time is random and the price follows from it.
    if (visits <= 0) {
        deliveryTruckSpawnTime = 25;
        deliveryTruckBlitzCount = 0;
        panel.UpdateBlitzCounter(0);
    } else if (visits <= 2) {
        deliveryTruckSpawnTime = 15;
        deliveryTruckBlitzCount = BlitzAmountForSkip();
        panel.UpdateBlitzCounter(deliveryTruckBlitzCount);
    } else {
        deliveryTruckSpawnTime = static_cast<float>(GetRandomTime());
        // The panel is not told here because Update refreshes the price on its next pass when
        // deliveryCount is 3 or more.
        deliveryTruckBlitzCount = GetBlitzCount(deliveryTruckSpawnTime);
    }
    deliveryTruckTravelTime = truck.remainingDeliveryTime;
    panel.EnableDeliveryCounterPanel(true);
    panel.UpdateFastDeliveryBtns(true);
}

void DeliveryTruckManager::Update() {
    if (!isDeliveryTruckInQueue) return;
    deliveryTimer += engine::Time::deltaTime();
    DeliveryCountdownPanel& panel = DeliveryCountdownPanel::Get();
    PlacedDelivery* load = Load0();
    if (load && load->fastDelivery) {
        panel.UpdateDeliveryTimer(std::string("Truck Arriving!"));
    } else {
        // Rounding up shows 0.2 seconds as 1, and the lower bound shows 0 rather than a negative
        // time when the truck is late.
        float remaining = std::max(0.0f, std::ceil(deliveryTruckSpawnTime - deliveryTimer));
        panel.UpdateDeliveryTimer(remaining);
        // This limit matches the fixed prices for counts up to 2 in EnableTruckDeliveryTimer;
        // change both together. Past it the price falls with time: 4 steps at 150 seconds left, 1
        // step at 89.
        if (truckData->deliveryCount >= 3) {
            deliveryTruckBlitzCount = GetBlitzCount(remaining);
            panel.UpdateBlitzCounter(deliveryTruckBlitzCount);
        }
    }
    // The truck starts early by its travel time: with 25 seconds and 10 of travel, it spawns just
    // after second 15. The test stays true on later frames, so isRouteOccupied is what keeps a
    // second truck from spawning. If the route is still busy, the spawn is tried again next frame.
    if (deliveryTimer > deliveryTruckSpawnTime - deliveryTruckTravelTime) {
        if (!isRouteOccupied) SpawnDeliveryTruck(false);
        // The skip buttons go off for the last 5 seconds, when little is left to skip.
        panel.UpdateFastDeliveryBtns(deliveryTimer < deliveryTruckSpawnTime - 5);
    }
}

void DeliveryTruckManager::SpawnDeliveryTruck(bool instantSpawn) {
    PlacedDelivery* load = Load0();
    if (!load) return;
    // The load's own truck is used, not the active one, which may have changed since the order.
    std::string templatePath = GetActiveTruck(load->deliveryTruckId);
    if (templatePath.empty()) {
        Log::Error("No active truck found for ID: " + std::to_string(load->deliveryTruckId));
        return;
    }
    engine::GameObject* object = engine::Runtime::Current().Instantiate(templatePath);
    DeliveryTruck* truck = object ? object->GetComponent<DeliveryTruck>() : nullptr;
    if (!truck) {
        Log::Error("Delivery truck template without a DeliveryTruck: " + templatePath);
        if (object) engine::Destroy(object);
        return;
    }
    // Set only once a usable truck exists, so a failed spawn does not leave the route blocked.
    isRouteOccupied = true;
    currentActiveTruck = truck;
    ++truckSpawnCount;
    if (instantSpawn) {
        // The bay is the last point of the entry route. It stays null when there is no route or
        // the route has no points.
        engine::GameObject* bay = nullptr;
        if (TruckEntryRouteParent && TruckEntryRouteParent->transform().childCount() > 0) {
            auto& route = TruckEntryRouteParent->transform();
            bay = &route.GetChild(route.childCount() - 1)->gameObject();
        }
        truck->OnSpwanDeliveryTruck(load->autoUnloadingDelivery, TruckExitRouteParent.Get(), bay, load->deliveryItems);
    } else {
        // The multiplier is 5 if the skip came before the truck spawned, otherwise 1.
        truck->OnSpwanDeliveryTruck(static_cast<float>(truckSpeedMultiplier), load->autoUnloadingDelivery,
                                    TruckEntryRouteParent.Get(), TruckExitRouteParent.Get(), load->deliveryItems);
    }
}

// ---------------- skips ----------------

void DeliveryTruckManager::OnFastDelivery() {
    if (!isDeliveryTruckInQueue) {
        Log::Info("Fast delivery ignored: no countdown runs");
        return;
    }
    truckSpeedMultiplier = 5;
    // Moving the timer to the end makes the next Update pass its spawn test.
    deliveryTimer = deliveryTruckSpawnTime;
    // Stored with the load, so LoadRoutine can apply the skip again after a restart.
    if (PlacedDelivery* load = Load0()) load->fastDelivery = true;
    // A truck already on its way is sped up directly, since it was given its multiplier at spawn.
    if (currentActiveTruck) currentActiveTruck->speedMultiplier = 5;
    DeliveryCountdownPanel::Get().UpdateFastDeliveryBtns(false);
}

void DeliveryTruckManager::OnBlitzBtnPressed(int) {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    // Without a player data manager the balance counts as 0, so only a free skip passes. The price
    // is deliveryTruckBlitzCount; the button's own argument is ignored.
    int blitz = PlayerDataManager::instance ? PlayerDataManager::instance->playerData->playerBlitz : 0;
    if (blitz < deliveryTruckBlitzCount) {
        Log::Info("You have less amount of blitz ");
        Fire("NoBlitz_");
        return;
    }
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateBlitz(-deliveryTruckBlitzCount);
    Hud::Get().UpdateBlitz(-deliveryTruckBlitzCount);
    OnFastDelivery();
}

void DeliveryTruckManager::OnRVBtnPressed() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    rvCountdown_ = countdownNumber_;
    if (AdsMediationManager::instance) {
        // The video's callbacks may run after this object is destroyed, so they hold a handle and
        // test it instead of capturing the raw pointer.
        engine::Handle<DeliveryTruckManager> self(this);
        AdsMediationManager::instance->ShowRewardedVideo(
            [self](const std::string& msg) {
                if (self) self->OnAdSuccess(msg);
            },
            [self](const std::string& msg) {
                if (self) self->OnAdFailed(msg);
            });
    }
    Fire("DelTruck_RV");
}

void DeliveryTruckManager::OnAdSuccess(const std::string&) {
    // Both tests are needed. If the truck arrives during the video, the number is unchanged until
    // the next countdown, but the flag is already false. If the next countdown has begun, the flag
    // is true again, but the number differs.
    bool sameCountdown = rvCountdown_ == countdownNumber_ && isDeliveryTruckInQueue;
    rvCountdown_ = -1;
    if (!sameCountdown) {
        Log::Info("Delivery video reward came after its countdown ended; no skip");
        return;
    }
    OnFastDelivery();
    Fire("successRVAd_DelTruck");
}

void DeliveryTruckManager::OnAdFailed(const std::string&) {
    rvCountdown_ = -1;
    Hud::Get().DisplayInstructions("Ad not Available!");
    Fire("failRVAd_DelTruck");
}

// ---------------- truck reports ----------------

void DeliveryTruckManager::OnTruckReached() {
    // Ends the countdown, but isRouteOccupied stays set until OnEndDelivery, so an order placed
    // while the truck is unloading does not start a new one.
    isDeliveryTruckInQueue = false;
    DeliveryCountdownPanel::Get().EnableDeliveryCounterPanel(false);
    // After a reload this flag puts the truck straight at the bay instead of counting down again.
    if (PlacedDelivery* load = Load0()) load->deliveryReached = true;
}

void DeliveryTruckManager::OnEndDelivery() {
    currentActiveTruck = nullptr;
    // Adding in 64 bits keeps the sum from overflowing when the count is already the largest int.
    truckData->deliveryCount = SaturateToInt(int64_t{truckData->deliveryCount} + 1);
    isRouteOccupied = false;
    Fire("DeliveryComplete");
}

// Run this after OnEndDelivery and RemovePlacedDelivery: the new countdown's length depends on the
// raised deliveryCount, and a finished load still in the record could be counted down again.
void DeliveryTruckManager::CheckForNextDelivery() {
    if (PlacedDelivery* load = Load0()) {
        const DeliveryTrucks* truck = Find(load->deliveryTruckId);
        EnableTruckDeliveryTimer(truck ? *truck : activeTruckData);
    } else {
        isDeliveryTruckInQueue = false;
    }
}

void DeliveryTruckManager::RemovePlacedDelivery() {
    // Erasing from an empty vector is undefined, hence the check.
    if (!truckData->placedDeliveries.empty()) truckData->placedDeliveries.erase(truckData->placedDeliveries.begin());
}

void DeliveryTruckManager::RemovePlacedDeliveryItem(int category, int subCatId, int itemId) {
    PlacedDelivery* load = Load0();
    if (!load) return;
    auto& items = load->deliveryItems;
    // Only the first match goes: of two identical boxes in the load, one stays booked. A box that
    // is not in the load changes nothing.
    auto it = std::find_if(items.begin(), items.end(), [&](const DeliveryTruckItems& i) {
        return i.catId == category && i.subCatId == subCatId && i.itemId == itemId;
    });
    if (it != items.end()) items.erase(it);
}

// ---------------- persistence ----------------

void DeliveryTruckManager::InitializeDeliveryTruckManager() { StartRoutine(LoadRoutine()); }

void DeliveryTruckManager::RepairTruckIds() {
    int fixedLoads = 0;
    bool fixedActive = false;
    // The active id is mended first because loads with unknown trucks take it over. With three
    // trucks, an active id of 9 becomes 0, and a load for truck 7 then moves to truck 0 as well.
    if (!Find(truckData->activeTruckId)) {
        fixedActive = true;
        truckData->activeTruckId = 0;
    }
    for (auto& load : truckData->placedDeliveries) {
        if (!Find(load.deliveryTruckId)) {
            load.deliveryTruckId = truckData->activeTruckId;
            ++fixedLoads;
        }
    }
    if (fixedActive || fixedLoads > 0)
        Log::Warning("Saved delivery record names unknown trucks: active truck " +
                     std::string(fixedActive ? "set to 0" : "kept") + ", " + std::to_string(fixedLoads) +
                     " load(s) moved to the active truck");
}

namespace {

// The longest travel time a saved load may carry, in seconds.
constexpr float kMaxSavedTravelSeconds = 3600;

// A loaded delivery record brought into the range the game itself keeps.
void KeepInValidRange(DeliveryTruckSaveableData& data) {
    constexpr std::string_view kRecord = "_TruckData";
    KeepInRange(data.deliveryCount, 0, std::numeric_limits<int>::max(), kRecord, "deliveryCount");
    // A travel time far past any truck's would never count down.
    for (size_t i = 0; i < data.placedDeliveries.size(); ++i)
        KeepInRange(data.placedDeliveries[i].remainingDeliveryTime, 0.0f, kMaxSavedTravelSeconds, kRecord,
                    "placedDeliveries[" + std::to_string(i) + "].remainingDeliveryTime");
}

}  // namespace

engine::Routine DeliveryTruckManager::LoadRoutine() {
    std::shared_ptr<DeliveryTruckSaveableData> loaded;
    // The record from PlayServicesManager takes precedence, then the one from
    // SerializationManager. If neither exists, a new record starts with truck 0 owned, the same
    // truck used as the fallback for unknown ids.
    if (PlayServicesManager::instance)
        loaded = PlayServicesManager::instance->FetchData<DeliveryTruckSaveableData>("_TruckData");
    if (!loaded) loaded = SerializationManager::LoadFile<DeliveryTruckSaveableData>("_TruckData");
    if (!loaded) {
        loaded = std::make_shared<DeliveryTruckSaveableData>();
        loaded->purchaseTruckIds.push_back(PurchasedTruck{0});
    }
    truckData = loaded;
    KeepInValidRange(*truckData);
    // During this wait truckData is set but isDataInitialized is still false, so orders and saves
    // are refused until the record is repaired.
    co_await engine::NextFrame{};

    // Must come before the spawn below, which finds no template for an unknown truck id and would
    // leave the load undelivered.
    RepairTruckIds();
    SetActiveTruckData(truckData->activeTruckId);
    if (PlacedDelivery* load = Load0()) {
        if (load->deliveryReached) {
            SpawnDeliveryTruck(true);
        } else {
            const DeliveryTrucks* truck = Find(load->deliveryTruckId);
            // The countdown starts again from zero; elapsed time is not restored. The skip has to
            // follow it, because OnFastDelivery does nothing without a running countdown and
            // starting one resets the timer and multiplier.
            EnableTruckDeliveryTimer(truck ? *truck : activeTruckData);
            if (load->fastDelivery) OnFastDelivery();
        }
    }
    isDataInitialized = true;
    if (GameController::instance) {
        // The saving action may be called after this object is gone, so it too goes through a
        // handle.
        engine::Handle<DeliveryTruckManager> self(this);
        GameController::instance->AddSavingAction([self](bool leaving) {
            if (self) self->SaveDeliveryTruckData(leaving);
        });
    }
}

void DeliveryTruckManager::SaveDeliveryTruckData(bool) {
    // Before loading is complete there is nothing valid to save, and a write could replace the
    // player's record with an unrepaired one. The save is the same whether or not the player is
    // leaving.
    if (!isDataInitialized || !PlayServicesManager::instance) return;
    PlayServicesManager::instance->AddFileInGameData("_TruckData", truckData);
}

MOTEL_REGISTER_COMPONENT(DeliveryTruckManager, MOTEL_METHOD(DeliveryTruckManager, InitializeDeliveryTruckManager),
                         MOTEL_METHOD(DeliveryTruckManager, OnRVBtnPressed),
                         MOTEL_METHOD(DeliveryTruckManager, OnBlitzBtnPressed),
                         MOTEL_METHOD(DeliveryTruckManager, CheckForNextDelivery));
