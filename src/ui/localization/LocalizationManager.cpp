/*
 * Turns a tab-separated table into a map from lower-cased English text to its translations,
 * answers lookups from it and re-runs registered callbacks after a language change. Awake reads
 * the settings first, since they decide where the table comes from. InitializeLocalization then
 * starts a routine that ends in SortLanguagesData or FailFetching, and dataStatus tells the other
 * methods how far it got. OnUpdateLocalization sets curSelectedLanguage, which indexes both the
 * language list and each row, and starts UpdateAllTexts to refresh the texts over several frames.
 */
#include "ui/localization/LocalizationManager.h"

#include <algorithm>
#include <memory>

#include "core/GameManager.h"
#include "core/save/SerializationManager.h"
#include "platform/json/JsonReader.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/text/Utf8.h"
#include "platform/web/WebRequests.h"

using engine::Log;

LocalizationManager* LocalizationManager::instance = nullptr;

MOTEL_REGISTER_COMPONENT(LocalizationManager);

namespace {

constexpr const char* kSettingsFile = "/settings/localization.json";
// The leading space belongs to the marker: "Arabic -1" becomes "Arabic", while a name ending in
// "-1" without the space is not marked.
constexpr const char* kRightToLeftMarker = " -1";
constexpr float kDownloadTimeoutSeconds = 60;
constexpr int kCallbacksPerFrame = 20;

// Keeps empty parts, so columns stay in place: "a\t\tb" gives "a", "" and "b". Empty text gives
// one empty part, so callers may read element 0 unchecked.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The search resumes where the erased part began, so back-to-back copies all go. `part` must not
// be empty, or the loop would never end.
void RemoveAll(std::string& text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// Sources are English: ASCII letters are folded, everything else is kept as written.
std::string LowerCase(std::string text) {
    // Bytes of a multi-byte UTF-8 character lie at 0x80 or above, so going byte by byte cannot
    // damage one.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void LoadingScreen(bool show, const std::string& message) {
    if (GameManager::instance) GameManager::instance->EnableLoadingScreen(show, message);
}

}  // namespace

void LocalizationManager::Awake() {
    if (!RegisterSingleInstance(this, instance, true)) return;
    ReadSettings();
}

void LocalizationManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void LocalizationManager::ReadSettings() {
    std::vector<std::string> paths;
    // The order matters: the data directory is read last, so its values replace those from the
    // assets root.
    if (engine::Runtime::HasCurrent()) paths.push_back(engine::Runtime::Current().AssetsRoot() + kSettingsFile);
    paths.push_back(engine::App::PersistentDataPath() + kSettingsFile);
    for (const std::string& path : paths) {
        std::optional<std::string> text = engine::files::ReadText(path);
        if (!text) continue;
        // Parsing without exceptions: damaged text yields a value that is not an object, so the
        // check below catches it along with valid JSON of another kind, such as an array.
        auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (!doc.is_object()) {
            Log::Warning("Localization settings file is damaged, ignored: " + path);
            continue;
        }
        engine::json::Read(doc, *this);
    }
}

// ---------------- reading the table ----------------

void LocalizationManager::InitializeLocalization() {
    // A failed read passes this check, so calling again after a failure starts a new attempt.
    if (dataStatus == LocalizationDataStatus::fetching || dataStatus == LocalizationDataStatus::fetched) return;
    StartRoutine(FetchLocalizationData());
}

engine::Routine LocalizationManager::FetchLocalizationData() {
    dataStatus = LocalizationDataStatus::fetching;
    engine::web::WebRequests* web = engine::web::WebRequests::Instance();
    if (localizationDataUrl.empty() || !web) {
        // Answered a frame later, as a download would be.
        co_await engine::NextFrame{};
        const std::string path = gameObject().runtime().AssetsRoot() + "/" + localTable;
        std::optional<std::string> table = engine::files::ReadText(path);
        if (!table) {
            Log::Error("Exception occured: the bundled text table cannot be read: " + path);
            FailFetching();
            co_return;
        }
        SortLanguagesData(*table, true);
        co_return;
    }

    // Shared by the routine and the web callback, so an answer can still be stored if the routine
    // is gone by then. An empty optional means no answer yet.
    auto answer = std::make_shared<std::optional<engine::web::Response>>();
    web->Get(
        localizationDataUrl, kDownloadTimeoutSeconds, [answer](const engine::web::Response& r) { *answer = r; }, this);
    // A frame loop rather than co_await WaitUntil{...}: GCC 12 destroys that temporary twice.
    while (!answer->has_value()) co_await engine::NextFrame{};
    // A failed download ends the read; the bundled table is not tried in its place.
    if (!(*answer)->ok) {
        // The address is left out of the log: it may carry an access key.
        Log::Warning("Text table download failed: " + (*answer)->error);
        FailFetching();
        co_return;
    }
    SortLanguagesData((*answer)->body, true);
}

void LocalizationManager::FailFetching() {
    // Set before the callback, so a handler may call InitializeLocalization at once to try again.
    dataStatus = LocalizationDataStatus::failed;
    if (fetchingFailedAction) fetchingFailedAction();
}

void LocalizationManager::SortLanguagesData(const std::string& data, bool applyLanguages) {
    // Both refusals come before any member is changed, so the languages and texts held so far
    // survive a refused table.
    if (data.size() > kMaxTableBytes) {
        Log::Warning("Text table refused: " + std::to_string(data.size()) + " bytes is over the limit of " +
                     std::to_string(kMaxTableBytes));
        FailFetching();
        return;
    }
    if (!engine::text::DecodeUtf8(data)) {
        Log::Warning("Text table refused: it is not valid UTF-8");
        FailFetching();
        return;
    }

    std::vector<std::string> lines = Split(data, '\n');
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines at the end are no texts: a header with only those is a table without texts.
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();

    std::vector<std::string> header = Split(lines[0], '\t');
    if (header.size() > kMaxLanguages) {
        Log::Warning("Text table has " + std::to_string(header.size()) + " languages; the first " +
                     std::to_string(kMaxLanguages) + " are used");
        header.resize(kMaxLanguages);
    }
    languages.clear();
    for (std::string& name : header) {
        // The name goes into both lists without its marker, because IsArabicStyleLanguage compares
        // the selected name with this list.
        if (name.find(kRightToLeftMarker) != std::string::npos) {
            RemoveAll(name, kRightToLeftMarker);
            arabicStyleLanguages.push_back(name);
        }
        languages.push_back(name);
    }
    if (lines.size() < 2) {
        Log::Warning("Text table has no texts");
        FailFetching();
        return;
    }

    size_t added = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Only stored rows count, so blank lines and repeated keys do not use up the limit.
        if (added == kMaxTexts) {
            Log::Warning("Text table has more than " + std::to_string(kMaxTexts) + " texts; the rest are left out");
            break;
        }
        std::vector<std::string> cells = Split(lines[i], '\t');
        // The key must be made before the loop below moves the cells out, column 0 included.
        std::string key = LowerCase(cells[0]);
        if (localizedTexts.contains(key)) continue;
        LocalizedTexts row;
        // Sized by the languages, not by the line: with three languages, "Hello\tBonjour" gives
        // "Hello", "Bonjour" and "". Surplus cells are dropped.
        row.texts.resize(languages.size());
        for (size_t j = 0; j < row.texts.size() && j < cells.size(); ++j) row.texts[j] = std::move(cells[j]);
        localizedTexts.emplace(std::move(key), std::move(row));
        ++added;
    }

    // Set before the UI callback, which would otherwise still get null from GetLanguagesList.
    dataStatus = LocalizationDataStatus::fetched;
    SerializationManager::Save(data, "Localization");
    if (applyLanguages && uiUpdateAction) uiUpdateAction();
}

// ---------------- lookups ----------------

const std::vector<std::string>* LocalizationManager::GetLanguagesList() const {
    return IsLocalizationDataFethced() ? &languages : nullptr;
}

// An empty result can mean no row, an empty cell or no such column; TranslatedText then falls back
// to the source.
std::string LocalizationManager::LocalizeText(const std::string& text) const {
    std::string key = text;
    // Beyond column 0 the green tags are dropped from the key, so "<color=#00ff00>Open</color>"
    // finds the row "open". In column 0 they stay in the key; if no row matches, TranslatedText
    // shows the source with its colour.
    if (curSelectedLanguage > 0) {
        RemoveAll(key, "<color=#00ff00>");
        RemoveAll(key, "</color>");
    }
    auto row = localizedTexts.find(LowerCase(std::move(key)));
    if (row == localizedTexts.end()) return "";
    const std::vector<std::string>& texts = row->second.texts;
    return curSelectedLanguage >= 0 && curSelectedLanguage < static_cast<int>(texts.size()) ? texts[curSelectedLanguage]
                                                                                            : "";
}

bool LocalizationManager::IsArabicStyleLanguage() const {
    return std::find(arabicStyleLanguages.begin(), arabicStyleLanguages.end(), selectedLanguage) !=
           arabicStyleLanguages.end();
}

// ---------------- language change ----------------

void LocalizationManager::OnUpdateLocalization(int selected, bool sceneUpdated) {
    // A pass spreads over frames, so a request can arrive halfway. It is set aside without
    // touching curSelectedLanguage, so the rest of the pass uses the same language as its start.
    if (isUpdatingTexts) {
        requestDuringPass_ = LanguageRequest{selected, sceneUpdated};
        return;
    }
    if (selected == curSelectedLanguage && !sceneUpdated) return;
    if (selected >= 0 && selected < static_cast<int>(languages.size())) curSelectedLanguage = selected;
    selectedLanguage = curSelectedLanguage >= 0 && curSelectedLanguage < static_cast<int>(languages.size())
                           ? languages[curSelectedLanguage]
                           : "";
    StartRoutine(UpdateAllTexts());
}

engine::Routine LocalizationManager::UpdateAllTexts() {
    isUpdatingTexts = true;
    while (dataStatus == LocalizationDataStatus::fetching) co_await engine::NextFrame{};
    if (dataStatus != LocalizationDataStatus::failed) {
        LoadingScreen(true, "Localizing Language");
        // Callbacks may register or remove others: run those registered now that are still there.
        std::vector<int64_t> ids;
        for (const auto& entry : textUpdateCallbacks) ids.push_back(entry.first);
        // Counts callbacks run, not ids skipped: 45 callbacks pause after the 20th and the 40th.
        int run = 0;
        for (int64_t id : ids) {
            auto it = textUpdateCallbacks.find(id);
            if (it == textUpdateCallbacks.end()) continue;
            // A copy, because a callback that unregisters itself erases the map entry and would
            // destroy the function while it runs.
            std::function<void()> callback = it->second;
            callback();
            // A frame, not scaled seconds: a pass must end even with the time scale at 0.
            if (++run % kCallbacksPerFrame == 0) co_await engine::NextFrame{};
        }
        LoadingScreen(false, "");
    }
    // Cleared before the waiting request is applied, or OnUpdateLocalization would only set it
    // aside again. This is reached after a failed read too, so the flag cannot stay set.
    isUpdatingTexts = false;
    if (std::optional<LanguageRequest> request = std::exchange(requestDuringPass_, std::nullopt))
        OnUpdateLocalization(request->index, request->sceneUpdated);
}

// ---------------- registry ----------------

int64_t LocalizationManager::RegisterCallback(std::function<void()> callback) {
    // Incremented before use, so 0 is never handed out and LocalizeText can use it for "not
    // registered".
    textUpdateCallbacks[++updateCallbackCounter] = std::move(callback);
    return updateCallbackCounter;
}

// An unknown or already removed id is ignored.
void LocalizationManager::UnRegisterCallback(int64_t id) { textUpdateCallbacks.erase(id); }
