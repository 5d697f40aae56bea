#pragma once
// One notification display of the bar: a kind's icon and description, and its count (shown only
// above 1). The bar's top slot is one; the list panel holds the others.
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A kind of notification, authored on the NotificationManager. `description` is English source.
struct GameNotification {
    std::string notificationId;
    std::string description;
    int notificationPriority = 0;
    std::string notificationIcon;
    MOTEL_FIELDS(GameNotification, FIELD(notificationId), FIELD(description), FIELD(notificationPriority),
                 FIELD(notificationIcon))
};

class NotificationUIDisplay : public engine::Component {
public:
    // ---- scene values ----
    engine::Handle<engine::ui::Text> notificationDesc;
    engine::Handle<engine::ui::Text> notificationCountTxt;
    engine::Handle<engine::ui::Image> notificationImg;
    MOTEL_FIELDS(NotificationUIDisplay, FIELD(notificationDesc), FIELD(notificationCountTxt), FIELD(notificationImg))

    // ---- state ----
    std::optional<GameNotification> notification;
    int notificationCount = 0;

    // Stores the kind and count; with a kind, shows its description (localized), icon and count.
    void UpdateNotification(const std::optional<GameNotification>& kind, int count);
    void UpdateNotificationCount(int count);
    // The kind's id, or none when empty.
    std::optional<std::string> GetNotificationId() const;
    // The kind's priority, -1 when empty.
    int GetNotificationPriority() const;
    std::pair<int, std::optional<GameNotification>> GetData() const { return {notificationCount, notification}; }
};
