/*
 * Lets the player create a profile and later edit it, with names, an avatar, a company logo and,
 * at creation, a city. Selections live in the currentSelected indices, which both panels share,
 * and reach PlayerDataManager only when OnCreatePlayerProfile or OnUpdatePlayerProfileData runs.
 * ShowRecordOnEditPanel goes the other way, from the stored record to the indices and widgets, and
 * so also throws away unsaved choices. Start has to build the picker cells before Frame can mark
 * any of them.
 */
#include "ui/PlayerProfileManager.h"

#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/ui/Button.h"
#include "ui/MainMenu.h"
#include "vehicles/city/Cities.h"
#include "vehicles/city/RegionManager.h"

PlayerProfileManager* PlayerProfileManager::instance = nullptr;

namespace {

// Falls back to 0 for an index outside the list: with 5 pictures, 4 stays 4, while 5 and -1 become
// 0. For an empty list it also gives 0, which is no valid element, so callers that index must test
// for empty first.
int Bounded(int index, size_t count) { return index >= 0 && index < static_cast<int>(count) ? index : 0; }

void Picture(const engine::Handle<engine::ui::Image>& image, const std::vector<std::string>& pictures, int index) {
    if (engine::ui::Image* target = image.Get(); target && !pictures.empty())
        target->sprite = pictures[Bounded(index, pictures.size())];
}

void Fire(const std::string& event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}

}  // namespace

void PlayerProfileManager::Start() {
    // Set here rather than in Awake, so other components find no instance until this one has
    // started.
    instance = this;
    BuildPicker(avatarPanelContainer, avatarOptions, "Avatar ", avatarCells, false);
    BuildPicker(companyLogoPanelContainer, companyAvatars, "Company Logo ", logoCells, true);
    // The first two pickers use the cell lists that are framed below; these two belong to the edit
    // panel's pop-ups and are framed by ShowPicker each time they open.
    BuildPicker(avatarPickerContainer, avatarOptions, "Avatar ", avatarPickerCells, false);
    BuildPicker(logoPickerContainer, companyAvatars, "Company Logo ", logoPickerCells, true);
    Frame(avatarCells, currentSelectedAvatarIndex);
    Frame(logoCells, currentSelectedCompanyLogoIndex);
}

void PlayerProfileManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

// Makes one cell per picture under the container and wires its click to the avatar or the logo
// handler. Cells are appended without clearing, so a second call for the same container would
// double them.
void PlayerProfileManager::BuildPicker(const engine::Handle<engine::GameObject>& container,
                                       const std::vector<std::string>& pictures, const std::string& name,
                                       std::vector<engine::Handle<engine::GameObject>>& cells, bool logos) {
    engine::GameObject* parent = container.Get();
    // Without a container or a cell template there is no picker, and cells stays empty, which
    // Frame accepts.
    if (!parent || avatarButton.empty()) return;
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
        engine::GameObject* cell = engine::Runtime::Current().Instantiate(avatarButton, &parent->transform());
        if (!cell) continue;
        cell->name = name + std::to_string(i);
        if (engine::Transform* child = cell->transform().GetChild(0))
            if (auto* image = child->gameObject().GetComponent<engine::ui::Image>()) image->sprite = pictures[i];
        if (auto* button = cell->GetComponent<engine::ui::Button>()) {
            // Clears whatever listeners the template brought along, so a click runs only the
            // handler added next.
            button->onClick.RemoveAllListeners();
            // The index and the flag are captured by value, because the loop variable has moved on
            // by the time of the click.
            button->onClick.AddListener([this, i, logos] { logos ? OnSelectCompanyLogo(i) : OnSelectAvatar(i); });
        }
        cells.push_back(cell);
    }
}

// Marks the cell whose position equals the chosen index, so cells must stay in picture order.
// Passing -1 matches none and clears every frame.
void PlayerProfileManager::Frame(std::vector<engine::Handle<engine::GameObject>>& cells, int chosen) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (auto* image = cells[i] ? cells[i]->GetComponent<engine::ui::Image>() : nullptr)
            image->sprite = i == chosen ? avatarSelectedImage : avatarUnselectedImage;
}

void PlayerProfileManager::EnablePlayerProfileCreatedPanel(bool enable) {
    engine::GameObject* panel = createProfilePanel.Get();
    if (!panel) return;
    panel->SetActive(enable);
    // Each call, whether it opens or closes the panel, puts back the default names and the first
    // pictures. The texts are set without notifying, so this does not count as typing.
    if (userNameInput) userNameInput->SetTextWithoutNotify(defaultUserName);
    if (companyNameInput) companyNameInput->SetTextWithoutNotify(defaultCompanyName);
    Picture(createdProfileAvatar, avatarOptions, 0);
    Picture(createdCompanyAvatar, companyAvatars, 0);
    const int city = currentSelectedCityIndex;
    if (city >= 0 && city < static_cast<int>(availableCities.size()) && availableCities[city])
        availableCities[city]->SetActive(enable);
    // Remembered so that the next OnSelectCity switches off the marker that was shown here.
    prevSelectedCityIndex = city;
}

void PlayerProfileManager::InitializedPlayerProfile() {
    // Comes first because it bounds the avatar index that is used unchecked a few lines down.
    ShowRecordOnEditPanel();
    const PlayerData* p = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    if (MainMenu* menu = MainMenu::instance; menu && p) {
        menu->UpdateAndSetUserName(p->playerName);
        if (!avatarOptions.empty()) menu->SetPlayerAvatar(avatarOptions[currentSelectedAvatarIndex]);
    }
    Frame(avatarCells, currentSelectedAvatarIndex);
    Frame(logoCells, currentSelectedCompanyLogoIndex);
    engine::Log::Info("Profile Loaded!");
}

// The old marker goes off before the new one comes on, so choosing the same city twice leaves it
// lit. An index outside the list is still stored; ValidCity deals with it when the profile is
// created.
void PlayerProfileManager::OnSelectCity(int cityIndex) {
    const int count = static_cast<int>(availableCities.size());
    if (prevSelectedCityIndex >= 0 && prevSelectedCityIndex < count && availableCities[prevSelectedCityIndex])
        availableCities[prevSelectedCityIndex]->SetActive(false);
    currentSelectedCityIndex = cityIndex;
    if (cityIndex >= 0 && cityIndex < count && availableCities[cityIndex]) availableCities[cityIndex]->SetActive(true);
    prevSelectedCityIndex = cityIndex;
}

void PlayerProfileManager::OnSelectAvatar(int index) {
    if (index < 0 || index >= static_cast<int>(avatarOptions.size())) return;
    currentSelectedAvatarIndex = index;
    Frame(avatarCells, index);
    // Both panels' cells are framed because they share one selected index.
    Frame(avatarPickerCells, index);
    // Only the creation panel's picture follows at once; the edit panel's picture changes when
    // SetPlayerAvater confirms the choice.
    Picture(createdProfileAvatar, avatarOptions, index);
}

void PlayerProfileManager::OnSelectCompanyLogo(int index) {
    if (index < 0 || index >= static_cast<int>(companyAvatars.size())) return;
    currentSelectedCompanyLogoIndex = index;
    Frame(logoCells, index);
    Frame(logoPickerCells, index);
    Picture(createdCompanyAvatar, companyAvatars, index);
    Fire("comLogo_selct_" + std::to_string(index));
}

// Accepts the values from Frankfurt to Tremola, both included, and replaces anything else with
// Frankfurt. A city numbered outside these two would be refused, so new ones must fall between
// them or the bounds must move.
int PlayerProfileManager::ValidCity(int cityIndex) {
    if (cityIndex >= static_cast<int>(Cities::Frankfurt) && cityIndex <= static_cast<int>(Cities::Tremola))
        return cityIndex;
    engine::Log::Warning("No city " + std::to_string(cityIndex) + "; starting in Frankfurt");
    return static_cast<int>(Cities::Frankfurt);
}

// Checks the names, writes all choices to the player data, saves, and then brings the menu up to
// date. If a name is empty or there is no player data it returns early, with the panel still open
// and nothing stored.
void PlayerProfileManager::OnCreatePlayerProfile() {
    const std::string name = userNameInput ? userNameInput->text() : "";
    const std::string company = companyNameInput ? companyNameInput->text() : "";
    if (!NamesGiven(name, company)) return;
    // The edit panel has its own input fields, so the new names are copied there too.
    if (userName) userName->SetTextWithoutNotify(name);
    if (companyName) companyName->SetTextWithoutNotify(company);
    PlayerDataManager* players = PlayerDataManager::instance;
    if (!players || !players->playerData) return;
    // Bounded before storing, since the stored index is later read back to pick the menu's avatar
    // without another check.
    players->UpdateAvatarIndex(Bounded(currentSelectedAvatarIndex, avatarOptions.size()));
    players->OnUpdateCompanyLogoIndex(Bounded(currentSelectedCompanyLogoIndex, companyAvatars.size()));
    const int city = ValidCity(currentSelectedCityIndex);
    players->UpdatePlayerCountryId(city);
    if (RegionManager::instance) RegionManager::instance->SetCurrentCity(city);
    players->UpdateCurrentSelectedCity(city);
    players->UpdatePlayerName(name);
    players->UpdateCompanyName(company);
    // Set before the save below, so that the created mark is written together with the names,
    // pictures and city.
    players->playerData->isProfileCreated = true;
    if (GameManager::instance) GameManager::instance->SaveMainMenuData();
    if (MainMenu* menu = MainMenu::instance) {
        menu->UpdateAndSetUserName(name);
        if (!avatarOptions.empty()) menu->SetPlayerAvatar(avatarOptions[players->playerData->avatarIndex]);
        if (engine::GameObject* play = menu->playButton.Get()) play->SetActive(true);
        menu->OnClickGarageButton();
    }
    if (engine::GameObject* panel = createProfilePanel.Get()) panel->SetActive(false);
    Fire("User_Profile_Created");
}

// Both names must be non-empty; otherwise the player gets a message and the caller stops. A name
// of only spaces passes, as nothing is trimmed.
bool PlayerProfileManager::NamesGiven(const std::string& name, const std::string& company) {
    if (!name.empty() && !company.empty()) return true;
    if (MainMenu::instance) MainMenu::instance->ShowInstruction("All fields are required.");
    return false;
}

// ---------------- the edit panel ----------------

void PlayerProfileManager::ShowRecordOnEditPanel() {
    // Loads the stored profile into the edit panel and the shared indices. With no player data,
    // the current selection and texts stay as they are.
    const PlayerData* p = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    if (!p) return;
    currentSelectedAvatarIndex = Bounded(p->avatarIndex, avatarOptions.size());
    currentSelectedCompanyLogoIndex = Bounded(p->companyLogoIndex, companyAvatars.size());
    if (userName) userName->SetTextWithoutNotify(p->playerName);
    if (companyName) companyName->SetTextWithoutNotify(p->companyName);
    Picture(profileAvatarImage, avatarOptions, currentSelectedAvatarIndex);
    Picture(companyLogoImage, companyAvatars, currentSelectedCompanyLogoIndex);
}

void PlayerProfileManager::EnablePlayerProfilePanel() {
    engine::GameObject* panel = playerProfilePanel.Get();
    if (!panel) return;
    // Loaded before the panel is shown, so it opens with the stored values rather than with
    // leftovers of an earlier edit.
    ShowRecordOnEditPanel();
    panel->SetActive(true);
}

// Follows the same steps as creation but leaves the city and the created mark alone.
void PlayerProfileManager::OnUpdatePlayerProfileData() {
    const std::string name = userName ? userName->text() : "";
    const std::string company = companyName ? companyName->text() : "";
    if (!NamesGiven(name, company)) return;
    PlayerDataManager* players = PlayerDataManager::instance;
    if (!players || !players->playerData) return;
    players->UpdatePlayerName(name);
    players->UpdateCompanyName(company);
    players->UpdateAvatarIndex(Bounded(currentSelectedAvatarIndex, avatarOptions.size()));
    players->OnUpdateCompanyLogoIndex(Bounded(currentSelectedCompanyLogoIndex, companyAvatars.size()));
    if (MainMenu* menu = MainMenu::instance) {
        menu->UpdateAndSetUserName(name);
        if (!avatarOptions.empty()) menu->SetPlayerAvatar(avatarOptions[players->playerData->avatarIndex]);
    }
    // Comes after all four updates, so one save holds the complete edit.
    if (GameManager::instance) GameManager::instance->SaveMainMenuData();
    Fire("User_Profile_Updated");
    if (engine::GameObject* panel = playerProfilePanel.Get()) panel->SetActive(false);
}

// Leaves without saving. The pickers are closed too, and the record is loaded again; otherwise an
// avatar clicked but not saved would remain the selected index.
void PlayerProfileManager::DisablePlayerProfilePanel() {
    if (engine::GameObject* panel = playerProfilePanel.Get()) panel->SetActive(false);
    DisableAvatarPanel();
    DisableCompanyLogoPanel();
    ShowRecordOnEditPanel();
}

// Opening frames the chosen cell; closing ignores the index and clears all frames.
void PlayerProfileManager::ShowPicker(const engine::Handle<engine::GameObject>& panel,
                                      std::vector<engine::Handle<engine::GameObject>>& cells, bool show, int chosen) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(show);
    Frame(cells, show ? chosen : -1);
}

void PlayerProfileManager::EnableAvatarPanel() {
    ShowPicker(avatarPanel, avatarPickerCells, true, currentSelectedAvatarIndex);
}

// Puts the picked avatar on the edit panel and closes the picker. The player data is not touched
// until OnUpdatePlayerProfileData.
void PlayerProfileManager::SetPlayerAvater() {
    Picture(profileAvatarImage, avatarOptions, currentSelectedAvatarIndex);
    DisableAvatarPanel();
}

void PlayerProfileManager::DisableAvatarPanel() { ShowPicker(avatarPanel, avatarPickerCells, false, -1); }

void PlayerProfileManager::EnableCompanyLogoPanel() {
    ShowPicker(companyLogoPanel, logoPickerCells, true, currentSelectedCompanyLogoIndex);
}

// The logo's counterpart of SetPlayerAvater: it changes the preview only, and storing waits for
// the panel's own save.
void PlayerProfileManager::SetCompanyLogo() {
    Picture(companyLogoImage, companyAvatars, currentSelectedCompanyLogoIndex);
    DisableCompanyLogoPanel();
}

void PlayerProfileManager::DisableCompanyLogoPanel() { ShowPicker(companyLogoPanel, logoPickerCells, false, -1); }

MOTEL_REGISTER_COMPONENT(PlayerProfileManager, MOTEL_METHOD(PlayerProfileManager, OnSelectCity),
                         MOTEL_METHOD(PlayerProfileManager, OnCreatePlayerProfile),
                         MOTEL_METHOD(PlayerProfileManager, EnablePlayerProfilePanel),
                         MOTEL_METHOD(PlayerProfileManager, OnUpdatePlayerProfileData),
                         MOTEL_METHOD(PlayerProfileManager, DisablePlayerProfilePanel),
                         MOTEL_METHOD(PlayerProfileManager, EnableAvatarPanel),
                         MOTEL_METHOD(PlayerProfileManager, SetPlayerAvater),
                         MOTEL_METHOD(PlayerProfileManager, DisableAvatarPanel),
                         MOTEL_METHOD(PlayerProfileManager, EnableCompanyLogoPanel),
                         MOTEL_METHOD(PlayerProfileManager, SetCompanyLogo),
                         MOTEL_METHOD(PlayerProfileManager, DisableCompanyLogoPanel));
