#pragma once
// A page of the PC panel's management tab and the sub-tab that shows it.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The base of every management page; each hook does nothing here.
class ManagementTabUI : public engine::Component {
public:
    // Once, before the tab is first opened.
    virtual void InitializeTab() {}
    // The page's buttons for the player's level (lock marks).
    virtual void SetMangementTabBtns() {}
    virtual void OnSelectBtn(int index) {}
    virtual void OnSetPanelBtns() {}
    virtual void ResetPopUpPanels() {}
};

// One sub-tab, authored in the scene. Colours and sprites: 0 normal, 1 selected.
struct ManagementTabs {
    std::string tabName;
    engine::Handle<engine::GameObject> tabPanel;
    // The sub-tab button's image; the same object carries its button.
    engine::Handle<engine::ui::Image> tabBtn;
    engine::Handle<ManagementTabUI> tabUI;
    engine::Handle<engine::ui::Text> tabNameText;
    std::vector<engine::Color> tabNameColors;
    std::vector<std::string> tabSprites;
    MOTEL_FIELDS(ManagementTabs, FIELD(tabName), FIELD(tabPanel), FIELD(tabBtn), FIELD(tabUI), FIELD(tabNameText),
                 FIELD(tabNameColors), FIELD(tabSprites))

    void ResetTab();
    void SelectTab();

private:
    void Look(size_t index, bool panelShown);
};
