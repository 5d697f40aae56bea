// `./motel.sh run`'s choice of how to start the game, without setting up or starting it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both display variables are unset before the display argument is added, so the desktop of the
// machine running the tests cannot change the result. The shell splits args into words, and stderr
// joins stdout. When popen fails, the returned text holds none of the expected commands, so the
// caller's check fails and prints it.
std::string DryRun(const std::string& display, const std::string& args) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + display +
                          " MOTEL_RUN_DRY=1 bash '" MOTEL_TESTS_DIR "/../motel.sh' run " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot run motel.sh";
    std::string output;
    char buffer[1024];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
    return output;
}

TEST(RunCommand, WithoutADisplayTheGameRunsHeadlessWhateverTheOptions) {
    struct Case {
        std::string display, args, command;
        bool saysHeadless;
    };
    std::vector<Case> cases = {
        {"", "", "./build/motel-sim --headless --seconds 200", true},
        {"", "--data-dir /tmp/x", "./build/motel-sim --headless --data-dir /tmp/x --seconds 200", true},
        {"", "--seconds 5 --scene menu", "./build/motel-sim --headless --seconds 5 --scene menu", true},
        // These need no window: they run as given.
        {"", "--headless --data-dir /tmp/x", "./build/motel-sim --headless --data-dir /tmp/x", false},
        {"", "--script s.script", "./build/motel-sim --script s.script", false},
        {"", "--screenshot a.png", "./build/motel-sim --screenshot a.png", false},
        // With a display the window opens.
        {"DISPLAY=:5", "--data-dir /tmp/x", "./build/motel-sim --data-dir /tmp/x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display + " " + c.args);
        std::string out = DryRun(c.display, c.args);
        // The newline pins the end of the command. For "--seconds 5 --scene menu" a "--seconds
        // 200" added at the end would fail the match, since the default time belongs only to a
        // headless start that was given no time.
        EXPECT_NE(out.find(c.command + "\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("No display: running headless") != std::string::npos, c.saysHeadless) << out;
    }
}

}  // namespace
