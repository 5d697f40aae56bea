#pragma once
// Push notifications: sets up the push SDK with the app id, logs notification taps and asks
// for permission when it has not been given. The persistent managers start it once per
// process on their first frame.
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class PushNotificationsManager : public engine::Component {
public:
    static PushNotificationsManager* Instance;
    // The push app id: the services setting "pushAppId".
    std::string androidAppId;
    std::string appId;

    engine::Routine InitializePushNotifications();
    void CheckAndPromptForPushPermissions();
    bool UserHaveNotificationsPermission() const;
    void PromptForPush();
    // A tapped notification (its JSON and the tap's result) is only logged.
    static void _notificationOnClick(const std::string& notification, const std::string& result);
    void GetNotificationsPermissionNative() const;
    void InitializePushNotificationService() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};
