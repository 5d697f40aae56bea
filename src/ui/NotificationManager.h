#pragma once
// Counts of pending things by notification kind, saved under "NotificationData". The bar on the
// HUD (NotificationUIManager) shows them; counting works the same before the bar exists.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/NotificationUIDisplay.h"

struct NotificationSavable {
    std::string notificationId;
    int notificationCount = 0;
    MOTEL_FIELDS(NotificationSavable, FIELD(notificationId), FIELD(notificationCount))
};

struct NotificationData {
    std::vector<NotificationSavable> notifications;
    MOTEL_FIELDS(NotificationData, FIELD(notifications))
};

class NotificationManager : public engine::Component {
public:
    static NotificationManager* instance;

    // ---- scene values: the kinds ----
    std::vector<GameNotification> gameNotifications;
    MOTEL_FIELDS(NotificationManager, FIELD(gameNotifications))

    // ---- state ----
    std::shared_ptr<NotificationData> savedNotification = std::make_shared<NotificationData>();
    bool isDataInitialized = false;
    // Follows the game-started event.
    bool gameStarted = false;

    // Loading: the saved counts, then the saving action. Needs the game-data dictionary loaded;
    // it must run before the start-up's own save, or the record would be left out of the file.
    engine::Routine InitializeNotification();
    // The saving action: puts the counts under "NotificationData" once loaded.
    void SaveData(bool leaving);
    // Adds `_val` to a kind's count, sets it, or takes `_removeVal` from it (a negative value
    // clears it). A count that ends at 0 or below removes the kind's entry and its display.
    void OnAddNotification(const std::string& _notificationId, int _val);
    void OnOverrideNotification(const std::string& _notificationId, int _val);
    void OnRemoveNotification(const std::string& _notificationId, int _removeVal);
    // The first kind with that id, or none.
    std::optional<GameNotification> GetGameNotification(const std::string& _id) const;
    // The saved count of a kind, 0 when it has no entry.
    int CountOf(const std::string& _id) const;
    void UpdateGameStatus(bool started) { gameStarted = started; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Sets a kind's count: updates, adds or removes its entry, and tells the bar.
    void SetCount(const std::string& id, int count);
};
