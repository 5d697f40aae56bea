#include "ui/localization/LocalizationManager.h"

#include "core/SingleInstance.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

LocalizationManager* LocalizationManager::instance = nullptr;

void LocalizationManager::Awake() { RegisterSingleInstance(this, instance, true); }

void LocalizationManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void LocalizationManager::InitializeLocalization() {
    if (dataStatus == LocalizationDataStatus::fetching || dataStatus == LocalizationDataStatus::fetched) return;
    engine::Log::Info("Localization table not downloaded yet; texts stay in English");
}

const std::vector<std::string>* LocalizationManager::GetLanguagesList() const {
    return IsLocalizationDataFethced() ? &languages : nullptr;
}

void LocalizationManager::OnUpdateLocalization(int selectedLanguage, bool sceneUpdated) {
    if (selectedLanguage == curSelectedLanguage && !sceneUpdated) return;
    if (selectedLanguage >= 0 && selectedLanguage < static_cast<int>(languages.size()))
        curSelectedLanguage = selectedLanguage;
}

MOTEL_REGISTER_COMPONENT(LocalizationManager);
