#pragma once
// The connectivity watchdog: probes the network every 5 s of real time for the whole process,
// keeps the online flag, logs "NoInternet" when offline and, when the remote configuration
// allows it, covers the screen with the offline overlay. The probe asks the small endpoint
// in the services setting "connectivityProbeUrl"; with none set the probe is off and the game
// counts as online. F10 simulates offline. The overlay's RETRY probes again at once.
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"

class InternetConnectivity : public engine::Component {
public:
    static InternetConnectivity* instance;

    // The overlay may show (remote "connectivity" 1).
    bool canCheckConnectivity = false;
    bool isRoutineRunning = false;
    // The last probe succeeded; false until the first probe ends.
    bool InterNetAvailable = false;
    // The offline overlay, made from templates/NoInternetOverlay.json.
    engine::Handle<engine::GameObject> overlay;

    bool isInterNetAvailable() const { return InterNetAvailable; }
    // The registered watchdog's flag; online when none is registered.
    static bool Online() { return !instance || instance->InterNetAvailable; }
    void UpateConnectivityCheckStatus(int value);
    // The overlay's RETRY: the next probe starts now instead of at the end of the 5 s.
    void RetryConnection();
    engine::Routine CheckInternetConnectivity();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowOverlay(bool shown);
    bool retryRequested_ = false;
};
