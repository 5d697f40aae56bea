/*
 * Scripts notification permission and test notifications. A request is answered from the setting
 * or the stored preference, or by a dialog whose buttons lead to Answer; notices need permission,
 * a prior Initialize and a click handler. Tick must run regularly, as it polls F8 and closes an
 * expired card.
 */
#include "platform/sdk/PushService.h"

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/sdk/SdkServices.h"

namespace engine::sdk {

namespace {
const char* const kAnswerKey = "PushPermission";
// Both texts are pasted unescaped into the JSON in SimulateClick, so they must not contain quotes
// or backslashes.
const char* const kTitle = "Your motel misses you";
const char* const kBody = "Deliveries are waiting.";
constexpr double kNoticeSeconds = 5;
}  // namespace

void PushService::Initialize(const std::string& appId) {
    // The id doubles as the initialised flag, so it must never be left empty.
    appId_ = appId.empty() ? "test-push-app" : appId;
    Log::Info("Push service (test) initialised");
}

bool PushService::CanRequestPermission() const {
    return services_.settings().String("push", "ask") == "ask" && !Prefs::HasKey(kAnswerKey);
}

bool PushService::HasPermission() const {
    std::string mode = services_.settings().String("push", "ask");
    // Any setting other than "ask" and "allowed" counts as denied.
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
        // Nothing is stored when the dialog cannot open, so the game may ask again later.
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
    // Stored before the callback is queued, so HasPermission already agrees when the game hears
    // the answer.
    Prefs::SetString(kAnswerKey, granted ? "granted" : "denied");
    dialog_.Close();
    auto answer = std::move(waiting_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    waiting_ = nullptr;
    services_.Post(0, [answer, granted] {
        if (answer) answer(granted);
    });
}

void PushService::SimulateNotification() {
    if (!initialized() || !onClick_) return;
    if (!HasPermission()) {
        Log::Info("Test notification not shown: notifications are not allowed");
        return;
    }
    // As a phone shows one over the app: a card at the top for a few seconds; a tap opens it.
    if (!notice_.Open("templates/PushNotice.json")) return;
    notice_.SetText("Card/Title", kTitle);
    notice_.SetText("Card/Body", kBody);
    notice_.OnClick("Card", [this] {
        notice_.Close();
        SimulateClick();
    });
    noticeShownAt_ = services_.Now();
}

void PushService::SimulateClick() {
    if (!initialized() || !onClick_) return;
    ClickHandler handler = onClick_;
    services_.Post(0, [handler] {
        handler(std::string(R"({"notificationId":"test-1","title":")") + kTitle + R"(","body":")" + kBody + R"("})",
                R"({"actionId":"","url":""})");
    });
}

void PushService::Tick() {
    if (input::Input::GetKeyDown(input::KeyCode::F8)) SimulateNotification();
    // A card shown at 12.0 closes on the first Tick at 17.0 or later.
    if (notice_.IsOpen() && services_.Now() - noticeShownAt_ >= kNoticeSeconds) notice_.Close();
}

}  // namespace engine::sdk
