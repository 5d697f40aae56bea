#pragma once
// Keeps the delivery notifications: the loads ordered that have not arrived yet, and the boxes a
// van waits with at the bay to be unloaded by hand. Each count follows the game and its
// notification goes when it falls to zero.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class DeliveryNotices : public engine::Component {
public:
    // ---- scene values ----
    std::string onTheWayId = "DeliveriesOnTheWay";
    std::string boxesWaitingId = "BoxesAwaiting";
    // How often the counts are taken (scaled seconds).
    float checkInterval = 0.5f;
    MOTEL_FIELDS(DeliveryNotices, FIELD(onTheWayId), FIELD(boxesWaitingId), FIELD(checkInterval))

    void Update() override;
    // Takes both counts now and updates a notification whose count changed.
    void Refresh();

    // Loads of the delivery queue that have not reached the bay.
    static int LoadsOnTheWay();
    // Boxes that a van has set down for the player to carry in.
    static int BoxesWaiting();

private:
    void Keep(const std::string& id, int count);
    float sinceCheck_ = 0;
};
