#pragma once
// The notification bar on the HUD: the kind of highest priority in the top slot (of equal ones,
// the earliest), the others in a list panel that slides in when the bar is pressed, and an
// indicator of news since it was last opened.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "ui/NotificationUIDisplay.h"

class NotificationUIManager : public engine::Component {
public:
    static NotificationUIManager* instance;

    // ---- scene values ----
    // The bar (shown while a notification is), the list panel's animator (bool "MoveIn"), the
    // top slot, the parent of the list displays, the news indicator and a list display's template.
    engine::Handle<engine::GameObject> notificationUICntnr;
    engine::Handle<engine::anim::Animator> notificationsCntnrAnim;
    engine::Handle<NotificationUIDisplay> topProrityNotification;
    engine::Handle<engine::GameObject> notificationCntnrList;
    engine::Handle<engine::GameObject> notificationIndicater;
    std::string notificationDisplayRef;
    MOTEL_FIELDS(NotificationUIManager, FIELD(notificationUICntnr), FIELD(notificationsCntnrAnim),
                 FIELD(topProrityNotification), FIELD(notificationCntnrList), FIELD(notificationIndicater),
                 FIELD(notificationDisplayRef))

    // ---- state ----
    // The list displays by kind id, in the order they were added.
    std::vector<std::pair<std::string, engine::Handle<NotificationUIDisplay>>> visibleNotifications;
    // The list panel is open.
    bool notificationsDisplayed = false;

    // Builds the displays from the saved counts (needs NotificationManager loaded).
    engine::Routine InitializeUI();
    void OnAddNewNotification(const GameNotification& _notif, int _count);
    void OnUpdateExistingNotification(const std::string& _notificationId, int _count);
    // The listed kind of highest priority moves to the top slot; with none the bar hides.
    void SetTopPriorityNotification();
    // The bar's button: opens or closes the list and hides the indicator.
    void OnNotificationBarPressed();

    void Awake() override;
    void OnDestroy() override;

private:
    NotificationUIDisplay* Top() const { return topProrityNotification.Get(); }
    int TopPriority() const;
    // A list display for a kind: the first hidden one in the list, else a new one.
    NotificationUIDisplay* ListDisplay(const std::optional<GameNotification>& kind, int count);
    // The top slot's kind and count move into a list display.
    void DemoteTop();
    void ShowTop(const GameNotification& kind, int count);
    void ShowBar(bool shown);
    void ShowIndicator(bool shown);
    // The list display of an id, or the end.
    std::vector<std::pair<std::string, engine::Handle<NotificationUIDisplay>>>::iterator Listed(const std::string& id);
};
