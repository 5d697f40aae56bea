// Our streams against a real .NET BinaryFormatter (Mono), through the small program
// NrbfInterop.cs. Skipped where mcs or mono is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "NrbfTestRecords.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/RecordGraph.h"

namespace fs = std::filesystem;
using namespace engine::nrbf;

namespace {

// Single quotes keep spaces and shell characters in a path from being interpreted when the command
// goes through std::system.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Relies on the shell's exit status: command -v returns 0 only when it finds the tool, and its
// output is discarded.
bool OnPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Binary mode keeps each byte as it is. A file that can't be opened gives an empty string, so
// callers check the result of Run before they compare contents.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const void* data, size_t size) {
    std::ofstream out(p, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Compiles the .NET program once for the suite and shares the result through static members. An
// empty dir_ means the tools are absent and each test skips; a set dir_ with compiled_ false means
// compilation failed and each test fails with the compiler's log.
class DotNetInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!OnPath("mcs") || !OnPath("mono")) return;
        static std::atomic<int> counter{0};
        // Process id, clock and counter together keep test processes that run at the same time out
        // of each other's directory.
        dir_ =
            fs::temp_directory_path() / ("motel_nrbf_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                                         "_" + std::to_string(counter++));
        fs::create_directories(dir_);
        fs::path source = fs::path(MOTEL_TESTS_DIR) / "platform/nrbf/NrbfInterop.cs";
        // The order of the redirections matters: stdout goes to the log first, then stderr follows
        // it, so the log holds both.
        std::string cmd = "mcs -nologo -out:" + Quote(dir_ / "NrbfInterop.exe") + " " + Quote(source) + " >" +
                          Quote(dir_ / "mcs.log") + " 2>&1";
        compiled_ = std::system(cmd.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        if (!dir_.empty()) {
            // With an error code, remove_all reports a failed cleanup without throwing out of the
            // teardown.
            std::error_code ec;
            fs::remove_all(dir_, ec);
        }
    }
    void SetUp() override {
        if (dir_.empty()) GTEST_SKIP() << "mcs or mono is not on PATH";
        ASSERT_TRUE(compiled_) << ReadAll(dir_ / "mcs.log");
    }

    // Runs the .NET program; false (with its error output in `log`) when it fails.
    static bool Run(const std::string& mode, const fs::path& in, const fs::path& out, std::string& log) {
        // Named after the output file, for example save0.txt.err, so runs with different outputs
        // keep separate logs.
        fs::path errors = dir_ / (out.filename().string() + ".err");
        std::string cmd = "mono " + Quote(dir_ / "NrbfInterop.exe") + " " + mode + " " + Quote(in) + " " + Quote(out) +
                          " >" + Quote(errors) + " 2>&1";
        bool ok = std::system(cmd.c_str()) == 0;
        log = ReadAll(errors);
        return ok;
    }

    static inline fs::path dir_;
    static inline bool compiled_ = false;
};

// Short, exactly at the one-byte length limit, past it, past the two-byte limit, non-ASCII.
std::vector<std::string> InteropTexts() {
    // The length prefix stores seven bits per byte and counts UTF-8 bytes, not characters. So 127
    // is 7F, 128 becomes 80 01, and 20001 needs three bytes, A1 9C 01, because two reach only
    // 16383. The closing "!" would reveal a lost tail in the long text.
    return {"",
            "{\"_gameData\":{\"currentDay\":3},\"UserID\":null}",
            std::string(127, 'x'),
            std::string(128, 'y'),
            std::string(20000, 'z') + "!",
            "Motel Caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x9A\x97"};
}

TEST_F(DotNetInterop, DotNetReadsOurSaveFile) {
    int i = 0;
    for (const std::string& text : InteropTexts()) {
        fs::path in = dir_ / ("save" + std::to_string(i) + ".meta");
        // The counter advances only here, after the input name has used it, so both files of a
        // case carry the same number.
        fs::path out = dir_ / ("save" + std::to_string(i++) + ".txt");
        std::vector<uint8_t> bytes = WriteStringRoot(text);
        WriteAll(in, bytes.data(), bytes.size());
        std::string log;
        ASSERT_TRUE(Run("read-string", in, out, log)) << log;
        // Prints the size instead of the text to identify the case, as one text is 20001 bytes
        // long.
        EXPECT_EQ(ReadAll(out), text) << "text of " << text.size() << " bytes";
    }
}

TEST_F(DotNetInterop, WeReadDotNetStringRoot) {
    int i = 0;
    for (const std::string& text : InteropTexts()) {
        fs::path in = dir_ / ("text" + std::to_string(i) + ".txt");
        fs::path out = dir_ / ("text" + std::to_string(i++) + ".bin");
        WriteAll(in, text.data(), text.size());
        std::string log;
        ASSERT_TRUE(Run("write-string", in, out, log)) << log;
        std::string bytes = ReadAll(out);
        // The span only views the buffer of bytes, which therefore has to stay alive during the
        // call.
        std::optional<std::string> read =
            ReadStringRoot(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        // Stops the test before the optional is dereferenced.
        ASSERT_TRUE(read) << "text of " << text.size() << " bytes";
        EXPECT_EQ(*read, text);
    }
}

TEST_F(DotNetInterop, DotNetReadsOurRecordFile) {
    // The expected text below mirrors the values in SampleSave, so a change to that sample needs
    // the same change here.
    std::vector<uint8_t> bytes = WriteRecordFile(nrbf_test::SampleSave());
    fs::path in = dir_ / "MPlayer.meta", out = dir_ / "MPlayer.txt";
    WriteAll(in, bytes.data(), bytes.size());
    std::string log;
    ASSERT_TRUE(Run("read-graph", in, out, log)) << log;
    // One comparison covers values, field order and nulls. The cash value, 9000000000, exceeds 32
    // bits and would come out different if it were narrowed, and the second room shows a null
    // guest inside an array element.
    EXPECT_EQ(ReadAll(out),
              "motelName=Sunset Inn\n"
              "day=12\n"
              "open=true\n"
              "cash=9000000000\n"
              "rating=4.25\n"
              "stars=4\n"
              "lobbyState=Dirty\n"
              "position=1.5,-2,3.25\n"
              "rotation=0,0.5,0,0.5\n"
              "sign=255,128,0,255\n"
              "tint=0.25,0.5,0.75,1\n"
              "owner=Ann,3\n"
              "rooms=[101,Booked,49.5,Bob,2][102,Free,39,null]\n"
              "prices=10,20,30\n"
              "notes=fix sign||call \"Dan\"\n"
              "path=(0,0,0)(1,0,-1)\n"
              "lights=true;false;true;\n"
              "vip=Cid,7\n"
              "nobody=null\n"
              "checkout=noon\n"
              "lostKey=null\n");
}

}  // namespace
