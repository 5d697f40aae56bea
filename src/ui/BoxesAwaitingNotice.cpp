/*
 * Recounts the boxes awaiting pickup on a timer and passes the total to the notification manager
 * when it has changed. Update keeps the time, while Refresh does the count and can be called
 * directly.
 */
#include "ui/BoxesAwaitingNotice.h"

#include "floor/Box.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "ui/NotificationManager.h"

void BoxesAwaitingNotice::Update() {
    sinceCheck_ += engine::Time::deltaTime();
    if (sinceCheck_ < checkInterval) return;
    sinceCheck_ = 0;
    Refresh();
}

void BoxesAwaitingNotice::Refresh() {
    NotificationManager* notices = NotificationManager::instance;
    // Counts wait for the saved ones: a count set before loading would be replaced by the file's.
    if (!notices || !notices->isDataInitialized) return;
    int waiting = 0;
    for (Box* box : engine::Runtime::Current().FindObjectsOfType<Box>())
        if (box->boxCurrentStatus == Box::BoxDeliveryStatus::AwaitingPickup && !box->boxDestroyed) ++waiting;
    const int saved = notices->CountOf(notificationId);
    // Both comparisons are needed: after loading, the saved count can be 3 while waiting and
    // shownCount_ are 0, and that leftover notification must still be removed.
    if (waiting == shownCount_ && waiting == saved) return;
    shownCount_ = waiting;
    if (waiting > 0)
        notices->OnOverrideNotification(notificationId, waiting);
    else
        notices->OnRemoveNotification(notificationId, -1);
}

MOTEL_REGISTER_COMPONENT(BoxesAwaitingNotice, MOTEL_METHOD(BoxesAwaitingNotice, Refresh));
