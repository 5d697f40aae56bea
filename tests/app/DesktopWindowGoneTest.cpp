// The game's window destroyed from outside, as a window manager's kill or `xdotool windowclose`
// does it: the game saves and ends as on a close, and the X error that follows ends nothing.
// Needs an X server and xdotool (the test pass runs it under xvfb-run with MOTEL_TEST_VIDEO=x11).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameBinary.h"

namespace fs = std::filesystem;

TEST(DesktopWindowGone, DestroyedFromOutsideTheGameSavesAndEnds) {
    const char* video = std::getenv("MOTEL_TEST_VIDEO");
    const char* display = std::getenv("DISPLAY");
    if (!video || std::string(video) != "x11" || !display || !*display)
        GTEST_SKIP() << "needs an X server (MOTEL_TEST_VIDEO=x11)";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";
    std::string dataDir = FreshDataDir("window-gone");
    // The game starts, its window is found once it shows, then destroyed; the game's exit code
    // is the shell's.
    std::string command = "'" MOTEL_SIM_EXE "' --scene gameplay --data-dir '" + dataDir + "' --size 640x360 >'" +
                          dataDir +
                          "/out.txt' 2>&1 & pid=$!; "
                          "win=$(xdotool search --sync --onlyvisible --pid $pid | head -1); sleep 8; "
                          "xdotool windowclose $win; "
                          "for i in $(seq 60); do kill -0 $pid 2>/dev/null || break; sleep 0.5; done; "
                          "kill -0 $pid 2>/dev/null && { kill $pid; exit 99; }; wait $pid";
    std::ofstream(dataDir + "/play.sh") << command << "\n";
    int status = std::system(("timeout 90 sh '" + dataDir + "/play.sh'").c_str());
    std::stringstream out;
    out << std::ifstream(dataDir + "/out.txt").rdbuf();
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << out.str();
    EXPECT_NE(out.str().find("The window was destroyed from outside; the game saves and ends"), std::string::npos)
        << out.str();
    EXPECT_TRUE(fs::exists(dataDir + "/Drovane/AllGameData.meta")) << "saved as on a close";
    fs::remove_all(dataDir);
}
