/*
 * Runs one delivery visit as a state machine: drive in along a route, arrive, unload, drive out
 * and hand over to the next delivery. Update steps the state, then watches the unloading, which
 * startUnloading switches on. With autoDeliveryOn set the boxes glide out one by one; otherwise
 * the player carries them and the visit ends when the truck is empty and the player is outside.
 * Both ways lead to DeliveryEnded, which clears the visit's data and starts the way out.
 * DeliveryTruckManager is told of each stage.
 */
#include "floor/delivery/DeliveryTruck.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Hud.h"
#include "core/SoundController.h"
#include "core/TutorialReports.h"
#include "floor/Box.h"
#include "floor/BoxManager.h"
#include "floor/delivery/TruckDriver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "services/ServicesHost.h"

using engine::GameObject;
using engine::LookRotation;
using engine::MoveTowards;
using engine::Quaternion;
using engine::RotateTowards;
using engine::Slerp;
using engine::Vector3;

namespace {

// A missing route or an index outside it gives null, so callers must test the result. A route of 4
// points accepts indexes 0 to 3.
GameObject* RoutePoint(const engine::Handle<GameObject>& route, int index) {
    if (!route || index < 0 || index >= route->transform().childCount()) return nullptr;
    return &route->transform().GetChild(index)->gameObject();
}

int RouteLength(const engine::Handle<GameObject>& route) { return route ? route->transform().childCount() : 0; }

std::string MotelName() {
    if (GameController::instance && GameController::instance->gameData)
        return GameController::instance->gameData->motelName;
    return "MOTEL";
}

}  // namespace

// ---------------- spawning ----------------

void DeliveryTruck::OnSpwanDeliveryTruck(float speed, bool autoDelivery, GameObject* entry, GameObject* exit,
                                         std::vector<DeliveryTruckItems> items) {
    if (!entry || entry->transform().childCount() == 0) {
        engine::Log::Warning("Delivery truck spawned without an entry route");
        return;
    }
    // The routes and items are stored only after the entry route has been checked, so a refused
    // spawn leaves the truck as it was.
    truckEntryRouteParent = entry;
    truckExitRouteParent = exit;
    deliveryTruckItems = std::move(items);
    engine::Transform* first = entry->transform().GetChild(0);
    transform().SetPositionAndRotation(first->position(), first->rotation());
    // The truck already stands on point 0, so the first point to drive to is 1. A route of one
    // point only places the truck: it neither drives nor loads boxes.
    routePointsCounter = 1;
    if (entry->transform().childCount() < 2) return;
    targetPoint = &entry->transform().GetChild(1)->gameObject();
    truckState = DeliveryTruckStates::MovingIn;
    speedMultiplier = speed;
    autoDeliveryOn = autoDelivery;
    SetMotelName(MotelName());
    StartRoutine(SpawnBoxesRoutine());
}

void DeliveryTruck::OnSpwanDeliveryTruck(bool autoDelivery, GameObject* exit, GameObject* bay,
                                         std::vector<DeliveryTruckItems> items) {
    // This overload skips the entry route: the truck is put straight at the bay, if there is one,
    // and the delivery starts 2 s later, which leaves time for the boxes to be requested first.
    truckExitRouteParent = exit;
    deliveryPoint = bay;
    deliveryTruckItems = std::move(items);
    if (bay) transform().SetPositionAndRotation(bay->transform().position(), bay->transform().rotation());
    autoDeliveryOn = autoDelivery;
    SetMotelName(MotelName());
    StartRoutine(SpawnBoxesRoutine());
    Invoke("StartDeliveryDelay", 2);
}

engine::Routine DeliveryTruck::SpawnBoxesRoutine() {
    // The rest runs one frame later, after the spawning call has returned with its fields filled
    // in.
    co_await engine::NextFrame{};
    HandleEngineRunningSound(true);
    std::vector<BoxDataToSpawn> lines;
    if (GameManager::instance) {
        // Each record becomes a line of one box, so three equal records ask for three boxes.
        // Records whose item is not found are left out.
        for (const auto& record : deliveryTruckItems)
            if (auto item = GameManager::instance->GetItem(static_cast<CategoryName>(record.catId), record.subCatId,
                                                           record.itemId))
                lines.push_back({item, 1});
    }
    if (!lines.empty() && BoxManager::instance)
        BoxManager::instance->StartSpawnBoxes(lines, boxSpawnPointsParent.Get(), false);
}

void DeliveryTruck::AddDeliveryBox(GameObject* box) {
    if (!box) return;
    deliveryTruckBoxes.push_back(box);
    // A box that lands after the arrival joins the phase the visit is in.
    if (truckState != DeliveryTruckStates::startDelivery) return;
    // Boxes added before the arrival need nothing here, because OnArrival goes through the whole
    // list.
    Box* b = box->GetComponent<Box>();
    if (!b) return;
    if (autoDeliveryOn) {
        b->SaveDeliveredBox();
    } else {
        b->boxCurrentStatus = Box::BoxDeliveryStatus::AwaitingPickup;
    }
}

void DeliveryTruck::RemoveItemFromDeliveryData(int, int, int, GameObject* box) {
    // Handles of boxes that no longer exist are swept out in the same pass. Only the box pointer
    // decides; the three numbers are not used.
    std::erase_if(deliveryTruckBoxes, [box](const engine::Handle<GameObject>& h) { return h.Get() == box || !h; });
}

// ---------------- per frame ----------------

void DeliveryTruck::Update() {
    float dt = engine::Time::deltaTime();
    // One state is handled per frame, so the arrival comes in the Update after the last leg ends.
    // startDelivery has no step of its own: the truck stands while the code below watches the
    // unloading.
    switch (truckState) {
        case DeliveryTruckStates::MovingOut: LegOut(dt); break;
        case DeliveryTruckStates::AtDelivery: OnArrival(); break;
        case DeliveryTruckStates::MovingIn: LegIn(dt); break;
        case DeliveryTruckStates::startDelivery: break;
    }
    if (!startUnloading) return;
    if (autoDeliveryOn) {
        GlideBoxes(dt);
        return;
    }
    // A destroyed box counts as unloaded; its dead handle would otherwise keep the list from
    // becoming empty and the truck from leaving.
    std::erase_if(deliveryTruckBoxes, [](const engine::Handle<GameObject>& h) { return !h; });
    if (deliveryTruckBoxes.empty() && !PlayerInsideVolume()) {
        // Cleared at once so that the end of the visit is scheduled a single time and not again in
        // each frame of the delay.
        startUnloading = false;
        ShowAutoUnloadOffer(false);
        Invoke("MannualDeliveryEnded", 0.5f);
    }
}

void DeliveryTruck::MoveTruck(float dt) {
    GameObject* target = targetPoint.Get();
    if (!target) return;
    Vector3 goal = target->transform().position();
    // With a truckSpeed of 4, a multiplier of 2 and a frame of 0.05 s the truck covers 0.4 units.
    // MoveTowards stops at the goal instead of passing it.
    Vector3 pos = MoveTowards(transform().position(), goal, truckSpeed * dt * speedMultiplier);
    transform().SetPosition(pos);
    if (!lockRotation) {
        Vector3 to = goal - pos;
        float distance = to.Magnitude();
        // The direction is found by dividing by the distance, so a truck that is on the point
        // keeps its rotation.
        if (distance >= 0.00001f) {
            Quaternion look = LookRotation(to / distance);
            // Turning is a little faster far from the point: at 10 units and 0.02 s a frame, 10 *
            // 0.02 * 10 adds 2 to rotationSpeed before the frame time is applied.
            float step = (rotationSpeed + distance * dt * 10) * dt;
            transform().SetRotation(RotateTowards(transform().rotation(), look, step));
        }
    }
    // The turn is multiplied on the right, so each wheel spins about its own axis whatever way it
    // is mounted.
    for (auto& wheel : truckWheels)
        if (wheel)
            wheel->transform().localRotation =
                wheel->transform().localRotation *
                Quaternion::AngleAxis(WheelSpeed * dt * speedMultiplier, Vector3::Right());
}

void DeliveryTruck::LegIn(float dt) {
    if (!truckEntryRouteParent) return;
    // The target is looked up again from the counter if its handle has become empty.
    if (!targetPoint) targetPoint = RoutePoint(truckEntryRouteParent, routePointsCounter);
    MoveTruck(dt);
    // Coming within 0.25 units counts as reaching a point, so the truck need not land on it
    // exactly.
    if (!targetPoint || Vector3::Distance(transform().position(), targetPoint->transform().position()) >= 0.25f) return;
    ++routePointsCounter;
    int count = RouteLength(truckEntryRouteParent);
    if (routePointsCounter < count) {
        targetPoint = RoutePoint(truckEntryRouteParent, routePointsCounter);
        // The heading is frozen for the final leg. On a route of 4 points the counter goes from 1
        // to 2 and then to 3, which locks the rotation and stops the engine sound; reaching point
        // 3 makes it 4 and ends the drive.
        if (routePointsCounter == count - 1) {
            lockRotation = true;
            HandleEngineRunningSound(false);
        }
    } else {
        lockRotation = false;
        // The truck snaps to a fixed heading at the end, whatever direction the last leg had. The
        // lock is lifted so that it can steer on the way out.
        transform().SetRotation(Quaternion::Euler(0, -90, 0));
        truckState = DeliveryTruckStates::AtDelivery;
    }
}

void DeliveryTruck::LegOut(float dt) {
    // Two points are the least that work, since the way out starts at index 1. A missing route
    // counts as 0.
    if (RouteLength(truckExitRouteParent) < 2) {
        // Nowhere to drive: the visit ends here so that the queue moves on.
        engine::Log::Warning("Delivery truck has no exit route; it leaves at once");
        if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->CheckForNextDelivery();
        engine::Destroy(&gameObject());
        // startDelivery makes Update stand still, so another Update before the object is gone
        // cannot call CheckForNextDelivery a second time.
        truckState = DeliveryTruckStates::startDelivery;
        return;
    }
    if (!targetPoint) targetPoint = RoutePoint(truckExitRouteParent, routePointsCounter);
    MoveTruck(dt);
    if (!targetPoint || Vector3::Distance(transform().position(), targetPoint->transform().position()) >= 0.25f) return;
    ++routePointsCounter;
    // Past the last point the visit is over: the next delivery is asked for and this truck is
    // destroyed.
    if (routePointsCounter >= RouteLength(truckExitRouteParent)) {
        if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->CheckForNextDelivery();
        engine::Destroy(&gameObject());
        truckState = DeliveryTruckStates::startDelivery;
        return;
    }
    targetPoint = RoutePoint(truckExitRouteParent, routePointsCounter);
}

void DeliveryTruck::OnArrival() {
    // The entry may have run at another speed; the way out uses the normal one.
    speedMultiplier = 1;
    if (playerPushCollider) playerPushCollider->SetActive(false);
    // Set before anything else is told of the arrival, so that OnArrival runs once and a box added
    // from here on is handled by AddDeliveryBox.
    truckState = DeliveryTruckStates::startDelivery;
    if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->OnTruckReached();
    Hud::Get().DisplayInstructions("Delivery Truck Arrived");
    if (navMeshObstacle) navMeshObstacle->SetEnabled(true);
    // The loops below use each handle without a test, so the dead ones must go first.
    std::erase_if(deliveryTruckBoxes, [](const engine::Handle<GameObject>& h) { return !h; });
    if (autoDeliveryOn) {
        // The boxes do not move yet in this case: startUnloading is left alone here, and
        // StartAutoDelivery sets it.
        SpawnTruckDriver(false);
        if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->RemovePlacedDelivery();
        for (auto& box : deliveryTruckBoxes)
            if (Box* b = box->GetComponent<Box>()) b->SaveDeliveredBox();
        Invoke("PlayHornSound", 0.3f);
    } else {
        // The check in Update sees this flag in the same frame, so a truck that arrives empty with
        // no player inside starts to leave at once.
        startUnloading = true;
        for (auto& box : deliveryTruckBoxes)
            if (Box* b = box->GetComponent<Box>()) b->boxCurrentStatus = Box::BoxDeliveryStatus::AwaitingPickup;
        PlayHornSound();
        PlayDoorAnim(true);
        UpdateDepandentTutorialTasks();
    }
}

// Moves one box at a time from the truck to the drop point. movingItemsCount is both the number of
// boxes done and the index of the current one, and transitionVal is the time spent on that box,
// about one second each.
void DeliveryTruck::GlideBoxes(float dt) {
    GameObject* drop = itemSpwanPoint.Get();
    int count = static_cast<int>(deliveryTruckBoxes.size());
    if (movingItemsCount < count) {
        GameObject* box = deliveryTruckBoxes[movingItemsCount].Get();
        if (!box) {
            ++movingItemsCount;  // taken away meanwhile
        } else if (drop) {
            engine::Transform& t = box->transform();
            // Detached from its parent first, so that the box is moved on its own.
            if (t.parent()) t.SetParent(nullptr, true);
            float k = std::clamp(transitionVal, 0.0f, 1.0f);
            const engine::Transform& d = drop->transform();
            // Each blend starts from where the box is now, so the steps add up and the glide
            // speeds up. In frames of 0.1 s, k is 0, 0.1, 0.2 and 0.3, and the distance left falls
            // to 1, 0.9, 0.72 and 0.504 of the whole.
            t.SetPosition(Vector3::Lerp(t.position(), d.position(), k));
            t.SetRotation(Slerp(t.rotation(), d.rotation(), k));
            t.localScale = Vector3::Lerp(t.localScale, d.localScale, k);
            transitionVal += dt;
            if (transitionVal >= 1) {
                // The exact pose is set at the end, so that no rounding remains from the blends.
                t.SetPositionAndRotation(d.position(), d.rotation());
                t.localScale = d.localScale;
                if (auto* body = box->GetComponent<engine::physics::Rigidbody>()) {
                    // Physics takes over only now; during the glide it would pull against the
                    // positions set here.
                    body->useGravity = true;
                    body->isKinematic = false;
                }
                if (Box* b = box->GetComponent<Box>()) b->boxCurrentStatus = Box::BoxDeliveryStatus::Delivered;
                ++movingItemsCount;
                transitionVal = 0;
            }
        } else {
            engine::Log::Warning("Delivery truck has no drop point; the box stays in the truck");
            if (Box* b = box->GetComponent<Box>()) b->boxCurrentStatus = Box::BoxDeliveryStatus::Delivered;
            // The box still counts as done, since a truck without a drop point could not finish
            // its visit otherwise.
            ++movingItemsCount;
        }
    }
    // An empty list passes this test on the first call, so a truck without boxes goes straight to
    // the driver's last step. Clearing startUnloading keeps Update from coming back here.
    if (movingItemsCount >= count) {
        startUnloading = false;
        SpawnTruckDriver(true);
        UpdateDepandentTutorialTasks();
    }
}

// ---------------- the end of a visit ----------------

void DeliveryTruck::MannualDeliveryEnded() {
    // The colliders go first, so nothing is caught on the truck while it gets ready. The engine
    // starts after 1 s and the way out begins after 3 s, which leaves time for the doors.
    DisableTruckAllColliders();
    if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->RemovePlacedDelivery();
    PlayDoorAnim(false);
    Invoke("PlayEngineStartSound", 1);
    Invoke("DeliveryEnded", 3);
}

void DeliveryTruck::DeliveryEnded() {
    // The obstacle is switched off before the truck starts to move, so it does not travel along
    // the way out.
    if (navMeshObstacle) navMeshObstacle->SetEnabled(false);
    AllItemDeliverd();
    deliveryTruckBoxes.clear();
    deliveryTruckItems.clear();
    // Both glide values go back to zero together with the list, because the index means nothing
    // once the boxes are cleared.
    movingItemsCount = 0;
    transitionVal = 0;
    startUnloading = false;
    if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->OnEndDelivery();
}

void DeliveryTruck::AllItemDeliverd() {
    // Index 0 of the exit route is skipped, as on the way in. With no such point the target is
    // null, and LegOut deals with a route that is too short.
    routePointsCounter = 1;
    targetPoint = RoutePoint(truckExitRouteParent, 1);
    isAllItemDeliverd = true;
    truckState = DeliveryTruckStates::MovingOut;
    HandleEngineRunningSound(true);
}

void DeliveryTruck::DisableTruckAllColliders() {
    for (auto& c : allColliders)
        if (c) c->SetEnabled(false);
}

// ---------------- automatic unloading ----------------

void DeliveryTruck::StartAutoDelivery() {
    // Only the flag is set here; GlideBoxes starts from the next check in Update. A truck unloaded
    // by hand shows the video offer instead.
    if (autoDeliveryOn) {
        startUnloading = true;
    } else {
        ShowAutoUnloadOffer(true);
    }
}

// Called with false when the truck arrives and with true after the last box has been unloaded; the
// driver must be active before it is told.
void DeliveryTruck::SpawnTruckDriver(bool status) {
    if (!driver) {
        engine::Log::Warning("Delivery truck without a driver");
        return;
    }
    driver->gameObject().SetActive(true);
    driver->OnSpawn(status);
}

void DeliveryTruck::AutoUnloadByRV() {
    ShowAutoUnloadOffer(false);
    PlayHornSound();
    startUnloading = true;
    // From here on Update glides the boxes instead of waiting for the player. movingItemsCount is
    // not advanced during unloading by hand, so the glide begins with the first box still in the
    // list.
    autoDeliveryOn = true;
    if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->RemovePlacedDelivery();
    std::erase_if(deliveryTruckBoxes, [](const engine::Handle<GameObject>& h) { return !h; });
    for (auto& box : deliveryTruckBoxes)
        if (Box* b = box->GetComponent<Box>()) {
            // The status is changed before the box is saved, so that the save does not see the one
            // for pickup by hand.
            b->boxCurrentStatus = Box::BoxDeliveryStatus::InTransit;
            b->SaveDeliveredBox();
        }
}

// The automatic counterpart of MannualDeliveryEnded: it plays no door animation, so the engine
// starts at once and the way out follows after 2 s.
void DeliveryTruck::AutoDeliveryEnded() {
    DisableTruckAllColliders();
    PlayEngineStartSound();
    Invoke("DeliveryEnded", 2);
}

void DeliveryTruck::OnRvWatched() {
    if (DeliveryTruckManager::instance && DeliveryTruckManager::instance->deliveryItemPoint) {
        auto& p = DeliveryTruckManager::instance->deliveryItemPoint->transform();
        transform().SetPositionAndRotation(p.position(), p.rotation());
    }
    // The state is set directly, so Update does not go through OnArrival for this truck.
    truckState = DeliveryTruckStates::startDelivery;
    routePointsCounter = 6;
}

void DeliveryTruck::ShowAutoUnloadOffer(bool show) {
    if (autoUnloadRVBtn) autoUnloadRVBtn->SetActive(show);
}

// ---------------- doors, sounds, signs, tutorial ----------------

void DeliveryTruck::PlayDoorAnim(bool openDoor) {
    if (!truckAnim) return;
    // State 1 opens the doors, 2 closes them and ExitAnimState returns to 0. The sound is delayed
    // to fit the movement, 0.2 s for opening and 0.7 s for closing; without an animator there is
    // no sound either.
    truckAnim->SetInteger("AnimationState", openDoor ? 1 : 2);
    Invoke("PlayDoorSound", openDoor ? 0.2f : 0.7f);
}

void DeliveryTruck::ExitAnimState() {
    if (truckAnim) truckAnim->SetInteger("AnimationState", 0);
}

void DeliveryTruck::ShowDoorsOpen(int open) {
    // Any value other than 0 means open. The two door objects are switched as opposites, so one of
    // them is shown at a time.
    if (closedDoors) closedDoors->SetActive(!open);
    if (openDoors) openDoors->SetActive(open);
}

void DeliveryTruck::PlaySound(int index) {
    // Without a sound controller the sounds do play; only a controller that is switched off
    // silences them.
    if (SoundController::instance && !SoundController::instance->isSoundOn) return;
    // An index past the end or an empty slot is silent. Negative indexes are not tested, so
    // callers must pass 0 or more.
    if (index < static_cast<int>(truckSounds.size()) && truckSounds[index]) truckSounds[index]->Play();
}

void DeliveryTruck::HandleEngineRunningSound(bool status) {
    if (status) {
        PlaySound(3);
    } else if (truckSounds.size() > 3 && truckSounds[3]) {
        // Stopping does not ask the sound setting, so an engine that was started before sound was
        // switched off can still be stopped.
        truckSounds[3]->Stop();
    }
}

void DeliveryTruck::SetMotelName(const std::string& name) {
    // Through the text table: the default name is a fixed text and reads in the player's language.
    for (auto& text : motelNameTexts)
        if (text) ServicesHost::Get().ShowLocalizedText(*text, name);
}

void DeliveryTruck::UpdateDepandentTutorialTasks() {
    // Can run several times in one visit; the three order steps are reported only while they are
    // not complete.
    TutorialReports& tutorial = TutorialReports::Get();
    tutorial.OnActionBtnPressed("Delivery_Arrive");
    // The wait for the first order ends with its arrival, whichever of its steps was on screen.
    for (const char* step : {"R1_POrderWaitIns", "R1_POrderBlitz", "R1_POrderDeliver"})
        if (!tutorial.IsAreaTutorialComplete("Room_1", "R1_OrderBlitz", step))
            tutorial.OnSubTaskComplete("R1_OrderBlitz", step, "Room_1");
}

void DeliveryTruck::OnApplicationPause(bool paused) {
    // An automatic visit reports these steps after its last box, so a pause in the middle reports
    // them early in case the game does not come back.
    if (paused && truckState == DeliveryTruckStates::startDelivery && autoDeliveryOn) UpdateDepandentTutorialTasks();
}

// ---------------- the player's volume ----------------

void DeliveryTruck::OnTriggerEnter(engine::Collider* other) {
    // Other colliders, such as boxes, do not hold the truck back. The collider is kept as well as
    // the flag, because PlayerInsideVolume checks that it is still there and active.
    if (!other || !other->gameObject().CompareTag("Player")) return;
    playerDectected = true;
    playerInVolume_ = other;
}

void DeliveryTruck::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject().CompareTag("Player")) return;
    playerDectected = false;
    playerInVolume_ = nullptr;
}

bool DeliveryTruck::PlayerInsideVolume() const {
    // An exit event never comes for a player collider that was destroyed or switched off.
    return playerDectected && playerInVolume_ && playerInVolume_->isActiveAndEnabled();
}

// Invoke is given method names as text, which the compiler does not check. Each name used that way
// in this class is listed here, so a rename must change the method, the text and this list
// together.
MOTEL_REGISTER_COMPONENT(DeliveryTruck, MOTEL_METHOD(DeliveryTruck, StartDeliveryDelay),
                         MOTEL_METHOD(DeliveryTruck, MannualDeliveryEnded), MOTEL_METHOD(DeliveryTruck, DeliveryEnded),
                         MOTEL_METHOD(DeliveryTruck, PlayHornSound), MOTEL_METHOD(DeliveryTruck, PlayDoorSound),
                         MOTEL_METHOD(DeliveryTruck, PlayEngineStartSound),
                         MOTEL_METHOD(DeliveryTruck, PlayBrakesSound), MOTEL_METHOD(DeliveryTruck, PlayEngineOffSound),
                         MOTEL_METHOD(DeliveryTruck, ExitAnimState), MOTEL_METHOD(DeliveryTruck, StartAutoDelivery),
                         MOTEL_METHOD(DeliveryTruck, OnRvWatched), MOTEL_METHOD(DeliveryTruck, AutoDeliveryEnded),
                         MOTEL_METHOD(DeliveryTruck, ShowDoorsOpen));
