#pragma once
// The push SDK's stand-in. The setting "push" scripts the permission: "ask" shows a dialog
// "Allow notifications?" once and remembers the answer in the data dir (preference
// "PushPermission"); "allowed" and "denied" answer without asking. F8 shows a test
// notification (with permission) as a card at the top for 5 s; a tap on it opens it.
#include <functional>
#include <string>

#include "platform/sdk/Overlay.h"

namespace engine::sdk {

class SdkServices;

class PushService {
public:
    using ClickHandler = std::function<void(const std::string& notificationJson, const std::string& resultJson)>;

    explicit PushService(SdkServices& services) : services_(services) {}

    void Initialize(const std::string& appId);
    bool initialized() const { return !appId_.empty(); }
    // Permission has not been answered yet.
    bool CanRequestPermission() const;
    bool HasPermission() const;
    // Shows the dialog; `done` gets the answer a frame or more later.
    void RequestPermission(std::function<void(bool granted)> done);
    bool DialogShowing() const { return dialog_.IsOpen(); }
    void SetClickHandler(ClickHandler handler) { onClick_ = std::move(handler); }
    // A test notification arriving (F8 at the window): shown while permitted, opened by a tap.
    void SimulateNotification();
    bool NotificationShowing() const { return notice_.IsOpen(); }
    // A notification tapped by the user.
    void SimulateClick();

    void Tick();

private:
    void Answer(bool granted);
    SdkServices& services_;
    std::string appId_;
    Overlay dialog_;
    Overlay notice_;
    double noticeShownAt_ = 0;
    std::function<void(bool)> waiting_;
    ClickHandler onClick_;
};

}  // namespace engine::sdk
