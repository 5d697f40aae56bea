/*
 * Holds one kind with its count and writes them to the widgets, while the bar's manager decides
 * when the display is visible.
 */
#include "ui/NotificationUIDisplay.h"

#include "platform/runtime/Registry.h"
#include "ui/localization/LocalizeText.h"

void NotificationUIDisplay::UpdateNotification(const std::optional<GameNotification>& kind, int count) {
    notification = kind;
    notificationCount = count;
    // An empty kind clears the stored state but leaves the old text and icon, so the caller has to
    // hide the display.
    if (!kind) return;
    ShowLocalizedText(notificationDesc.Get(), kind->description);
    if (engine::ui::Image* image = notificationImg.Get()) image->sprite = kind->notificationIcon;
    UpdateNotificationCount(count);
}

void NotificationUIDisplay::UpdateNotificationCount(int count) {
    notificationCount = count;
    engine::ui::Text* text = notificationCountTxt.Get();
    if (!text) return;
    text->SetText(std::to_string(count));
    text->gameObject().SetActive(count > 1);
}

std::optional<std::string> NotificationUIDisplay::GetNotificationId() const {
    if (!notification) return std::nullopt;
    return notification->notificationId;
}

// Because empty is -1, a kind of priority 0 still beats an empty slot.
int NotificationUIDisplay::GetNotificationPriority() const {
    return notification ? notification->notificationPriority : -1;
}

MOTEL_REGISTER_COMPONENT(NotificationUIDisplay);
