#pragma once
// The menu scene's profile panels. The creation panel takes a player name, a company name, an
// avatar, a company logo and a starting city; the menu start-up opens it for a player without a
// profile and fills the choices from the player record on every start; creating writes the
// record at once and opens the garage. The edit panel changes the names, the avatar and the logo
// of a made profile, with the same check on the names, and writes them at once.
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
    // The edit panel: its name fields, its avatar and logo, and the two pickers it opens (each a
    // panel with a grid of the same cells).
    engine::Handle<engine::GameObject> playerProfilePanel;
    engine::Handle<engine::ui::InputField> userName, companyName;
    engine::Handle<engine::ui::Image> profileAvatarImage, companyLogoImage;
    engine::Handle<engine::GameObject> avatarPanel, avatarPickerContainer;
    engine::Handle<engine::GameObject> companyLogoPanel, logoPickerContainer;
    MOTEL_FIELDS(PlayerProfileManager, FIELD(createProfilePanel), FIELD(userNameInput), FIELD(companyNameInput),
                 FIELD(createdProfileAvatar), FIELD(createdCompanyAvatar), FIELD(availableCities),
                 FIELD(defaultUserName), FIELD(defaultCompanyName), FIELD(avatarOptions), FIELD(companyAvatars),
                 FIELD(avatarPanelContainer), FIELD(companyLogoPanelContainer), FIELD(avatarButton),
                 FIELD(avatarUnselectedImage), FIELD(avatarSelectedImage), FIELD(playerProfilePanel), FIELD(userName),
                 FIELD(companyName), FIELD(profileAvatarImage), FIELD(companyLogoImage), FIELD(avatarPanel),
                 FIELD(avatarPickerContainer), FIELD(companyLogoPanel), FIELD(logoPickerContainer))

    int currentSelectedCityIndex = 1;  // Frankfurt
    int prevSelectedCityIndex = -1;
    int currentSelectedAvatarIndex = 0;
    int currentSelectedCompanyLogoIndex = 0;
    std::vector<engine::Handle<engine::GameObject>> avatarCells, logoCells;
    std::vector<engine::Handle<engine::GameObject>> avatarPickerCells, logoPickerCells;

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

    // The edit panel opens on the record as it is saved.
    void EnablePlayerProfilePanel();
    // Refuses an empty name or company as creating does; otherwise writes the names, the avatar
    // and the logo, and the menu copies at once.
    void OnUpdatePlayerProfileData();
    // Cancel: nothing chosen on the panel is kept.
    void DisablePlayerProfilePanel();
    void EnableAvatarPanel();
    // The avatar chosen in the picker goes to the edit panel, and the picker closes.
    void SetPlayerAvater();
    void DisableAvatarPanel();
    void EnableCompanyLogoPanel();
    void SetCompanyLogo();
    void DisableCompanyLogoPanel();

    void Start() override;
    void OnDestroy() override;

private:
    void BuildPicker(const engine::Handle<engine::GameObject>& container, const std::vector<std::string>& pictures,
                     const std::string& name, std::vector<engine::Handle<engine::GameObject>>& cells, bool logos);
    void Frame(std::vector<engine::Handle<engine::GameObject>>& cells, int chosen);
    // A picker opens framing the chosen cell, or closes with no cell framed.
    void ShowPicker(const engine::Handle<engine::GameObject>& panel,
                    std::vector<engine::Handle<engine::GameObject>>& cells, bool show, int chosen);
    // The edit panel's fields, avatar and logo from the player record; the choices follow it.
    void ShowRecordOnEditPanel();
    static bool NamesGiven(const std::string& name, const std::string& company);
};
