// UIController's other panels: the ask-for-internet panel, the timed pop-up notice, the refund
// notice and the two rewarded-video offers (the hooks without effect are in the header).
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "services/InternetConnectivity.h"
#include "services/ads/AdsMediationManager.h"
#include "ui/UIController.h"

namespace {

// Runs the HUD's side notices and its rewarded-video offers. A watch button goes through one
// shared path: click sound, connectivity check, then the ad request, whose outcome returns through
// a pair of member functions to the callbacks stored by EnableMoneyBoxPanel. Both offers call that
// same stored pair and differ only in the event names they report. The pop-up notice is guarded by
// a flag that its own routine clears, and the refund notice keeps a running sum from opening to
// closing. Events are dropped when there is no GameManager.
void Event(const std::string& name) {
    if (GameManager::instance) GameManager::instance->CallFireBase(name);
}

constexpr UIController::VideoOffer kHoverboardOffer{"Clickhoverbox_no_net", "watchhoverboardad", "hoverboardadacquired",
                                                    "hoverboardnoad"};
constexpr UIController::VideoOffer kMoneyBoxOffer{"ClickMoneybox_no_net", "ClickMoneybox", "moneyboxcashcollected",
                                                  "failmoneyboxnoAd"};

// Takes a handle, not a plain pointer, because the HUD can go during the wait; it is resolved
// again before a member is touched.
engine::Routine HidePopupAfter(engine::Handle<UIController> hud, float seconds) {
    co_await engine::WaitSeconds{seconds};
    UIController* h = hud.Get();
    if (!h) co_return;
    if (engine::GameObject* panel = h->notificationPopupPanel.Get()) panel->SetActive(false);
    // Cleared even when the panel itself is gone, or each later notice would be refused.
    h->notificationRoutineRunning = false;
}

}  // namespace

// ---------------- the ask-for-internet panel ----------------

void UIController::OpenNoNetPanel() { Show(turnInternetOnPanel, true); }

void UIController::CloseNoNetPanel() {
    PlayClickSound();
    Show(turnInternetOnPanel, false);
}

// ---------------- pop-up notice ----------------

void UIController::EnablePopupNotification(const std::string& message, float seconds) {
    // A notice asked for while another is up is dropped, not queued: with a 3-second notice
    // showing, a call after 1 second changes neither its text nor its end.
    if (notificationRoutineRunning) return;
    notificationRoutineRunning = true;
    Show(notificationPopupPanel, true);
    if (engine::ui::Text* text = notificationText.Get()) text->SetText(message);
    StartRoutine(HidePopupAfter(this, seconds));
}

// ---------------- refund notice ----------------

void UIController::EnableExistingUserUpdatePanel(int refund) {
    // Credited here, once: closing the notice only shows it on the counter.
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(refund);
    // Refunds add up until the notice is closed: 200 and then 300 leave 500 for the counter, while
    // the text names only the latest, 300.
    updatePrice += refund;
    if (engine::ui::Text* text = existinUserUpdateRewardText.Get())
        text->SetText("$" + std::to_string(refund) + " REFUNDED");
    Event("ExsRwdPnlDsply");
}

void UIController::CloseExistingUpdatePanel() {
    PlayClickSound();
    if (updatePrice != 0) UpdateCurrency(updatePrice);
    // Reset so that a second close does not add the same money to the counter again.
    updatePrice = 0;
    Event("ExsRwdPnlClsd");
}

// ---------------- the two video offers ----------------

void UIController::EnableMoneyBoxPanel(int, int, std::function<void()> success, std::function<void()> failure) {
    // Replaces both callbacks at once. Either may be empty, as OfferGranted and OfferFailed test
    // before calling.
    successRvMonetization = std::move(success);
    failRVMonetization = std::move(failure);
}

void UIController::ShowRewardedVideo(void (UIController::*success)(const std::string&),
                                     void (UIController::*failure)(const std::string&)) {
    // With no ad manager the failure method runs before this call returns, so a press still gets
    // an answer.
    if (!AdsMediationManager::instance) return (this->*failure)("");
    // The ad can end after the HUD has gone. Both callbacks hold this handle and do nothing once
    // it no longer resolves.
    engine::Handle<UIController> self = this;
    AdsMediationManager::instance->ShowRewardedVideo(
        [self, success](const std::string& msg) {
            if (auto* h = self.Get()) (h->*success)(msg);
        },
        [self, failure](const std::string& msg) {
            if (auto* h = self.Get()) (h->*failure)(msg);
        });
}

void UIController::WatchOfferVideo(const VideoOffer& offer, void (UIController::*success)(const std::string&),
                                   void (UIController::*failure)(const std::string&)) {
    PlayClickSound();
    if (!InternetConnectivity::Online()) {
        Event(offer.noNetEvent);
        // Offline, no ad is requested and neither outcome method runs, so the offer is not counted
        // as failed and can be pressed again.
        OpenNoNetPanel();
        return;
    }
    Event(offer.watchEvent);
    ShowRewardedVideo(success, failure);
}

void UIController::OfferGranted(const VideoOffer& offer) {
    Event(offer.grantedEvent);
    if (successRvMonetization) successRvMonetization();
}

void UIController::OfferFailed(const VideoOffer& offer, const std::string& message) {
    Event(offer.failedEvent);
    if (failRVMonetization) failRVMonetization();
    DisplayInstructions(message);
}

void UIController::OnPressWatchRVMonetization() {
    WatchOfferVideo(kHoverboardOffer, &UIController::OnSuccessMonetizationRV, &UIController::OnFailMonetizationRV);
}

void UIController::OnSuccessMonetizationRV(const std::string&) { OfferGranted(kHoverboardOffer); }

void UIController::OnFailMonetizationRV(const std::string& message) { OfferFailed(kHoverboardOffer, message); }

void UIController::OnPressWatchRVMoneyBox() {
    WatchOfferVideo(kMoneyBoxOffer, &UIController::OnSuccessRVMoneyBox, &UIController::OnFailRVMoneyBox);
}

void UIController::OnSuccessRVMoneyBox(const std::string&) { OfferGranted(kMoneyBoxOffer); }

void UIController::OnFailRVMoneyBox(const std::string& message) { OfferFailed(kMoneyBoxOffer, message); }
