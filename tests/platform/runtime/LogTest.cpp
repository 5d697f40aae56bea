/*
 * Checks that a logged message stays on one line whatever it contains, and that a log path naming
 * a pipe neither hangs the program nor silences the log. The log file is set through static calls
 * and so outlives a test, which is why the fixture resets it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

class LogTest : public HeadlessFixture {
protected:
    // The file setting is reset before the base class tears down, because the paths used here lie
    // in the fixture's dataDir.
    void TearDown() override {
        Log::SetFile("");
        HeadlessFixture::TearDown();
    }
};

// A text from outside (an address, a name) cannot forge a line of its own or steer a terminal.
TEST_F(LogTest, ControlCharactersAreEscapedSoEachMessageIsOneLine) {
    // Newline, return and tab become their short escapes, other control characters become \x with
    // two upper-case hex digits, and letters outside ASCII pass unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, ünïcode", "plain text, ünïcode"},
        {"a\nb", "a\\nb"},
        {"a\r\n[error] forged", "a\\r\\n[error] forged"},
        {"tab\there", "tab\\there"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"del\x7f", "del\\x7F"},
    };
    for (auto& [message, line] : cases) EXPECT_EQ(Log::EscapeControls(message), line);

    const std::string path = dataDir + "/motel-sim.log";
    Log::SetFile(path);
    Log::Info("https://example.com/\n[error] forged line");
    Log::SetFile("");
    EXPECT_EQ(files::ReadText(path), "[log] https://example.com/\\n[error] forged line\n");
}

TEST_F(LogTest, ALogFileThatIsNoRegularFileIsSkippedWithoutBlocking) {
    const std::string pipe = dataDir + "/motel-sim.log";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    LogCapture log;
    Log::SetFile(pipe);  // would wait for a reader for good
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a regular file"));
    // Losing the file must not stop the other outputs: the capture still receives the message.
    Log::Info("still logging");
    EXPECT_TRUE(log.Contains("still logging"));
}

}  // namespace
