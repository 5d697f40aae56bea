#pragma once
// The menu scene's screen: it runs the menu start-up when the scene begins and answers Play and
// the garage button.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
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
    MOTEL_FIELDS(MainMenu, FIELD(playButton), FIELD(mainMenuPanel), FIELD(vehicleSelectionPanel), FIELD(uiButtonSound),
                 FIELD(CashText), FIELD(biltzText), FIELD(rvResponseText), FIELD(userNameText), FIELD(instructionText),
                 FIELD(userAvatarImage), FIELD(displayTime))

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
    // `msg` localized in the response box for 2 s.
    void DisplayResponseText(const std::string& msg);
    void DisableRvResponseText();
    // An unlocalized line; each call restarts the one hide timer.
    void ShowInstruction(const std::string& line);
    void HideInstruction();
    void UpdateAndSetUserName(const std::string& name);
    void SetPlayerAvatar(const std::string& picture);

    // The garage's calls.
    void OpenGaragePanel() override { OnClickGarageButton(); }
    void ShowMainPanel() override;
    void RefreshCounters() override { UpdateCashAndBiltz(); }
    void ShowResponse(const std::string& message) override { DisplayResponseText(message); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
