#pragma once
// The staff management tabs of the PC panel (their pages come with the staff work).
#include "platform/runtime/GameObject.h"

class ManagementTabUIManager : public engine::Component {
public:
    static ManagementTabUIManager* instance;

    void OnPressManagementTab(int tab) {}
    // The open management tab after a level-up.
    void OnLeveUpgrade() {}

    void Awake() override;
    void OnDestroy() override;
};
