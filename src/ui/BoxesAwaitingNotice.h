#pragma once
// Keeps the notification of boxes waiting at the delivery bay: its count follows the boxes a
// truck has set down that nobody has picked up yet, and it goes when none is left.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class BoxesAwaitingNotice : public engine::Component {
public:
    // ---- scene values ----
    std::string notificationId = "BoxesAwaiting";
    // How often the boxes are counted (scaled seconds).
    float checkInterval = 0.5f;
    MOTEL_FIELDS(BoxesAwaitingNotice, FIELD(notificationId), FIELD(checkInterval))

    void Update() override;
    // Counts the waiting boxes now and updates the notification when the count changed.
    void Refresh();

private:
    float sinceCheck_ = 0;
    int shownCount_ = 0;
};
