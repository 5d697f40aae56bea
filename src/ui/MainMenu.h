#pragma once
// The menu scene's screen: it runs the menu start-up when the scene begins and answers Play and
// the garage button.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class MainMenu : public engine::Component {
public:
    static MainMenu* instance;

    engine::Handle<engine::GameObject> playButton;
    engine::Handle<engine::GameObject> mainMenuPanel;
    engine::Handle<engine::GameObject> vehicleSelectionPanel;
    std::string uiButtonSound;
    MOTEL_FIELDS(MainMenu, FIELD(playButton), FIELD(mainMenuPanel), FIELD(vehicleSelectionPanel), FIELD(uiButtonSound))

    // The start-up's last step: fills the menu and hides the loading screen.
    void InitializeMenu();
    // Play: the loading screen, then the motel.
    void OnPressPlay();
    // Opens the garage's vehicle selection.
    void OnClickGarageButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
