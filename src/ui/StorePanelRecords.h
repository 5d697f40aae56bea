#pragma once
// The records of the PC panel: its tabs (scene data) and the store catalogue's built widgets.
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One tab of the PC panel. Sprite arrays: element 0 not selected, element 1 selected.
struct PCTabObjects {
    // The English source of the tab's label.
    std::string tabName;
    engine::Handle<engine::GameObject> tabPanel;
    engine::Handle<engine::ui::Image> tabBtn;
    engine::Handle<engine::ui::Image> tabIconImage;
    engine::Handle<engine::ui::Text> tabNameText;
    std::vector<std::string> tabIcons;
    MOTEL_FIELDS(PCTabObjects, FIELD(tabName), FIELD(tabPanel), FIELD(tabBtn), FIELD(tabIconImage), FIELD(tabNameText),
                 FIELD(tabIcons))
};

// A button and the panel it opens. Weak handles: the widgets go with the scene.
struct StorePanelReference {
    engine::Handle<engine::GameObject> storeBtn;
    engine::Handle<engine::GameObject> storePanel;
};

// A built category: its button and panel, and per sub-category id its button and item panel.
struct CategoryPanel {
    StorePanelReference panelRefs;
    std::map<int, StorePanelReference> subPanelRefs;
};
