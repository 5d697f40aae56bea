#pragma once
// Holds the downloaded text table, the language list and the selected language. Until the
// localization issue brings the download, the table is never fetched and texts stay English.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class LocalizationManager : public engine::Component {
public:
    static LocalizationManager* instance;

    enum class LocalizationDataStatus { waiting = 0, fetching = 1, fetched = 2, failed = 3 };

    std::string localizationDataUrl;
    MOTEL_FIELDS(LocalizationManager, FIELD(localizationDataUrl))

    std::vector<std::string> languages;
    LocalizationDataStatus dataStatus = LocalizationDataStatus::waiting;
    int curSelectedLanguage = 0;
    std::function<void()> uiUpdateAction;
    std::function<void()> fetchingFailedAction;

    // Starts the table download unless it is running or done.
    void InitializeLocalization();
    // The language list once the table is fetched, else null.
    const std::vector<std::string>* GetLanguagesList() const;
    bool IsLocalizationDataFethced() const { return dataStatus == LocalizationDataStatus::fetched; }
    // Selects a language and re-applies every text; an index past the list keeps the current one.
    void OnUpdateLocalization(int selectedLanguage, bool sceneUpdated);
    // The translation of an English source in the selected language; "" when there is none.
    std::string LocalizeText(const std::string&) const { return ""; }
    void RegisterUIUpdateCallback(std::function<void()> callback) { uiUpdateAction = std::move(callback); }
    void RegisterFailedCallback(std::function<void()> callback) { fetchingFailedAction = std::move(callback); }

    void Awake() override;
    void OnDestroy() override;
};
