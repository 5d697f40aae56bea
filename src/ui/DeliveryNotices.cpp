/*
 * Polls two counts on a timer and mirrors each into a notification. Update gathers scaled time
 * until the interval is reached, then Refresh counts afresh from the truck data and the scene's
 * boxes and hands each number to Keep. Keep compares it with the count the notification manager
 * holds, so no second copy is kept here.
 */
#include "ui/DeliveryNotices.h"

#include "floor/Box.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "ui/NotificationManager.h"

void DeliveryNotices::Update() {
    sinceCheck_ += engine::Time::deltaTime();
    if (sinceCheck_ < checkInterval) return;
    // The overshoot is dropped, so a long frame gives one refresh: 0.48 + 0.1 = 0.58 passes 0.5
    // and counting restarts from 0.
    sinceCheck_ = 0;
    Refresh();
}

int DeliveryNotices::LoadsOnTheWay() {
    const DeliveryTruckManager* deliveries = DeliveryTruckManager::instance;
    if (!deliveries || !deliveries->isDataInitialized || !deliveries->truckData) return 0;
    int loads = 0;
    for (const PlacedDelivery& load : deliveries->truckData->placedDeliveries)
        if (!load.deliveryReached) ++loads;
    return loads;
}

int DeliveryNotices::BoxesWaiting() {
    int waiting = 0;
    for (Box* box : engine::Runtime::Current().FindObjectsOfType<Box>())
        if (box->boxCurrentStatus == Box::BoxDeliveryStatus::AwaitingPickup && !box->boxDestroyed) ++waiting;
    return waiting;
}

void DeliveryNotices::Refresh() {
    // Counts wait for the saved ones: a count set before loading would be replaced by the file's.
    const NotificationManager* notices = NotificationManager::instance;
    if (!notices || !notices->isDataInitialized) return;
    Keep(onTheWayId, LoadsOnTheWay());
    Keep(boxesWaitingId, BoxesWaiting());
}

void DeliveryNotices::Keep(const std::string& id, int count) {
    // Not checked for null: Refresh returns before calling when there is no manager.
    NotificationManager* notices = NotificationManager::instance;
    if (notices->CountOf(id) == count) return;
    if (count > 0)
        notices->OnOverrideNotification(id, count);
    else
        notices->OnRemoveNotification(id, -1);
}

MOTEL_REGISTER_COMPONENT(DeliveryNotices, MOTEL_METHOD(DeliveryNotices, Refresh));
