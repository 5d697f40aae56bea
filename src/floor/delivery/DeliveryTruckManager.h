#pragma once
// Turns orders into delivery-truck visits: splits them into loads of the active truck's
// capacity, queues the loads in the saved record "_TruckData", counts down to each truck's
// arrival, sells skips of the wait for blitz or a rewarded video, and spawns the truck.
#include <memory>
#include <string>
#include <vector>

#include "floor/BoxManager.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class DeliveryTruck;

// One box of a load.
struct DeliveryTruckItems {
    int catId = 0;
    int subCatId = 0;
    int itemId = 0;
    int itemCount = 1;
    DeliveryTruckItems() = default;
    DeliveryTruckItems(int cat, int sub, int item, int count)
        : catId(cat), subCatId(sub), itemId(item), itemCount(count) {}
    MOTEL_FIELDS(DeliveryTruckItems, FIELD(catId), FIELD(subCatId), FIELD(itemId), FIELD(itemCount))
};

// One truck load.
struct PlacedDelivery {
    int deliveryTruckId = 0;
    bool fastDelivery = false;
    bool deliveryReached = false;
    bool autoUnloadingDelivery = false;
    float remainingDeliveryTime = 0;
    std::vector<DeliveryTruckItems> deliveryItems;
    MOTEL_FIELDS(PlacedDelivery, FIELD(deliveryTruckId), FIELD(fastDelivery), FIELD(deliveryReached),
                 FIELD(autoUnloadingDelivery), FIELD(remainingDeliveryTime), FIELD(deliveryItems))
};

struct PurchasedTruck {
    int _purchaseTruckId = 0;
    MOTEL_FIELDS(PurchasedTruck, FIELD(_purchaseTruckId))
};

struct DeliveryTruckSaveableData {
    int deliveryCount = 0;
    bool autoDeliveryUnloading = true;
    bool saveDeliverySettings = false;
    int activeTruckId = 0;
    std::vector<PurchasedTruck> purchaseTruckIds;
    std::vector<PlacedDelivery> placedDeliveries;
    MOTEL_FIELDS(DeliveryTruckSaveableData, FIELD(deliveryCount), FIELD(autoDeliveryUnloading),
                 FIELD(saveDeliverySettings), FIELD(activeTruckId), FIELD(purchaseTruckIds), FIELD(placedDeliveries))
};

// A delivery truck of the catalogue (assets/DataLoad/DeliveryTrucks/).
struct DeliveryTrucks {
    int deliveryTruckId = 0;
    std::string truckname;
    int truckPrice = 0;
    int deliveryCharges = 0;
    int unloadingCharges = 0;
    int deliveryTruckCapacity = 1;
    std::string deliveryTruckImage;
    std::string deliveryTruckTemplate;
    float deliveryTruckSpawnTime = 0;
    // Travel time: the truck is spawned this long before the countdown ends.
    float remainingDeliveryTime = 0;
    bool isActiveTruck = false;
    MOTEL_FIELDS(DeliveryTrucks, FIELD(deliveryTruckId), FIELD(truckname), FIELD(truckPrice), FIELD(deliveryCharges),
                 FIELD(unloadingCharges), FIELD(deliveryTruckCapacity), FIELD(deliveryTruckImage),
                 FIELD(deliveryTruckTemplate), FIELD(deliveryTruckSpawnTime), FIELD(remainingDeliveryTime),
                 FIELD(isActiveTruck))
};

class DeliveryTruckManager : public engine::Component {
public:
    static DeliveryTruckManager* instance;

    // Scene values. The catalogue is read from `truckCatalogueFolder` when the scene lists none.
    engine::Handle<engine::GameObject> playerRespawnPoint;
    engine::Handle<engine::GameObject> deliveryItemPoint;
    engine::Handle<engine::GameObject> TruckEntryRouteParent;
    engine::Handle<engine::GameObject> TruckExitRouteParent;
    std::string uiButtonSound;
    std::string truckCatalogueFolder = "DataLoad/DeliveryTrucks";
    std::vector<DeliveryTrucks> availabeDeliveryTruck;
    MOTEL_FIELDS(DeliveryTruckManager, FIELD(playerRespawnPoint), FIELD(deliveryItemPoint),
                 FIELD(TruckEntryRouteParent), FIELD(TruckExitRouteParent), FIELD(uiButtonSound),
                 FIELD(truckCatalogueFolder), FIELD(availabeDeliveryTruck))

    bool isDataInitialized = false;
    bool isRouteOccupied = false;
    bool isDeliveryTruckInQueue = false;
    int deliveryCount = 0;
    int truckSpeedMultiplier = 1;
    float deliveryTimer = 0;
    float deliveryTruckSpawnTime = 0;
    float deliveryTruckTravelTime = 0;
    int deliveryTruckBlitzCount = 0;
    engine::Handle<DeliveryTruck> currentActiveTruck;
    std::shared_ptr<DeliveryTruckSaveableData> truckData = std::make_shared<DeliveryTruckSaveableData>();
    DeliveryTrucks activeTruckData;
    int truckSpawnCount = 0;

    // Order side. The order is consumed; empty and non-positive lines are dropped.
    void PlaceDelivery(std::vector<BoxDataToSpawn>& items);
    bool IsDeliverySettingsSaved() const { return truckData->saveDeliverySettings; }
    bool IsAutoUnloadingEnabled() const { return truckData->autoDeliveryUnloading; }
    bool GetDeliveryType() const { return truckData->autoDeliveryUnloading; }
    void SetDeliveryType(bool status) { truckData->autoDeliveryUnloading = status; }
    int GetActiveTruckDeliveryCharges() const { return activeTruckData.deliveryCharges; }
    int GetActiveTruckLimitCount() const { return activeTruckData.deliveryTruckCapacity; }
    int GetActiveTruckUnloadingPrice() const { return activeTruckData.unloadingCharges; }
    const DeliveryTrucks& GetActiveTruckData() const { return activeTruckData; }
    // The truck's template path; "" for an unknown id.
    std::string GetActiveTruck(int truckId) const;
    int GetTruckCapacity(int truckId) const;
    float GetTruckSpawnTime(int truckId) const;
    float GetTruckTravelTime(int truckId) const;
    int CurrentTruckCapacity() const { return GetTruckCapacity(truckData->activeTruckId); }
    const DeliveryTrucks* GetDeliveryTruckByIndex(int index) const;
    // Makes that truck active (an unknown id falls back to truck 0).
    void SetActiveTruckData(int truckId);

    // Fleet: which trucks the player owns, buying one with cash, the active one by name.
    bool IsVehiclePurchased(int id) const;
    // Buys the catalogue entry at that position; false (no charge) when out of range or short of cash.
    bool OnPurchasedVehicle(int vehicleIndex);
    void SetActiveTruck(const std::string& name);
    void UpdateCurrentActiveTruck(int activeTruckId);
    std::vector<std::string> GetPurchasedTruckNames() const;
    // The active truck's name; empty when the catalogue has no such entry.
    std::string GetActiveTruckName() const;
    bool IsMaxCapacityTruckSelected() const;

    // Schedule.
    void EnableTruckDeliveryTimer(const DeliveryTrucks& truck);
    int GetDeliveryCount() { return deliveryCount = 0; }
    int GetBlitzCount(float currentdeliveryTime) const;
    static int GetRandomTime();
    void SpawnDeliveryTruck(bool instantSpawn);
    void OnFastDelivery();
    void OnBlitzBtnPressed(int amount);
    void OnRVBtnPressed();
    void OnAdSuccess(const std::string& msg);
    void OnAdFailed(const std::string& msg);
    void SuccessReward() { OnFastDelivery(); }

    // Called by the truck and by picked boxes.
    void OnTruckReached();
    void OnEndDelivery();
    void CheckForNextDelivery();
    void RemovePlacedDelivery();
    void RemovePlacedDeliveryItem(int category, int subCatId, int itemId);

    // Persistence.
    void InitializeDeliveryTruckManager();
    void SaveDeliveryTruckData(bool saveOnLeaving);

    int BlitzAmountForSkip() const;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine();
    void LoadCatalogue();
    // Unknown truck ids of a loaded record are mapped to known ones.
    void RepairTruckIds();
    const DeliveryTrucks* Find(int truckId) const;
    PlacedDelivery* Load0() { return truckData->placedDeliveries.empty() ? nullptr : &truckData->placedDeliveries[0]; }
    // Each countdown gets a number; a video reward only counts for the countdown it was asked for.
    int countdownNumber_ = 0;
    int rvCountdown_ = -1;
};
