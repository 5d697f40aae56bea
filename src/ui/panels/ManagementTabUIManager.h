#pragma once
// The PC panel's management tab: a row of sub-tabs, each with its page.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/panels/ManagementTabUI.h"

class ManagementTabUIManager : public engine::Component {
public:
    static ManagementTabUIManager* instance;

    std::vector<ManagementTabs> managementTabs;
    std::string btnSound;
    MOTEL_FIELDS(ManagementTabUIManager, FIELD(managementTabs), FIELD(btnSound))

    // -1: none selected yet.
    int currentSelectedTab = -1;

    // Each page's InitializeTab, then its sub-tab reset; a frame's rest after every third.
    engine::Routine InitializeManagementTabs();
    // A sub-tab button, and the PC panel opening the management tab (with 0).
    void OnPressManagementTab(int id);
    void SelectManagementTab(int id);
    // The open management tab after a level-up.
    void OnLeveUpgrade();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
