#pragma once
// The menu scene's profile panels (creation and editing); the menu start-up opens the creation
// panel and fills the panels from the player record.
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
