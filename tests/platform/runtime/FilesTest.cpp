/*
 * Checks how file reading, stale-file cleanup and JSON parsing answer bad input: with an empty
 * result, a count or an error text, never an exception. The file tests work inside the fixture's
 * dataDir and read the reasons back from a LogCapture. The JSON test hands strings straight to the
 * parser, so it runs without the fixture.
 */
#include <gtest/gtest.h>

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
    // The explicit length 4 keeps the NUL inside "/a\0b". Without it the string would end at "/a"
    // and the case would only test a missing file.
    const Case cases[] = {
        {dataDir + "/scenes", "it is not a file"},
        {dataDir + "/scenes/", "it is not a file"},
        {dataDir + std::string("/a\0b", 4), "NUL byte"},
        {"", "empty"},
        {dataDir + "/missing.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(files::ReadAll(c.path));
        EXPECT_FALSE(files::ReadText(c.path));
        if (*c.reason)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        else
            EXPECT_TRUE(log.Lines().empty());
    }
    // A NUL in the content, unlike one in the path, is ordinary data: all three bytes must come
    // back.
    ASSERT_TRUE(files::AtomicWrite(dataDir + "/ok.txt", std::string("a\0b", 3)));
    EXPECT_EQ(files::ReadText(dataDir + "/ok.txt"), std::string("a\0b", 3));
}

TEST_F(FilesTest, OnlyTheTemporaryFilesOfInterruptedWritesAreRemoved) {
    const std::string folder = dataDir + "/save";
    fs::create_directories(folder + "/AllGameData.meta.tmp5_5");  // a folder, not a write's file
    const char* stale[] = {"AllGameData.meta.tmp4242_0", "prefs.json.tmp1_17"};
    // Each name misses one part of "name.tmp<digits>_<digits>": "a.tmp12" has no underscore,
    // "a.tmp_3" no digits before it, "a.tmpx_3" a letter there, and ".tmp1_2" nothing in front.
    const char* kept[] = {"AllGameData.meta", "notes.tmp", "a.tmp12", "a.tmp_3", "a.tmpx_3", ".tmp1_2"};
    for (const char* name : stale) ASSERT_TRUE(files::AtomicWrite(folder + "/" + name, std::string("x")));
    for (const char* name : kept) ASSERT_TRUE(files::AtomicWrite(folder + "/" + name, std::string("x")));
    EXPECT_EQ(files::RemoveStaleTemporaryFiles(folder), 2);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(folder + "/" + name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
    EXPECT_EQ(files::RemoveStaleTemporaryFiles(dataDir + "/no such folder"), 0);
}

TEST(JsonText, NestingDeeperThanAnyFileIsRefusedBeforeParsing) {
    // nested(2) gives "[[]]", so the depth equals the argument and the text is valid JSON. Only
    // the depth limit can refuse it.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(json::ParseJson(nested(json::kMaxJsonDepth)));
    std::string error;
    EXPECT_FALSE(json::ParseJson(nested(json::kMaxJsonDepth + 1), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    // Brackets inside strings are text, however many.
    EXPECT_TRUE(json::ParseJson("{\"a\":\"" + nested(1000) + "\\\"[\"}"));
    EXPECT_FALSE(json::ParseJson("{\"a\":", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos);
}

}  // namespace
