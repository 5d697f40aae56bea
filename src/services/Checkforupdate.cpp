/*
 * Decides once per run whether the app is too old and shows a forced or an optional update panel.
 * Start takes the app's version and launches a routine that waits, frame by frame, until
 * ServicesHost reports both remote versions. The routine compares them through CompareVersions and
 * leaves the panel to ShowPanel. The two click handlers then hide the panel or open the store
 * page. Only the registered instance runs the check.
 */
#include "services/Checkforupdate.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Text.h"
#include "services/ServicesHost.h"
#include "services/StorePage.h"

using engine::Log;

Checkforupdate* Checkforupdate::instance = nullptr;

namespace {

// Splits at the dots and gives up on the first bad part: "1.4.2" gives {1, 4, 2}, while "1." fails
// because an empty part follows its dot.
std::optional<std::vector<int>> Parts(const std::string& version) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t dot = version.find('.', start);
        std::string_view part(version.data() + start, (dot == std::string::npos ? version.size() : dot) - start);
        // The first character must be a digit because from_chars would otherwise accept a minus
        // sign.
        if (part.empty() || part.front() < '0' || part.front() > '9') return std::nullopt;
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check rejects trailing text: "3b" parses as 3 but stops before the "b".
        if (error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

std::optional<int> Checkforupdate::CompareVersions(const std::string& versionA, const std::string& versionB) {
    auto a = Parts(versionA), b = Parts(versionB);
    if (!a || !b) return std::nullopt;
    for (size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
        // A missing part counts as 0, so "2.0.1" against "2" is decided at the third part, 1
        // against 0, and gives 1.
        int x = i < a->size() ? (*a)[i] : 0, y = i < b->size() ? (*b)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void Checkforupdate::Awake() {
    // It sits on the persistent managers' object: a later copy of that object goes at once, and
    // must not take the registration from the one that stays.
    if (!instance) instance = this;
}

void Checkforupdate::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Checkforupdate::Start() {
    // An unregistered copy stops here, so two checks never drive the same panel.
    if (instance != this) return;
    currentVersion = engine::App::Version();
    StartRoutine(CheckVersionAndDisplayPanel());
}

engine::Routine Checkforupdate::CheckVersionAndDisplayPanel() {
    while (ServicesHost::Get().RequiredVersion().empty()) co_await engine::NextFrame{};
    while (ServicesHost::Get().LatestVersion().empty()) co_await engine::NextFrame{};
    // The app against a remote version; a version that cannot be read ends the check.
    auto olderThan = [this](const std::string& version) -> std::optional<bool> {
        std::optional<int> order = CompareVersions(currentVersion, version);
        if (!order) Log::Info("Update check: the version \"" + version + "\" cannot be compared; no panel");
        return order ? std::optional<bool>(*order < 0) : std::nullopt;
    };
    // The required version goes first so that it wins when both are newer. With 1.5 required and
    // 1.6 latest, app 1.4 is forced, 1.5 gets the optional panel and 1.6 gets none. The default
    // "nan" is unreadable and ends the check here.
    std::optional<bool> forced = olderThan(ServicesHost::Get().RequiredVersion());
    if (!forced) co_return;
    if (*forced) {
        ShowPanel(true);
        Log::Info("must update");
        co_return;
    }
    std::optional<bool> optional = olderThan(ServicesHost::Get().LatestVersion());
    if (!optional) co_return;
    if (*optional) {
        ShowPanel(false);
        Log::Info("not not  update");
        co_return;
    }
    if (engine::GameObject* panel = updateRequiredPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* later = laterButton.Get()) later->SetActive(false);
}

// Later is switched before the panel appears, so a forced panel never shows with a way out. Each
// handle is tested by itself, so a missing part leaves the others working.
void Checkforupdate::ShowPanel(bool forced) {
    if (engine::ui::Text* text = updateText.Get()) {
        // The message may come from the remote configuration: no longer than the box shows.
        ServicesHost::Get().ShowLocalizedText(*text, text->CutToFit(updatePanelTextString));
    }
    if (engine::GameObject* later = laterButton.Get()) later->SetActive(!forced);
    if (engine::GameObject* panel = updateRequiredPanel.Get()) panel->SetActive(true);
}

void Checkforupdate::hideOptionalUpdatePanel() {
    if (engine::GameObject* panel = updateRequiredPanel.Get()) panel->SetActive(false);
}

void Checkforupdate::OnUpdateClick() {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    // A missing service and an unset package id both end as an empty string, and the click then
    // only logs a warning.
    std::string packageId = sdk ? sdk->settings().String("gamePackageId") : "";
    if (packageId.empty()) {
        Log::Warning("No package id (services setting gamePackageId) is configured; the store page cannot open");
        return;
    }
    std::string page = StorePage::ConfiguredAddress(packageId);
    if (!page.empty()) engine::App::OpenURL(page);
}

MOTEL_REGISTER_COMPONENT(Checkforupdate, MOTEL_METHOD(Checkforupdate, hideOptionalUpdatePanel),
                         MOTEL_METHOD(Checkforupdate, OnUpdateClick));
