/*
 * Starts the push service one frame after Start and asks the player for permission if that is
 * still possible and needed. Each step fetches the service again through Sdk and does nothing, or
 * reports no permission, when there is none. The handlers given to the service only write to the
 * log and hold no pointer to the component.
 */
#include "services/PushNotificationsManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/SdkServices.h"

using engine::Log;

PushNotificationsManager* PushNotificationsManager::Instance = nullptr;

namespace {
engine::sdk::PushService* Sdk() {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    return sdk ? &sdk->push() : nullptr;
}
}  // namespace

void PushNotificationsManager::Awake() {
    // The latest component to awake takes over the registration; OnDestroy clears it only for its
    // current holder.
    Instance = this;
    if (engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance())
        androidAppId = sdk->settings().String("pushAppId");
}

void PushNotificationsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PushNotificationsManager::Start() {
    // An earlier component that has lost the registration does not start the service.
    if (started_ || Instance != this) return;
    started_ = true;
    StartRoutine(InitializePushNotifications());
}

engine::Routine PushNotificationsManager::InitializePushNotifications() {
    co_await engine::NextFrame{};
    engine::sdk::PushService* sdk = Sdk();
    if (!sdk) co_return;
    appId = androidAppId;
    // The order matters to the flow: the service gets its id first, then the tap handler, and the
    // permission prompt comes last.
    sdk->Initialize(appId);
    sdk->SetClickHandler(&PushNotificationsManager::_notificationOnClick);
    CheckAndPromptForPushPermissions();
}

void PushNotificationsManager::_notificationOnClick(const std::string& notification, const std::string& result) {
    Log::Info("Notification was clicked with Notification: " + notification);
    Log::Info("Notification was clicked with Result: " + result);
}

bool PushNotificationsManager::UserHaveNotificationsPermission() const {
    engine::sdk::PushService* sdk = Sdk();
    return sdk && sdk->HasPermission();
}

void PushNotificationsManager::CheckAndPromptForPushPermissions() {
    engine::sdk::PushService* sdk = Sdk();
    // No prompt appears when permission is already given or when the service says it cannot ask.
    if (sdk && sdk->CanRequestPermission() && !UserHaveNotificationsPermission()) PromptForPush();
}

// Called directly, this asks even when CanRequestPermission is false; that value is only logged
// here.
void PushNotificationsManager::PromptForPush() {
    engine::sdk::PushService* sdk = Sdk();
    if (!sdk) return;
    Log::Info(std::string("Can request push notification permission: ") +
              (sdk->CanRequestPermission() ? "True" : "False"));
    Log::Info("Opening permission prompt for push notifications and awaiting result...");
    // The answer comes through a callback that captures nothing, so it may arrive after this
    // component is gone.
    sdk->RequestPermission([](bool granted) {
        Log::Info(granted ? "Notification permission accepeted" : "Notification permission denied");
    });
}

void PushNotificationsManager::GetNotificationsPermissionNative() const {
    // Without a push service this reports "Denied".
    Log::Info(std::string("Notifications native permission is: <b>") +
              (UserHaveNotificationsPermission() ? "Authorized" : "Denied") + "</b>");
}

MOTEL_REGISTER_COMPONENT(PushNotificationsManager);
