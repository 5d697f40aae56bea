// The lower floors' interfaces: a piece installs itself while it lives; without one every call
// lands on a stand-in that does nothing, and a copy that never installed cannot take the piece out.
#include <gtest/gtest.h>

#include "core/Hud.h"
#include "core/TutorialReports.h"

namespace {

struct BannerProbe : Hud {
    std::string shown;
    void DisplayInstructions(const std::string& text) override { shown = text; }
};

TEST(Installed, CallsReachTheInstalledPieceAndOnlyItCanUninstallItself) {
    BannerProbe first, second;
    Hud::Install(&first);
    Hud::Get().DisplayInstructions("Coming Soon!");
    EXPECT_EQ(first.shown, "Coming Soon!");

    Hud::Uninstall(&second);  // a later copy going away leaves the first in place
    EXPECT_EQ(&Hud::Get(), &first);

    Hud::Uninstall(&first);
    EXPECT_NE(&Hud::Get(), &first);
    Hud::Get().DisplayInstructions("after");  // the stand-in: nothing to see
    EXPECT_EQ(first.shown, "Coming Soon!");
}

TEST(Installed, WithoutATutorialNothingIsReportedAndEveryStepReadsAsDone) {
    bool ran = false;
    TutorialReports::Get().OnSubTaskComplete("Control_T0", "Controls_T0_Move", "", [&] { ran = true; });
    TutorialReports::Get().OnActionBtnPressed("Box_Open", [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(TutorialReports::Get().IsAreaTutorialComplete("Room_1"));
    EXPECT_TRUE(TutorialReports::Get().IsAreaTutorialComplete("Room_1", "R1_WallPaint", ""));
}

}  // namespace
