/*
 * Hitches a trailer when a truck's hitch point enters the trigger, and lets it go again on
 * request. The trigger finds truck and trailer through the parents of the two colliders, snaps the
 * trailer into place, attaches it and then tells the vehicle controller.
 */
#include "vehicles/TrailerHitch.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Registry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TruckTrailer.h"
#include "vehicles/CargoTrailer.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleController.h"

using engine::vehicle::CarController;
using engine::vehicle::HitchPoint;
using engine::vehicle::TruckTrailer;

void TrailerHitch::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject().GetComponent<HitchPoint>()) return;
    CarController* truck = other->gameObject().GetComponentInParent<CarController>();
    TruckTrailer* trailer = gameObject().GetComponentInParent<TruckTrailer>();
    // A truck that already pulls a trailer is left alone, so a second one touched on the way is
    // not hitched.
    if (!truck || !trailer || truck->attachedTrailer()) return;
    Vehicle* vehicle = truck->gameObject().GetComponent<Vehicle>();
    // The snap comes before the report, because it refuses to move anything once the vehicle's
    // flag isTrailerAttached is set.
    SnapToAttachPoint(&other->transform(), vehicle);
    if (!trailer->AttachTo(*truck)) return;
    if (VehicleController::instance) VehicleController::instance->TrailerAttached();
}

void TrailerHitch::SnapToAttachPoint(engine::Transform* truckAttachPoint, Vehicle* connectVehicle) {
    CargoTrailer* cargo = gameObject().GetComponentInParent<CargoTrailer>();
    if (!cargo || !cargo->trailerAttachPoint || !truckAttachPoint ||
        (connectVehicle && connectVehicle->isTrailerAttached))
        return;
    engine::Transform& trailer = cargo->transform();
    engine::Vector3 offset = cargo->trailerAttachPoint->transform().position() - trailer.position();
    trailer.SetPositionAndRotation(truckAttachPoint->position() - offset, truckAttachPoint->rotation());
    if (auto* body = cargo->gameObject().GetComponent<engine::physics::Rigidbody>()) {
        // Speed from before the jump would otherwise pull at the fresh coupling.
        body->velocity = {};
        body->angularVelocity = {};
    }
}

void TrailerHitch::DetachTrailer(CarController& truck) {
    TruckTrailer* trailer = truck.attachedTrailer();
    if (!trailer) return;
    trailer->Detach();
    // The flag must follow the coupling, or the next snap would be refused.
    if (Vehicle* v = truck.gameObject().GetComponent<Vehicle>()) v->SetTrailerDetached();
}

MOTEL_REGISTER_COMPONENT(TrailerHitch);
