#pragma once
// The profile panels of the menu scene (creation and editing). The panels' content comes with
// the profile issue; the menu start-up opens the creation panel and loads the profile.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class PlayerProfileManager : public engine::Component {
public:
    static PlayerProfileManager* instance;

    engine::Handle<engine::GameObject> createProfilePanel;
    MOTEL_FIELDS(PlayerProfileManager, FIELD(createProfilePanel))

    void EnablePlayerProfileCreatedPanel(bool enable);
    // Fills the panels from the player record.
    void InitializedPlayerProfile();

    void Start() override;
    void OnDestroy() override;
};
