#pragma once
// The menu scene's profile creation panel: a player name, a company name, an avatar, a company
// logo and a starting city. The menu start-up opens it for a player without a profile and fills
// the choices from the player record on every start; creating writes the record at once and
// opens the garage.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

class PlayerProfileManager : public engine::Component {
public:
    static PlayerProfileManager* instance;

    engine::Handle<engine::GameObject> createProfilePanel;
    engine::Handle<engine::ui::InputField> userNameInput, companyNameInput;
    engine::Handle<engine::ui::Image> createdProfileAvatar, createdCompanyAvatar;
    // One highlight per city, by city value (slot 0, no city, stays empty).
    std::vector<engine::Handle<engine::GameObject>> availableCities;
    std::string defaultUserName, defaultCompanyName;
    // The pictures, the picker grids, their cell template (child 0 shows the picture) and the
    // cell frames (not chosen, chosen).
    std::vector<std::string> avatarOptions, companyAvatars;
    engine::Handle<engine::GameObject> avatarPanelContainer, companyLogoPanelContainer;
    std::string avatarButton;
    std::string avatarUnselectedImage, avatarSelectedImage;
    MOTEL_FIELDS(PlayerProfileManager, FIELD(createProfilePanel), FIELD(userNameInput), FIELD(companyNameInput),
                 FIELD(createdProfileAvatar), FIELD(createdCompanyAvatar), FIELD(availableCities),
                 FIELD(defaultUserName), FIELD(defaultCompanyName), FIELD(avatarOptions), FIELD(companyAvatars),
                 FIELD(avatarPanelContainer), FIELD(companyLogoPanelContainer), FIELD(avatarButton),
                 FIELD(avatarUnselectedImage), FIELD(avatarSelectedImage))

    int currentSelectedCityIndex = 1;  // Frankfurt
    int prevSelectedCityIndex = -1;
    int currentSelectedAvatarIndex = 0;
    int currentSelectedCompanyLogoIndex = 0;
    std::vector<engine::Handle<engine::GameObject>> avatarCells, logoCells;

    void EnablePlayerProfileCreatedPanel(bool enable);
    // Fills the choices from the player record; a saved index outside the pictures is 0.
    void InitializedPlayerProfile();
    // Moves the city highlight; an index outside the highlights only switches the old one off.
    void OnSelectCity(int cityIndex);
    void OnSelectAvatar(int index);
    void OnSelectCompanyLogo(int index);
    // Refuses an empty name or company ("All fields are required."); otherwise writes the profile,
    // shows Play and opens the garage.
    void OnCreatePlayerProfile();
    // Only a city of the game is taken; anything else is Frankfurt.
    static int ValidCity(int cityIndex);

    void Start() override;
    void OnDestroy() override;

private:
    void BuildPicker(const engine::Handle<engine::GameObject>& container, const std::vector<std::string>& pictures,
                     const std::string& name, std::vector<engine::Handle<engine::GameObject>>& cells, bool logos);
    void Frame(std::vector<engine::Handle<engine::GameObject>>& cells, int chosen);
};
