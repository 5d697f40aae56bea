/*
 * Starts the game binary as a child process and judges it from outside, by its exit code and the
 * PNG it leaves behind. Each test goes through RunGame, which hands the fixture's data directory
 * and the options to a shell. The codes expected are 0 for a finished run, 1 when there is no
 * display for a window and 2 for options that are refused.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/desktop/ImageFile.h"
#include "support/HeadlessFixture.h"

namespace {

class ScreenshotCommandTest : public HeadlessFixture {
protected:
    // Runs the game binary with these options and no display; its exit code.
    int RunGame(const std::string& options) {
        // The options go in unquoted so that the shell splits them into words; a path among them
        // must bring its own quotes.
        std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LIBGL_ALWAYS_SOFTWARE=1 '" MOTEL_SIM_EXE
            "' --data-dir '" +
            dataDir + "' " + options + " >/dev/null 2>&1";
        // std::system gives a wait status with the exit code packed inside, so it has to be
        // unpacked. The -1 for other endings matches no code a test expects.
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ScreenshotCommandTest, WritesTheFrameAtTheAskedSizeWithoutADisplay) {
    const std::string png = dataDir + "/shot.png";
    ASSERT_EQ(RunGame("--screenshot '" + png + "' --size 200x120 --seconds 0.5 --scene '" +
                      TestPath("platform/desktop/floor_scene.json") + "'"),
              0);
    auto picture = engine::desktop::ReadPng(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 200);
    EXPECT_EQ(picture->height, 120);
    // The top row is the fixture's sky.
    const uint8_t* sky = picture->rgba.data();
    // The first four bytes are the top left pixel; 0.45 * 255 is 114.75, so a red of 112 to 117
    // passes.
    EXPECT_NEAR(sky[0], 0.45 * 255, 3);
    EXPECT_NEAR(sky[1], 0.62 * 255, 3);
    EXPECT_NEAR(sky[2], 0.85 * 255, 3);
}

TEST_F(ScreenshotCommandTest, AWindowForAPersonNeedsADisplay) {
    EXPECT_EQ(RunGame("--seconds 1"), 1);
    EXPECT_EQ(RunGame("--headless --seconds 1"), 0);
}

TEST_F(ScreenshotCommandTest, BadOptionsStopBeforeAnythingRuns) {
    // In turn: no height, a width of zero, two modes that exclude each other, and a third number
    // in the size.
    for (const char* options : {"--screenshot x.png --size 200", "--screenshot x.png --size 0x100",
                                "--screenshot x.png --headless", "--size 640x480x2"}) {
        SCOPED_TRACE(options);
        EXPECT_EQ(RunGame(options), 2);
    }
}

}  // namespace
