/*
 * Moves the arms of a toll lane as the truck and its trailer pass, and charges the fee. The
 * trigger events keep inside_, the truck and trailer colliders now under the arms: the first truck
 * collider to enter brings the charge, and the list running empty brings the closing.
 * RotateBarrier only stores the start and target rotations; Update turns the arms over the
 * following frames. A charge needs a running job in JobsManager and a city that TollplazaManager
 * does not yet hold as paid.
 */
#include "vehicles/toll/TollBarrierTrigger.h"

#include <algorithm>

#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TruckTrailer.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleController.h"
#include "vehicles/jobs/JobData.h"
#include "vehicles/jobs/JobsManager.h"
#include "vehicles/toll/TollplazaManager.h"

using engine::Log;

TollBarrierTrigger::Passer TollBarrierTrigger::Classify(engine::Collider* other) {
    if (!other) return Passer::None;
    engine::GameObject& object = other->gameObject();
    // A trailer carries a car controller of its own: it is told apart first.
    if (object.CompareTag("Trailer") || object.GetComponentInParent<engine::vehicle::TruckTrailer>())
        return Passer::Trailer;
    // Truck colliders without the Player tag count too, if the car controller found above them is
    // the current vehicle's. Other traffic has a different controller and gives None.
    auto* truck = VehicleController::instance ? VehicleController::instance->currentCarController.Get() : nullptr;
    if (object.CompareTag("Player") ||
        (truck && object.GetComponentInParent<engine::vehicle::CarController>() == truck))
        return Passer::Truck;
    return Passer::None;
}

int TollBarrierTrigger::TruckCollidersInside() const {
    return static_cast<int>(std::count_if(inside_.begin(), inside_.end(),
                                          [](const auto& c) { return c && Classify(c.Get()) == Passer::Truck; }));
}

// A fee below zero counts as zero, so a toll never adds cash: 15 gives 15, -5 gives 0.
int TollBarrierTrigger::ChargedFee() const { return tollFee > 0 ? static_cast<int>(tollFee) : 0; }

void TollBarrierTrigger::OnTriggerEnter(engine::Collider* other) {
    Passer passer = Classify(other);
    if (passer == Passer::None) return;
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(), [](const auto& c) { return !c; }), inside_.end());
    // A truck is several colliders: only the first of them to come in is a pass.
    bool truckArrives = passer == Passer::Truck && TruckCollidersInside() == 0;
    // Added only after the count above, or the truck would find itself already inside and never be
    // charged. Three truck colliders entering in turn see counts of 0, 1 and 2, so only the first
    // charges.
    inside_.push_back(other);
    Log::Info("Toll barrier opened for: " + other->gameObject().name);
    // Arms already open are left alone; turning them again would restart the timer with each
    // further collider.
    if (!isbarrierOpen) RotateBarrier(true);
    if (truckArrives && isTollPlazaBarrier) Charge();
}

void TollBarrierTrigger::Charge() {
    TollplazaManager* plazas = TollplazaManager::instance;
    int city = static_cast<int>(tollPlazaRelatedCity);
    bool jobRunning = JobsManager::instance && JobsManager::instance->isJobStarted;
    if (!jobRunning || (plazas && plazas->IsTollPlazaForCityPaid(city))) {
        Log::Info(std::string("Toll already paid for city: ") + CityName(tollPlazaRelatedCity));
        return;
    }
    // The paid mark belongs to the city, not to the lane, so another barrier of the same city does
    // not charge again while it is set.
    if (plazas) plazas->SetTollPlazaForCityPaid(city);
    int fee = ChargedFee();
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-fee);
    Hud::Get().UpdateCurrency(-fee);
    Hud::Get().DisplayInstructions("$" + std::to_string(fee) + " pay for toll fee");
    Log::Info("Tool fee deducted: " + std::to_string(fee));
}

void TollBarrierTrigger::OnTriggerExit(engine::Collider* other) {
    if (Classify(other) == Passer::None) return;
    // Colliders that no longer exist are dropped along with the leaving one, so a trailer
    // destroyed under the arms does not hold them open once the last live collider has left.
    inside_.erase(
        std::remove_if(inside_.begin(), inside_.end(), [other](const auto& c) { return !c || c.Get() == other; }),
        inside_.end());
    // The arms stay up while any part of the truck or its trailer is still under them; the
    // waiting is told once, when the truck is out and only its hitched trailer remains.
    if (!inside_.empty()) {
        Vehicle* truck = other->gameObject().GetComponentInParent<Vehicle>();
        if (Classify(other) == Passer::Truck && TruckCollidersInside() == 0 && truck && truck->isTrailerAttached)
            Log::Info("Player exited but trailer still attached. Waiting for trailer to exit...");
        return;
    }
    Log::Info("Toll barrier closed for: " + other->gameObject().name);
    RotateBarrier(false);
}

void TollBarrierTrigger::RotateBarrier(bool open) {
    isOpening = open;
    rotateTimer = 0;
    isRotating = true;
    auto aim = [open](TollBarrier* arm, engine::Quaternion& start, engine::Quaternion& target) {
        if (!arm) return;
        // Starting from the present rotation lets a half-open arm turn back from where it is,
        // without a jump.
        start = arm->transform().rotation();
        target = engine::Quaternion::Euler(0, arm->defaultYAxis, open ? arm->openAngle : arm->closeAngle);
    };
    aim(rightBarrier.Get(), rightStartRot, rightTargetRot);
    aim(leftBarrier.Get(), leftStartRot, leftTargetRot);
    isbarrierOpen = open;
}

engine::Routine TollBarrierTrigger::AutoCloseBarriers() {
    co_await engine::WaitSeconds{autoCloseDelay};
    RotateBarrier(false);
}

void TollBarrierTrigger::Update() {
    if (!isRotating) return;
    rotateTimer += engine::Time::deltaTime();
    // The share of the turn done so far: 0.5 s of a 2 s duration gives 0.25, and the clamp holds
    // it at 1 afterwards. A duration of zero or less goes straight to the target.
    float t = rotationDuration > 0 ? std::clamp(rotateTimer / rotationDuration, 0.0f, 1.0f) : 1.0f;
    if (TollBarrier* arm = rightBarrier.Get())
        arm->transform().SetRotation(engine::Slerp(rightStartRot, rightTargetRot, t));
    if (TollBarrier* arm = leftBarrier.Get())
        arm->transform().SetRotation(engine::Slerp(leftStartRot, leftTargetRot, t));
}

void TollPlazaEnterAndExit::OnTriggerExit(engine::Collider*) {
    // The leaving collider is not examined, so whatever leaves the area clears the flag on the
    // listed lanes.
    for (const auto& ref : tollBarrierRef)
        if (engine::GameObject* lane = ref.Get())
            if (auto* trigger = lane->GetComponent<TollBarrierTrigger>()) trigger->isToolPaid = false;
}

MOTEL_REGISTER_COMPONENT(TollBarrier);
MOTEL_REGISTER_COMPONENT(TollBarrierTrigger, MOTEL_METHOD(TollBarrierTrigger, RotateBarrier));
MOTEL_REGISTER_COMPONENT(TollPlazaEnterAndExit);
