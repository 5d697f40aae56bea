/*
 * Each report turns a box event into tutorial step ids and passes them to TutorialReports, mostly
 * after checking that the step or its area is still open. Laundry and store steps are handled side
 * by side, so one event can advance both.
 */
#include "floor/BoxTutorialReports.h"

#include "core/TutorialReports.h"

std::string BoxTutorialKey(const ItemData& item) {
    return std::string(CategoryNameText(item.mainCatID)) + "_" + std::to_string(item.subCatID) + "_" +
           std::to_string(item.itemID);
}

// A look step is reported only when the painting before it is complete and the step itself is not,
// so repeated looks at a box report nothing new once it is done.
void ReportBoxLookToTutorial() {
    TutorialReports& tutorial = TutorialReports::Get();
    if (tutorial.IsAreaTutorialComplete("Room_1", "R1_WallPaint", "") &&
        !tutorial.IsAreaTutorialComplete("Room_1", "R1_BoxOpenFloor", "R1_BoxOpenFloor_S0"))
        tutorial.OnSubTaskComplete("R1_BoxOpenFloor", "R1_BoxOpenFloor_S0");
    if (tutorial.IsAreaTutorialComplete("Room_1", "R1_FloorPaint", "") &&
        !tutorial.IsAreaTutorialComplete("Room_1", "R1_BoxOpenCeil", "R1_BoxOpenCeil_S0"))
        tutorial.OnSubTaskComplete("R1_BoxOpenCeil", "R1_BoxOpenCeil_S0");
}

void ReportBoxPickToTutorial(const ItemData& item) {
    TutorialReports& tutorial = TutorialReports::Get();
    const std::string k = BoxTutorialKey(item);
    if (!tutorial.IsAreaTutorialComplete("Laundry_Item", "L1BoxPick_" + k, "L1Box_" + k)) {
        // The order-wait step is closed first, since having the box in hand means the wait is
        // over. For key Paint_0_4 the next call then reports L1Box_Paint_0_4 under
        // L1BoxPick_Paint_0_4.
        tutorial.SetSubTaskToComplete("Laundry_Item", "L1_ItemOrderWait", true);
        tutorial.OnSubTaskComplete("L1BoxPick_" + k, "L1Box_" + k, "Laundry_Item");
    }
    if (!tutorial.IsAreaTutorialComplete("SuperStore"))
        tutorial.OnSubTaskComplete("Store_Box_" + k, "SS_BoxPick_" + k, "SuperStore");
}

namespace {
// Opening a box counts for two store steps, reported in order: the box opened, then its item
// picked.
void ReportStoreOpenSteps(const std::string& k) {
    TutorialReports& tutorial = TutorialReports::Get();
    if (tutorial.IsAreaTutorialComplete("SuperStore")) return;
    tutorial.OnSubTaskComplete("Store_Box_" + k, "SS_BoxOpen_" + k, "SuperStore");
    tutorial.OnSubTaskComplete("Store_ItemPlace_" + k, "SS_ItemPick_" + k, "SuperStore");
}
}  // namespace

void ReportRestockerOpenToTutorial(const std::string& k) {
    TutorialReports& tutorial = TutorialReports::Get();
    // The pick step goes before the open steps, so this one call covers the restocker's whole
    // handling of the box.
    if (!tutorial.IsAreaTutorialComplete("SuperStore"))
        tutorial.OnSubTaskComplete("Store_Box_" + k, "SS_BoxPick_" + k, "SuperStore");
    ReportStoreOpenSteps(k);
}

void ReportBoxOpenToTutorial(const std::string& k) {
    TutorialReports& tutorial = TutorialReports::Get();
    if (!tutorial.IsAreaTutorialComplete("Laundry_Item", "L1BoxPick_" + k, "L1Open_" + k)) {
        if (!tutorial.IsAreaTutorialComplete("Laundry_Item", "L1Place_" + k, "L1_" + k))
            tutorial.OnSubTaskComplete("L1Place_" + k, "L1_" + k, "Laundry_Item");
        // Runs even when the place step was already complete, so the box-pick task still gets
        // closed.
        tutorial.SetSubTaskToComplete("Laundry_Item", "L1BoxPick_" + k, true);
    }
    ReportStoreOpenSteps(k);
    // "Box_Open" alone cannot tell which box it was, nor reach a step that is not on screen yet.
    tutorial.OnBoxOpened(k);
}
