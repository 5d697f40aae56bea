/*
 * Runs one endless loop that decides whether the game is online and shows or hides the offline
 * overlay to match. Awake builds the overlay, wires its retry button and starts the loop. The
 * button and the remote switch only change flags that the loop reads, apart from hiding the
 * overlay at once when it is no longer allowed.
 */
#include "services/InternetConnectivity.h"

#include <memory>

#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "platform/web/WebRequests.h"
#include "services/FirebaseManager.h"

InternetConnectivity* InternetConnectivity::instance = nullptr;

void InternetConnectivity::Awake() {
    // A copy that is not registered leaves before it makes a second overlay or a second loop.
    if (!RegisterSingleInstance(this, instance, true)) return;
    canCheckConnectivity = false;
    isRoutineRunning = false;
    overlay = engine::Runtime::Current().Instantiate("templates/NoInternetOverlay.json", &transform());
    if (engine::GameObject* o = overlay.Get())
        if (engine::Transform* retry = o->transform().Find("Panel/RetryButton"))
            if (auto* button = retry->gameObject().GetComponent<engine::ui::Button>()) {
                engine::Handle<InternetConnectivity> self(this);
                button->onClick.AddListener([self] {
                    if (self) self->RetryConnection();
                });
            }
    ShowOverlay(false);
    StartRoutine(CheckInternetConnectivity());
}

void InternetConnectivity::OnDestroy() { UnregisterSingleInstance(this, instance); }

void InternetConnectivity::ShowOverlay(bool shown) {
    if (engine::GameObject* o = overlay.Get()) o->SetActive(shown);
}

void InternetConnectivity::RetryConnection() {
    engine::Log::Info("Connectivity: retry");
    // Only a flag: the loop sees it on a later frame of its wait. A press during a running probe
    // is cleared when that probe ends.
    retryRequested_ = true;
}

// Only 1 allows the overlay. Switching it off hides the overlay at once, while switching it on
// shows nothing until a probe has ended offline. The probing itself goes on either way.
void InternetConnectivity::UpateConnectivityCheckStatus(int value) {
    canCheckConnectivity = value == 1;
    if (!canCheckConnectivity) ShowOverlay(false);
    if (canCheckConnectivity && !isRoutineRunning) StartRoutine(CheckInternetConnectivity());
}

engine::Routine InternetConnectivity::CheckInternetConnectivity() {
    while (true) {
        bool available = false;
        isRoutineRunning = true;
        engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
        bool reachable = engine::App::InternetReachability() != engine::NetworkReachability::NotReachable &&
                         !(sdk && sdk->offlineSimulated());
        std::string url = sdk ? sdk->settings().String("connectivityProbeUrl") : "";
        engine::web::WebRequests* web = engine::web::WebRequests::Instance();
        if (reachable && url.empty()) {
            // With an address set but no web service, neither branch runs and the result stays
            // offline.
            available = true;  // no probe configured: online
        } else if (reachable && web) {
            // Shared between the routine and the callback, so the number stays valid for whichever
            // of them lives longer.
            auto answer = std::make_shared<int>(0);  // 0 waiting, 1 ok, 2 failed
            web->Get(
                url, 60, [answer](const engine::web::Response& r) { *answer = r.ok ? 1 : 2; }, this);
            while (*answer == 0) co_await engine::NextFrame{};
            available = *answer == 1;
        }
        // Sent after every failed probe, not just when the state changes, unlike the log line
        // below.
        if (!available && FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent("NoInternet");
        if (InterNetAvailable != available)
            engine::Log::Info(available ? "Connectivity: online" : "Connectivity: offline");
        InterNetAvailable = available;
        ShowOverlay(canCheckConnectivity && !available);
        retryRequested_ = false;
        // The 5 s count from the end of the probe, so a probe that takes 2 s puts 7 s between two
        // starts.
        const double next = engine::Time::realtimeSinceStartup() + 5;
        while (!retryRequested_ && engine::Time::realtimeSinceStartup() < next) co_await engine::NextFrame{};
    }
}

MOTEL_REGISTER_COMPONENT(InternetConnectivity);
