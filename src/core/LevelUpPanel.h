#pragma once
// The level-up panel as the level check sees it; the panel installs itself (LevelUpPanel::Get()).
#include "platform/runtime/Installed.h"

class LevelUpPanel : public Installed<LevelUpPanel> {
public:
    virtual ~LevelUpPanel() = default;
    // Shows the panel with the new level's rewards and credits them.
    virtual void ShowLevelUpPanel() {}
};
