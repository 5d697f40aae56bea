#pragma once
// Holds the text table, the language list and the selected language, and re-applies every
// localized text when the language changes. Persistent.
//
// The table comes from `localizationDataUrl` when an address is set and web requests are
// installed, otherwise from the bundled table `localTable` under the assets root. Both, and
// the right-to-left font, are settings: "settings/localization.json" under the assets root,
// overridden member by member by the same file in the data directory.
//
// Table format: lines split by "\n" (a trailing "\r" is dropped), cells by "\t". Line 0 names
// one language per column; " -1" in a name marks a right-to-left language and is removed.
// Every further line is one text: column 0 the English source, column j its translation
// into language j. The key is column 0 lower-cased; the first line with a key wins.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

// One table line: one entry per language column (entry 0 is the English text as written).
struct LocalizedTexts {
    std::vector<std::string> texts;
};

class LocalizationManager : public engine::Component {
public:
    static LocalizationManager* instance;

    enum class LocalizationDataStatus { waiting = 0, fetching = 1, fetched = 2, failed = 3 };
    using UpdateLocalizedText = std::function<void()>;

    // Limits on the table, which comes from outside: a larger table is refused as a whole,
    // further languages and lines are left out.
    static constexpr size_t kMaxTableBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxLanguages = 64;
    static constexpr size_t kMaxTexts = 20000;

    // Scene values, overridden by the settings file.
    std::string localizationDataUrl;
    // Font name put on right-to-left texts of the UI toolkit ("" keeps the text's own).
    std::string arabicSupportedFont;
    // The bundled table, relative to the assets root.
    std::string localTable = "localization/Localization.tsv";
    MOTEL_FIELDS(LocalizationManager, FIELD(localizationDataUrl), FIELD(arabicSupportedFont), FIELD(localTable))

    std::vector<std::string> languages;
    std::vector<std::string> arabicStyleLanguages;
    // Key: the English source lower-cased.
    std::unordered_map<std::string, LocalizedTexts> localizedTexts;
    // Re-localization callbacks by id, in registration order.
    std::map<int64_t, std::function<void()>> textUpdateCallbacks;
    std::function<void()> uiUpdateAction;
    std::function<void()> fetchingFailedAction;
    int curSelectedLanguage = 0;
    std::string selectedLanguage;
    LocalizationDataStatus dataStatus = LocalizationDataStatus::waiting;
    int64_t updateCallbackCounter = 0;
    bool isUpdatingTexts = false;

    // Starts reading the table unless it is being read or has been read.
    void InitializeLocalization();
    // The language list once the table is read, else null.
    const std::vector<std::string>* GetLanguagesList() const;
    bool IsLocalizationDataFethced() const { return dataStatus == LocalizationDataStatus::fetched; }
    // Selects a language (an index outside the list keeps the current one) and re-applies
    // every text; the current index again does nothing unless `sceneUpdated`. A request made
    // while a pass runs is applied when it ends.
    void OnUpdateLocalization(int selectedLanguage, bool sceneUpdated);
    // The translation of an English source in the selected language; "" when there is none.
    std::string LocalizeText(const std::string& text) const;
    // The selected language is a right-to-left one.
    bool IsArabicStyleLanguage() const;

    // Ids start at 1 and are never reused within a run.
    int64_t RegisterCallback(std::function<void()> callback);
    void UnRegisterCallback(int64_t id);
    // Single slots: a second registration replaces the first.
    void RegisterUIUpdateCallback(std::function<void()> callback) { uiUpdateAction = std::move(callback); }
    void UnRegisterUIUpdateCallback() { uiUpdateAction = nullptr; }
    void RegisterFailedCallback(std::function<void()> callback) { fetchingFailedAction = std::move(callback); }
    void UnRegisterFailedAction() { fetchingFailedAction = nullptr; }

    // Reads a table (format above); with applyLanguages the UI update callback follows.
    // A table that is too large, not UTF-8 or shorter than two lines fails the read.
    void SortLanguagesData(const std::string& data, bool applyLanguages);
    // Runs every registered callback, 20 per frame, behind the loading screen.
    engine::Routine UpdateAllTexts();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine FetchLocalizationData();
    void ReadSettings();
    void FailFetching();

    struct LanguageRequest {
        int index;
        bool sceneUpdated;
    };
    // The last language asked for while a pass ran.
    std::optional<LanguageRequest> requestDuringPass_;
};
