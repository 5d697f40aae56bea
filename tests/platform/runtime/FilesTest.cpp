/*
 * Exercises the file helpers against real files in the test's data folder, and the JSON parser's
 * depth limit on strings built in memory. The cases centre on bad input: paths that name no
 * regular file, interrupted writes, damaged saves and malformed text. A refusal must come back as
 * an empty result or false, usually with a warning that LogCapture picks up, and must neither
 * throw nor hang.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"
#include "support/HeadlessFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public HeadlessFixture {};

TEST_F(FilesTest, WhatCannotBeReadGivesNothingAndAReasonNeverAnException) {
    fs::create_directories(dataDir + "/scenes");
    struct Case {
        std::string path;
        const char* reason;  // "" when a missing file is expected to pass quietly
    };
    // The path with a NUL is built with its length, 4, because a plain literal would end at the
    // NUL and name the file "a" instead.
    const Case cases[] = {
        {dataDir + "/scenes", "it is not a regular file"},
        {dataDir + "/scenes/", "it is not a regular file"},
        {dataDir + std::string("/a\0b", 4), "NUL byte"},
        {"", "empty"},
        {dataDir + "/missing.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        // Both readers are tried on each path, since they must refuse the same things.
        EXPECT_FALSE(files::ReadAll(c.path));
        EXPECT_FALSE(files::ReadText(c.path));
        if (*c.reason)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        else
            EXPECT_TRUE(log.Lines().empty());
    }
    // A NUL is refused in a path but is ordinary content: all three bytes must survive the write
    // and the read.
    ASSERT_TRUE(files::AtomicWrite(dataDir + "/ok.txt", std::string("a\0b", 3)));
    EXPECT_EQ(files::ReadText(dataDir + "/ok.txt"), std::string("a\0b", 3));
}

// A named pipe nobody writes to would block an open or a read for good; a device or a folder is
// no file either. Each is refused at once, and an appender warns once per file, not per line.
TEST_F(FilesTest, WhatIsNoRegularFileIsRefusedWithoutBlocking) {
    const std::string pipe = dataDir + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directories(dataDir + "/folder");
    {
        // The block gives this capture a scope of its own, apart from the ones made in the loop
        // below.
        LogCapture log;
        EXPECT_FALSE(files::ReadText(pipe));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a regular file"));
    }
    for (const std::string& path : {pipe, dataDir + "/folder", std::string("/dev/full"), dataDir + "/no/such/dir"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        // One appender takes both lines, as the single warning depends on it remembering that this
        // path has already failed. A new appender starts afresh for the next path.
        files::LineAppender appender;
        EXPECT_FALSE(appender.Append(path, "one"));
        EXPECT_FALSE(appender.Append(path, "two"));
        EXPECT_EQ(log.Count("Cannot append to " + path), 1);
    }
    files::LineAppender appender;
    EXPECT_TRUE(appender.Append(dataDir + "/events.jsonl", "one"));
    EXPECT_TRUE(appender.Append(dataDir + "/events.jsonl", "two"));
    // Append adds the line end itself, and the second call adds to the file without replacing the
    // first line.
    EXPECT_EQ(files::ReadText(dataDir + "/events.jsonl"), "one\ntwo\n");
}

// A damaged file is copied aside before anything replaces it, and the newest copy is found again.
TEST_F(FilesTest, ACopyKeptAsideStaysBesideTheFileAndIsFoundAgain) {
    const std::string save = dataDir + "/AllGameData.meta";
    EXPECT_EQ(files::NewestCopyAside(save), "");
    ASSERT_TRUE(files::AtomicWrite(save, std::string("damaged")));
    // The copy's name is returned and must be kept for the comparison below. The copy has to be
    // made before the next AtomicWrite, which replaces the damaged content.
    const std::string first = files::KeepCopyAside(save);
    ASSERT_NE(first, "");
    ASSERT_TRUE(files::AtomicWrite(save, std::string("what could be read")));
    EXPECT_EQ(files::ReadText(first), "damaged");
    EXPECT_EQ(files::ReadText(save), "what could be read");
    EXPECT_EQ(files::NewestCopyAside(save), first);
    // KeepAside leaves nothing under the original name. This second copy follows the first at
    // once, so telling which is newest must work even for copies made moments apart.
    const std::string second = files::KeepAside(save);
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(files::NewestCopyAside(save), second);
}

TEST_F(FilesTest, OnlyTheTemporaryFilesOfInterruptedWritesAreRemoved) {
    const std::string folder = dataDir + "/save";
    fs::create_directories(folder + "/AllGameData.meta.tmp5_5");  // a folder, not a write's file
    const char* stale[] = {"AllGameData.meta.tmp4242_0", "prefs.json.tmp1_17"};
    // A write's temporary file is named as a base name, ".tmp", digits, "_" and digits. Each name
    // here misses one part: "a.tmp12" has no underscore, "a.tmp_3" no digits before it, "a.tmpx_3"
    // a letter there, and ".tmp1_2" no base name.
    const char* kept[] = {"AllGameData.meta", "notes.tmp", "a.tmp12", "a.tmp_3", "a.tmpx_3", ".tmp1_2"};
    for (const char* name : stale) ASSERT_TRUE(files::AtomicWrite(folder + "/" + name, std::string("x")));
    for (const char* name : kept) ASSERT_TRUE(files::AtomicWrite(folder + "/" + name, std::string("x")));
    // Two, although the folder made above has a matching name as well: only files are removed and
    // counted.
    EXPECT_EQ(files::RemoveStaleTemporaryFiles(folder), 2);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(folder + "/" + name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
    EXPECT_EQ(files::RemoveStaleTemporaryFiles(dataDir + "/no such folder"), 0);
}

TEST(JsonText, NestingDeeperThanAnyFileIsRefusedBeforeParsing) {
    // nested(2) gives "[[]]", so the depth is exactly the number passed in.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still allowed; one level more is refused.
    EXPECT_TRUE(json::ParseJson(nested(json::kMaxJsonDepth)));
    std::string error;
    EXPECT_FALSE(json::ParseJson(nested(json::kMaxJsonDepth + 1), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    // Brackets inside strings are text, however many.
    EXPECT_TRUE(json::ParseJson("{\"a\":\"" + nested(1000) + "\\\"[\"}"));
    // This text is shallow, so it passes the depth check and the failure comes from the parser,
    // with a different message.
    EXPECT_FALSE(json::ParseJson("{\"a\":", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos);
}

}  // namespace
