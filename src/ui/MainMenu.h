#pragma once
// The menu scene's screen: it runs the menu start-up when the scene begins and answers Play and
// the garage button, the video cash offer, the first-run quality panel, the sign-in and guest
// arrangement, the links and the vibration buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "vehicles/GarageMenu.h"

class MainMenu : public engine::Component, public GarageMenu {
public:
    static MainMenu* instance;

    engine::Handle<engine::GameObject> playButton;
    engine::Handle<engine::GameObject> mainMenuPanel;
    engine::Handle<engine::GameObject> vehicleSelectionPanel;
    std::string uiButtonSound;
    // The counters, and the response box (the text's parent is the box).
    engine::Handle<engine::ui::Text> CashText, biltzText;
    engine::Handle<engine::ui::Text> rvResponseText;
    // The header's player name, and the instruction line (shown `displayTime` seconds).
    engine::Handle<engine::ui::Text> userNameText, instructionText;
    engine::Handle<engine::ui::Image> userAvatarImage;
    float displayTime = 3;
    // The video cash button and its "+ amount" label.
    engine::Handle<engine::GameObject> rvBtn;
    engine::Handle<engine::ui::Text> rvRewardText;
    // The first-run quality panel: its recommendation line and one toggle per level (Low, Medium,
    // High) in one toggle group.
    engine::Handle<engine::GameObject> qualityPanel;
    engine::Handle<engine::ui::Text> qltyInsText;
    std::vector<engine::Handle<engine::ui::Toggle>> qltyToggles;
    // Sign-in and guest: the sign-in button, the Play label, the two slots the buttons move to,
    // the account-change notice and the sign-in-cancelled panel with its enter button (child 0
    // its label), usable `waitForEnableEnterAuthPanelBtn` seconds after the panel opens.
    engine::Handle<engine::GameObject> signInBtn;
    engine::Handle<engine::ui::Text> playBtnText;
    engine::Handle<engine::ui::RectTransform> posNearDiscordBtn, posNearPlayBtn;
    engine::Handle<engine::GameObject> accountChangePanel, authCancelPanel, AuthCancelPanelEnterBtn;
    int waitForEnableEnterAuthPanelBtn = 5;
    bool isAuthCancelPanelEnable = false;
    // The maker's other game's store page.
    std::string vantorGameUrl;
    // The level bar: the filled share of the current level, and "LEVEL n".
    engine::Handle<engine::ui::Image> xpBar;
    engine::Handle<engine::ui::Text> levelText;
    MOTEL_FIELDS(MainMenu, FIELD(playButton), FIELD(mainMenuPanel), FIELD(vehicleSelectionPanel), FIELD(uiButtonSound),
                 FIELD(CashText), FIELD(biltzText), FIELD(rvResponseText), FIELD(userNameText), FIELD(instructionText),
                 FIELD(userAvatarImage), FIELD(displayTime), FIELD(rvBtn), FIELD(rvRewardText), FIELD(qualityPanel),
                 FIELD(qltyInsText), FIELD(qltyToggles), FIELD(signInBtn), FIELD(playBtnText), FIELD(posNearDiscordBtn),
                 FIELD(posNearPlayBtn), FIELD(accountChangePanel), FIELD(authCancelPanel),
                 FIELD(AuthCancelPanelEnterBtn), FIELD(waitForEnableEnterAuthPanelBtn), FIELD(isAuthCancelPanelEnable),
                 FIELD(vantorGameUrl), FIELD(xpBar), FIELD(levelText))

    bool CanShowAuthCancelPanel = false;
    int64_t levelTextCallback = 0;
    float waitTimerForEnterBtn = 5;

    // The start-up's last step: fills the menu and hides the loading screen.
    void InitializeMenu();
    // Play: the loading screen, then the motel with the selected truck, or the garage for a
    // player who has none yet.
    void OnPressPlay();
    // Opens the garage's vehicle selection on the selected truck (or the first).
    void OnClickGarageButton();
    void EnableMainMenuPanel();
    void DisableVehicleSelectionPanel();
    // Cash and blitz, each with " $".
    void UpdateCashAndBiltz();
    void UpdateLevelAndXPBar();
    // `msg` localized in the response box for 2 s.
    void DisplayResponseText(const std::string& msg);
    void DisableRvResponseText();
    // An unlocalized line; each call restarts the one hide timer.
    void ShowInstruction(const std::string& line);
    void HideInstruction();
    void UpdateAndSetUserName(const std::string& name);
    void SetPlayerAvatar(const std::string& picture);

    // ---- video cash (MainMenuVideoCash.cpp) ----
    // A rewarded video for the store's video cash amount; the cash is written at once.
    void OnPressRV();
    void OnAdSuccess(const std::string& msg);
    void OnAdFailed(const std::string& msg);
    void UpdateRVCashAmount(int amount);

    // ---- first-run quality panel (MainMenuQualityPanel.cpp) ----
    void DisplayInitialQualityPanel();
    // The toggle that is on is the choice; with none on the current quality stays.
    void OnCloseQltyPnael();
    // The player has not seen the panel yet.
    bool QualityPanelPending() const;

    // ---- sign-in and guest (MainMenuSignIn.cpp) ----
    void EnableServicesSignInBtn();
    void SwapPositionOfSignInAndRVBtn(bool signedIn);
    static void CopyRectTransform(const engine::ui::RectTransform& from, engine::ui::RectTransform& to);
    void SignInBtnClicked();
    void DeleteServicesDataBtnClicked();
    void ShowAccountChangePanel(bool show);
    void HideAccountChangePanel();
    // Opens the sign-in-cancelled panel with the enter button's countdown running.
    void ShowAuthCancelResponsePanel(bool show);
    void CloseAuthCancelBtnClick();
    void GetAuthAgainBtnClick();
    // The sign-in-cancelled panel's enter button: play as a guest, and never be asked again.
    void OnStartGame();
    void Update() override;

    // ---- links and vibration (MainMenuLinks.cpp) ----
    void OnDiscordLinkPressed(const std::string& url);
    void VantorGameLink();
    void LightVibration();
    void MediumVibration();
    void HardVibration();

    // The garage's calls.
    void OpenGaragePanel() override { OnClickGarageButton(); }
    void ShowMainPanel() override;
    void RefreshCounters() override { UpdateCashAndBiltz(); }
    void ShowResponse(const std::string& message) override { DisplayResponseText(message); }
    void ShowVehicleSelection(bool shown) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
