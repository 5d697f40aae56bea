#pragma once
// The update prompt: once the remote configuration has given the required and the latest
// version, an app older than the required one gets a forced update panel (no Later), one older
// than the latest an optional panel; UPDATE opens this game's store page.
#include <optional>
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Text.h"

class Checkforupdate : public engine::Component {
public:
    static Checkforupdate* instance;

    // The app's version text, taken when the check starts.
    std::string currentVersion;
    // The panel's message: a scene value, replaced by the remote "updateMsg".
    std::string updatePanelTextString;
    engine::Handle<engine::GameObject> updateRequiredPanel;
    engine::Handle<engine::GameObject> laterButton;
    engine::Handle<engine::ui::Text> updateText;
    MOTEL_FIELDS(Checkforupdate, FIELD(updatePanelTextString), FIELD(updateRequiredPanel), FIELD(laterButton),
                 FIELD(updateText))

    // -1 when a is older than b, 1 when newer, 0 when equal ("1.2" equals "1.2.0", "1.10" is
    // newer than "1.9"); nothing when a part is not a plain decimal number that fits an int
    // (empty, signed, "nan", overflowing), so a bad value decides nothing.
    static std::optional<int> CompareVersions(const std::string& versionA, const std::string& versionB);
    // Waits for both remote versions, then shows the forced or the optional panel, or nothing.
    engine::Routine CheckVersionAndDisplayPanel();
    // The Later button.
    void hideOptionalUpdatePanel();
    // The Update button: this game's page in the store (the services settings "storePageBase"
    // and "gamePackageId").
    void OnUpdateClick();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPanel(bool forced);
};
