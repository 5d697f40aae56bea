#include "platform/sdk/PushService.h"

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/sdk/SdkServices.h"

namespace engine::sdk {

namespace {
const char* const kAnswerKey = "PushPermission";
}

void PushService::Initialize(const std::string& appId) {
    appId_ = appId.empty() ? "test-push-app" : appId;
    Log::Info("Push service (test) initialised");
}

bool PushService::CanRequestPermission() const {
    return services_.settings().String("push", "ask") == "ask" && !Prefs::HasKey(kAnswerKey);
}

bool PushService::HasPermission() const {
    std::string mode = services_.settings().String("push", "ask");
    if (mode != "ask") return mode == "allowed";
    return Prefs::GetString(kAnswerKey) == "granted";
}

void PushService::RequestPermission(std::function<void(bool granted)> done) {
    if (!CanRequestPermission()) {
        bool granted = HasPermission();
        services_.Post(0, [done, granted] {
            if (done) done(granted);
        });
        return;
    }
    waiting_ = std::move(done);
    if (dialog_.IsOpen()) return;
    if (!dialog_.Open("templates/PushDialog.json")) {
        auto answer = std::move(waiting_);
        services_.Post(0, [answer] {
            if (answer) answer(false);
        });
        return;
    }
    dialog_.OnClick("Panel/Box/AllowButton", [this] { Answer(true); });
    dialog_.OnClick("Panel/Box/DenyButton", [this] { Answer(false); });
}

void PushService::Answer(bool granted) {
    Prefs::SetString(kAnswerKey, granted ? "granted" : "denied");
    dialog_.Close();
    auto answer = std::move(waiting_);
    waiting_ = nullptr;
    services_.Post(0, [answer, granted] {
        if (answer) answer(granted);
    });
}

void PushService::SimulateClick() {
    if (!initialized() || !onClick_) return;
    ClickHandler handler = onClick_;
    services_.Post(0, [handler] {
        handler(R"({"notificationId":"test-1","title":"Your motel misses you","body":"Deliveries are waiting."})",
                R"({"actionId":"","url":""})");
    });
}

void PushService::Tick() {
    if (input::Input::GetKeyDown(input::KeyCode::F8)) SimulateClick();
}

}  // namespace engine::sdk
