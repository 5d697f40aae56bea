/*
 * Finds loose items inside a box around this object and moves them past its low-z edge while a
 * delivery truck is driving in. Update decides when to look, ClearParkingSpace walks the items,
 * and InLane, LeftAlone and AsideOf choose which ones move and where to. No list is kept between
 * passes; the running scene is searched again.
 */
#include "floor/delivery/ParkingSpaceKeeper.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "floor/ItemPickandPlace.h"
#include "floor/delivery/DeliveryTruck.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

using engine::Vector3;

bool ParkingSpaceKeeper::InLane(Vector3 point) const {
    const Vector3 centre = transform().position();
    return std::abs(point.x - centre.x) <= size.x / 2 && std::abs(point.y - centre.y) <= size.y / 2 &&
           std::abs(point.z - centre.z) <= size.z / 2;
}

Vector3 ParkingSpaceKeeper::AsideOf(Vector3 from, int n) const {
    constexpr float kMargin = 0.6f, kRow = 0.9f, kLift = 0.3f;
    const float edge = transform().position().z - size.z / 2;
    // Rows start 0.6 beyond the edge and lie 0.9 apart: n = 0 to 3 gives 0.6, 1.5, 2.4 and 3.3,
    // and n = 4 returns to the first row, which bounds how far out things can go.
    return {from.x, from.y + kLift, edge - kMargin - kRow * static_cast<float>(n % 4)};
}

bool ParkingSpaceKeeper::LeftAlone(const ItemPickandPlace& item) {
    // In the player's hands, being placed, or riding in a truck's cargo space.
    if (item.isObjectInteracting) return true;
    if (GameController* game = GameController::instance; game && game->currentPicketItem.Get() == &item.gameObject())
        return true;
    // Cargo may hang several levels below the truck, so the whole chain of parents is searched.
    for (const engine::Transform* t = item.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<DeliveryTruck>()) return true;
    return false;
}

int ParkingSpaceKeeper::ClearParkingSpace() {
    int moved = 0;
    for (ItemPickandPlace* item : engine::Runtime::Current().FindObjectsOfType<ItemPickandPlace>()) {
        if (LeftAlone(*item) || !InLane(item->transform().position())) continue;
        const Vector3 aside = AsideOf(item->transform().position(), moved);
        engine::Log::Info(item->gameObject().name + " was in the delivery truck's lane; set aside");
        auto* body = item->GetComponent<engine::physics::Rigidbody>();
        // Kinematic items keep their own height, because physics would not let them fall from the
        // lifted point; the saved position must follow the move.
        if (body && body->isKinematic) {
            // A placed item stays placed, only beside the lane.
            item->transform().SetPosition({aside.x, item->transform().position().y, aside.z});
            item->UpdateItemSavingPosition();
        } else {
            item->DropAt(aside);
        }
        ++moved;
    }
    return moved;
}

void ParkingSpaceKeeper::Update() {
    sinceCheck_ += engine::Time::deltaTime();
    if (sinceCheck_ < checkInterval) return;
    sinceCheck_ = 0;
    // One arriving truck is enough, as a pass covers the whole lane.
    for (DeliveryTruck* truck : engine::Runtime::Current().FindObjectsOfType<DeliveryTruck>())
        if (truck->truckState == DeliveryTruck::DeliveryTruckStates::MovingIn) {
            ClearParkingSpace();
            return;
        }
}

MOTEL_REGISTER_COMPONENT(ParkingSpaceKeeper);
