// Every committed fuzz input, seeds and the regression inputs of fixed faults alike, replayed
// through the same entry points the fuzzers use, so that a fixed crash stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "FuzzTarget.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const fuzz::Target& t : fuzz::Targets()) names.push_back(t.name);
    std::sort(names.begin(), names.end());
    return names;
}

// With the error code, a folder that doesn't exist gives an empty range and doesn't throw, so a
// target may have no regressions. Directory order is unspecified, hence the sort.
std::vector<std::string> InputsOf(const std::string& name) {
    std::vector<std::string> paths;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(MOTEL_FUZZ_DIR) / kind / name;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file()) paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class CorpusReplay : public ::testing::TestWithParam<std::string> {
protected:
    // Runs after a fatal assertion too, so a target that turned the echo off can't silence later
    // tests.
    void TearDown() override { engine::Log::SetEchoToStderr(true); }
};

TEST_P(CorpusReplay, EveryInputRunsAndKeepsItsProperties) {
    const std::string& name = GetParam();
    // The begin and end come from separate calls, so Targets() must return the same container each
    // time.
    auto target = std::find_if(fuzz::Targets().begin(), fuzz::Targets().end(),
                               [&](const fuzz::Target& t) { return t.name == name; });
    ASSERT_NE(target, fuzz::Targets().end());
    const std::vector<std::string> inputs = InputsOf(name);
    EXPECT_FALSE(inputs.empty()) << "no seed corpus for " << name;
    for (const std::string& path : inputs) {
        SCOPED_TRACE(path);
        std::optional<std::vector<uint8_t>> bytes = engine::files::ReadAll(path);
        ASSERT_TRUE(bytes);
        // For an empty file the size is 0 and the pointer may be null, so an entry must check the
        // size before reading.
        target->entry(bytes->data(), bytes->size());
        // Asked after each input, so that a broken property is reported with the path that caused
        // it.
        EXPECT_EQ(fuzz::TakeFailure(), "");
    }
}

// The target name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The replay looks up folders by target name, so a misnamed folder would be skipped without
// notice; this test catches it.
TEST(CorpusFolders, EachBelongsToATarget) {
    const std::vector<std::string> names = TargetNames();
    const std::set<std::string> known(names.begin(), names.end());
    for (const char* kind : {"corpus", "regressions"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fs::path(MOTEL_FUZZ_DIR) / kind, ec))
            EXPECT_TRUE(known.count(entry.path().filename().string())) << entry.path();
    }
}

}  // namespace
