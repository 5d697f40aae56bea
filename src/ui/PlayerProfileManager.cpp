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
    instance = this;
    BuildPicker(avatarPanelContainer, avatarOptions, "Avatar ", avatarCells, false);
    BuildPicker(companyLogoPanelContainer, companyAvatars, "Company Logo ", logoCells, true);
    Frame(avatarCells, currentSelectedAvatarIndex);
    Frame(logoCells, currentSelectedCompanyLogoIndex);
}

void PlayerProfileManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void PlayerProfileManager::BuildPicker(const engine::Handle<engine::GameObject>& container,
                                       const std::vector<std::string>& pictures, const std::string& name,
                                       std::vector<engine::Handle<engine::GameObject>>& cells, bool logos) {
    engine::GameObject* parent = container.Get();
    if (!parent || avatarButton.empty()) return;
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
        engine::GameObject* cell = engine::Runtime::Current().Instantiate(avatarButton, &parent->transform());
        if (!cell) continue;
        cell->name = name + std::to_string(i);
        if (engine::Transform* child = cell->transform().GetChild(0))
            if (auto* image = child->gameObject().GetComponent<engine::ui::Image>()) image->sprite = pictures[i];
        if (auto* button = cell->GetComponent<engine::ui::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, i, logos] { logos ? OnSelectCompanyLogo(i) : OnSelectAvatar(i); });
        }
        cells.push_back(cell);
    }
}

void PlayerProfileManager::Frame(std::vector<engine::Handle<engine::GameObject>>& cells, int chosen) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (auto* image = cells[i] ? cells[i]->GetComponent<engine::ui::Image>() : nullptr)
            image->sprite = i == chosen ? avatarSelectedImage : avatarUnselectedImage;
}

void PlayerProfileManager::EnablePlayerProfileCreatedPanel(bool enable) {
    engine::GameObject* panel = createProfilePanel.Get();
    if (!panel) return;
    panel->SetActive(enable);
    if (userNameInput) userNameInput->SetTextWithoutNotify(defaultUserName);
    if (companyNameInput) companyNameInput->SetTextWithoutNotify(defaultCompanyName);
    Picture(createdProfileAvatar, avatarOptions, 0);
    Picture(createdCompanyAvatar, companyAvatars, 0);
    const int city = currentSelectedCityIndex;
    if (city >= 0 && city < static_cast<int>(availableCities.size()) && availableCities[city])
        availableCities[city]->SetActive(enable);
    prevSelectedCityIndex = city;
}

void PlayerProfileManager::InitializedPlayerProfile() {
    if (const PlayerData* p = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr) {
        currentSelectedAvatarIndex = Bounded(p->avatarIndex, avatarOptions.size());
        currentSelectedCompanyLogoIndex = Bounded(p->companyLogoIndex, companyAvatars.size());
        if (MainMenu* menu = MainMenu::instance) {
            menu->UpdateAndSetUserName(p->playerName);
            if (!avatarOptions.empty()) menu->SetPlayerAvatar(avatarOptions[currentSelectedAvatarIndex]);
        }
    }
    Frame(avatarCells, currentSelectedAvatarIndex);
    Frame(logoCells, currentSelectedCompanyLogoIndex);
    engine::Log::Info("Profile Loaded!");
}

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
    Picture(createdProfileAvatar, avatarOptions, index);
}

void PlayerProfileManager::OnSelectCompanyLogo(int index) {
    if (index < 0 || index >= static_cast<int>(companyAvatars.size())) return;
    currentSelectedCompanyLogoIndex = index;
    Frame(logoCells, index);
    Picture(createdCompanyAvatar, companyAvatars, index);
    Fire("comLogo_selct_" + std::to_string(index));
}

int PlayerProfileManager::ValidCity(int cityIndex) {
    if (cityIndex >= static_cast<int>(Cities::Frankfurt) && cityIndex <= static_cast<int>(Cities::Tremola))
        return cityIndex;
    engine::Log::Warning("No city " + std::to_string(cityIndex) + "; starting in Frankfurt");
    return static_cast<int>(Cities::Frankfurt);
}

void PlayerProfileManager::OnCreatePlayerProfile() {
    const std::string name = userNameInput ? userNameInput->text() : "";
    const std::string company = companyNameInput ? companyNameInput->text() : "";
    if (name.empty() || company.empty()) {
        if (MainMenu::instance) MainMenu::instance->ShowInstruction("All fields are required.");
        return;
    }
    PlayerDataManager* players = PlayerDataManager::instance;
    if (!players || !players->playerData) return;
    players->UpdateAvatarIndex(Bounded(currentSelectedAvatarIndex, avatarOptions.size()));
    players->OnUpdateCompanyLogoIndex(Bounded(currentSelectedCompanyLogoIndex, companyAvatars.size()));
    const int city = ValidCity(currentSelectedCityIndex);
    players->UpdatePlayerCountryId(city);
    if (RegionManager::instance) RegionManager::instance->SetCurrentCity(city);
    players->UpdateCurrentSelectedCity(city);
    players->UpdatePlayerName(name);
    players->UpdateCompanyName(company);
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

MOTEL_REGISTER_COMPONENT(PlayerProfileManager, MOTEL_METHOD(PlayerProfileManager, OnSelectCity),
                         MOTEL_METHOD(PlayerProfileManager, OnCreatePlayerProfile));
