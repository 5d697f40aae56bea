#pragma once
// One delivery-truck visit: drives the entry route to the bay, gets its boxes, is unloaded by
// hand or by its driver, closes up, drives the exit route and destroys itself.
#include <memory>
#include <string>
#include <vector>

#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Text.h"

class TruckDriver;

class DeliveryTruck : public engine::Component {
public:
    enum class DeliveryTruckStates { MovingIn = 0, AtDelivery = 1, startDelivery = 2, MovingOut = 3 };

    // Scene values.
    float truckSpeed = 8;
    float rotationSpeed = 60;
    float WheelSpeed = 360;
    float speedMultiplier = 1;
    std::vector<engine::Handle<engine::GameObject>> truckWheels;
    float waitItemPerDelivery = 0;
    engine::Handle<engine::GameObject> itemSpwanPoint;
    engine::Handle<engine::GameObject> boxSpawnPointsParent;
    engine::Handle<engine::GameObject> playerPushCollider;
    engine::Handle<engine::GameObject> autoUnloadRVBtn;
    engine::Handle<TruckDriver> driver;
    engine::Handle<engine::anim::Animator> truckAnim;
    engine::Handle<engine::nav::NavMeshObstacle> navMeshObstacle;
    // 0 horn, 1 door, 2 brakes, 3 engine running (looped), 4 engine start, 5 engine off.
    std::vector<engine::Handle<engine::AudioSource>> truckSounds;
    std::vector<engine::Handle<engine::ui::Text>> motelNameTexts;
    std::vector<engine::Handle<engine::Collider>> allColliders;
    // The rear doors as they look shut and swung open; the door timeline switches between them.
    engine::Handle<engine::GameObject> closedDoors;
    engine::Handle<engine::GameObject> openDoors;
    MOTEL_FIELDS(DeliveryTruck, FIELD(truckSpeed), FIELD(rotationSpeed), FIELD(WheelSpeed), FIELD(speedMultiplier),
                 FIELD(truckWheels), FIELD(waitItemPerDelivery), FIELD(itemSpwanPoint), FIELD(boxSpawnPointsParent),
                 FIELD(playerPushCollider), FIELD(autoUnloadRVBtn), FIELD(driver), FIELD(truckAnim),
                 FIELD(navMeshObstacle), FIELD(truckSounds), FIELD(motelNameTexts), FIELD(allColliders),
                 FIELD(closedDoors), FIELD(openDoors))

    DeliveryTruckStates truckState = DeliveryTruckStates::MovingIn;
    std::vector<engine::Handle<engine::GameObject>> deliveryTruckBoxes;
    // A copy of the load's boxes; picked boxes are booked off the saved load by the manager.
    std::vector<DeliveryTruckItems> deliveryTruckItems;
    bool isAllItemDeliverd = false;
    bool autoDeliveryOn = false;
    bool lockRotation = false;
    bool startUnloading = false;
    bool playerDectected = false;
    int routePointsCounter = 0;
    int movingItemsCount = 0;
    float transitionVal = 0;
    engine::Handle<engine::GameObject> truckEntryRouteParent;
    engine::Handle<engine::GameObject> truckExitRouteParent;
    engine::Handle<engine::GameObject> deliveryPoint;
    engine::Handle<engine::GameObject> targetPoint;

    // A normal visit from the start of the entry route.
    void OnSpwanDeliveryTruck(float speedMultiplier, bool autoDelivery, engine::GameObject* deliveryEntryRouteParent,
                              engine::GameObject* deliveryExitRouteParent,
                              std::vector<DeliveryTruckItems> deliveryTruckItems);
    // A visit placed at the bay at once (a reloaded load that had arrived).
    void OnSpwanDeliveryTruck(bool autoDelivery, engine::GameObject* deliveryExitRouteParent,
                              engine::GameObject* deliveryPoint, std::vector<DeliveryTruckItems> deliveryTruckItems);
    void UpdateSpeedMultiplier(float speed) { speedMultiplier = speed; }
    // A box picked from the truck leaves its list.
    void RemoveItemFromDeliveryData(int category, int subCatId, int itemId, engine::GameObject* box);
    // The box spawner hands over the boxes it put in the cargo space.
    void AddDeliveryBox(engine::GameObject* box);

    void StartDeliveryDelay() { truckState = DeliveryTruckStates::AtDelivery; }
    void MannualDeliveryEnded();
    void DeliveryEnded();
    void PlayHornSound() { PlaySound(0); }
    void PlayDoorSound() { PlaySound(1); }
    void PlayBrakesSound() { PlaySound(2); }
    void PlayEngineStartSound() { PlaySound(4); }
    void PlayEngineOffSound() { PlaySound(5); }
    void ExitAnimState();
    // 1: the doors look open, 0: shut.
    void ShowDoorsOpen(int open);
    void StartAutoDelivery();
    void SetMotelName(const std::string& name);
    void PlayDoorAnim(bool openDoor);
    void HandleEngineRunningSound(bool status);
    void DisableTruckAllColliders();
    void AllItemDeliverd();
    void UpdateDepandentTutorialTasks();
    void SpawnTruckDriver(bool status);
    void AutoUnloadByRV();
    void AutoDeliveryEnded();
    void OnRvWatched();

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine SpawnBoxesRoutine();
    void MoveTruck(float dt);
    void LegIn(float dt);
    void LegOut(float dt);
    void OnArrival();
    void GlideBoxes(float dt);
    void ShowAutoUnloadOffer(bool show);
    void PlaySound(int index);
    bool PlayerInsideVolume() const;
    // The player collider that entered the volume; a destroyed or switched-off one is not inside.
    engine::Handle<engine::Collider> playerInVolume_;
};
