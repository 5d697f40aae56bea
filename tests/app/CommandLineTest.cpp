// The game binary's command line: a value that is no usable number is refused with the reason
// and exit code 2 before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "app/GameBinary.h"

namespace {

TEST(CommandLineTest, SecondsThatAreNoFiniteNumberAreRefused) {
    const std::string dataDir = FreshDataDir("command-line");
    // Each would have run forever (inf, 1e400), or for no time at all (nan, empty).
    for (const char* seconds : {"-5", "abc", "inf", "-inf", "1e400", "nan", "", "5x"}) {
        // The timeout keeps a refusal that does not happen from hanging the test run.
        const std::string command =
            "timeout 20 '" MOTEL_SIM_EXE "' --headless --data-dir '" + dataDir + "' --seconds '" + seconds + "' 2>&1";
        const RunResult r = RunCommand(command);
        EXPECT_EQ(r.exitCode, 2) << "--seconds '" << seconds << "': " << r.output;
        EXPECT_NE(r.output.find("--seconds needs a number"), std::string::npos) << seconds << ": " << r.output;
    }
}

}  // namespace
