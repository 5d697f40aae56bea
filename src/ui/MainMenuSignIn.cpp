/*
 * Switches the menu between its signed-in and guest layouts and runs the countdown on the
 * cancelled panel. EnableServicesSignInBtn reads the sign-in state and hands it to
 * SwapPositionOfSignInAndRVBtn, which moves the buttons and sets the play label.
 * ShowAuthCancelResponsePanel starts the wait, Update counts it down, and the button handlers
 * after it close the panel. They share isAuthCancelPanelEnable, which means that the wait is
 * running rather than that the panel is visible: Update clears it while the panel stays open.
 */
#include "core/GameManager.h"
#include "core/SoundController.h"
#include "core/save/PlayServicesManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "services/ServicesHost.h"
#include "ui/MainMenu.h"

// The sign-in and guest arrangement: a player who is not signed in plays as a guest, with the
// sign-in button where the video cash button would be. A sign-in that does not go through opens
// the sign-in-cancelled panel (until the player has once entered as a guest from it), whose enter
// button waits a few seconds.

using engine::Log;

namespace {

void Fire(const std::string& event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}

// The enter button's second text, the seconds left.
engine::ui::Text* Countdown(const engine::Handle<engine::GameObject>& enter) {
    engine::Transform* child = enter ? enter->transform().GetChild(1) : nullptr;
    return child ? child->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

// A negative value clears the text. The test is on the float because the cast truncates and would
// turn -0.5 into 0. So 4.9 gives "(4s)", 0.3 gives "(0s)" and -0.1 gives an empty text.
void ShowSeconds(const engine::Handle<engine::GameObject>& enter, float seconds) {
    if (engine::ui::Text* text = Countdown(enter))
        text->text = seconds >= 0 ? "(" + std::to_string(static_cast<int>(seconds)) + "s)" : "";
}

// Without a PlayServicesManager the answer is false, so the menu takes the guest layout.
bool SignedIn() { return PlayServicesManager::instance && PlayServicesManager::instance->IsServicesAuthenticated(); }

}  // namespace

void MainMenu::EnableServicesSignInBtn() {
    if (!SignedIn()) {
        Show(signInBtn, true);
        // OnStartGame writes 1 here; while the value is 0 or absent the panel may be offered. This
        // method raises the flag but does not lower it.
        if (engine::Prefs::GetInt("IsAuthCancelShow", 0) == 0) CanShowAuthCancelPanel = true;
    } else {
        Show(signInBtn, false);
    }
    SwapPositionOfSignInAndRVBtn(SignedIn());
}

void MainMenu::SwapPositionOfSignInAndRVBtn(bool signedIn) {
    auto place = [](const engine::Handle<engine::GameObject>& button,
                    const engine::Handle<engine::ui::RectTransform>& slot) {
        engine::ui::RectTransform* to = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (to && slot) CopyRectTransform(*slot, *to);
    };
    if (signedIn) {
        // The sign-in button is not moved in this case, since EnableServicesSignInBtn has just
        // hidden it.
        place(rvBtn, posNearPlayBtn);
    } else {
        // Both buttons use the slot near the play button, so the video button has to leave it for
        // the sign-in button.
        place(rvBtn, posNearDiscordBtn);
        place(signInBtn, posNearPlayBtn);
    }
    if (engine::ui::Text* label = playBtnText.Get())
        ServicesHost::Get().ShowLocalizedText(*label, signedIn ? "PLAY" : "PLAY AS GUEST");
}

// No size is among the copied values, so a slot sets where a button stands, not its width and
// height.
void MainMenu::CopyRectTransform(const engine::ui::RectTransform& from, engine::ui::RectTransform& to) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.anchoredPosition = from.anchoredPosition;
    to.pivot = from.pivot;
    to.transform().localScale = from.transform().localScale;
    to.transform().localRotation = from.transform().localRotation;
    Log::Info(to.gameObject().name + " placed at " + from.gameObject().name);
}

void MainMenu::SignInBtnClicked() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    if (PlayServicesManager::instance) PlayServicesManager::instance->PlayServicesSignBtnClicked();
}

void MainMenu::DeleteServicesDataBtnClicked() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    if (PlayServicesManager::instance) PlayServicesManager::instance->DeleteAllData();
}

void MainMenu::ShowAccountChangePanel(bool show) { Show(accountChangePanel, show); }

void MainMenu::HideAccountChangePanel() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    Show(accountChangePanel, false);
}

void MainMenu::ShowAuthCancelResponsePanel(bool show) {
    Show(authCancelPanel, show);
    isAuthCancelPanelEnable = show;
    // The wait restarts in full at each call, whatever an earlier showing left in the timer.
    waitTimerForEnterBtn = static_cast<float>(waitForEnableEnterAuthPanelBtn);
    if (engine::GameObject* enter = AuthCancelPanelEnterBtn.Get())
        if (auto* button = enter->GetComponent<engine::ui::Button>()) button->interactable = !show;
    ShowSeconds(AuthCancelPanelEnterBtn, show ? waitTimerForEnterBtn : -1);
}

void MainMenu::Update() {
    if (!isAuthCancelPanelEnable) return;
    waitTimerForEnterBtn -= engine::Time::deltaTime();
    ShowSeconds(AuthCancelPanelEnterBtn, waitTimerForEnterBtn);
    // The last second still shows "(0s)"; the button opens only once the timer is below zero.
    if (waitTimerForEnterBtn >= 0) return;
    engine::GameObject* enter = AuthCancelPanelEnterBtn.Get();
    if (auto* button = enter ? enter->GetComponent<engine::ui::Button>() : nullptr) button->interactable = true;
    // Ends the countdown, so later frames return at the top; the panel itself stays up for the
    // player's choice.
    isAuthCancelPanelEnable = false;
    waitTimerForEnterBtn = static_cast<float>(waitForEnableEnterAuthPanelBtn);
}

void MainMenu::CloseAuthCancelBtnClick() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    Show(authCancelPanel, false);
    Fire("AuthCnclCls");
    isAuthCancelPanelEnable = false;
    waitTimerForEnterBtn = static_cast<float>(waitForEnableEnterAuthPanelBtn);
}

void MainMenu::GetAuthAgainBtnClick() {
    Show(authCancelPanel, false);
    Fire("AuthCnclYes");
    isAuthCancelPanelEnable = false;
    // The click sound comes from this call, which is why none is played above.
    SignInBtnClicked();
}

void MainMenu::OnStartGame() {
    engine::Prefs::SetInt("IsAuthCancelShow", 1);
    CanShowAuthCancelPanel = false;
    Fire("AuthCnclDsply");
    Show(authCancelPanel, false);
    OnPressPlay();
}
