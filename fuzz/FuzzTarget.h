#pragma once
// A fuzz target: one entry point that takes any bytes. Built two ways from the same source:
// with MOTEL_LIBFUZZER it is a libFuzzer harness (fuzz/README.md); without it, it registers
// itself so that the test run replays every committed corpus and regression file through it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
    std::string name;  // also the folder of its corpus and regressions: fuzz/corpus/<name>
    Entry entry;
};

std::vector<Target>& Targets();

struct Registration {
    Registration(const char* name, Entry entry) { Targets().push_back({name, entry}); }
};

// A property every input must keep broke: the fuzzer stops on it as on a crash; a replay
// records it for the test to report.
void Fail(const std::string& what);
// What broke during the last replayed input ("" when nothing did); clears it.
std::string TakeFailure();

// Mutes the log's echo to stderr: thousands of rejected inputs a second would drown the
// fuzzer's own output.
void Quiet();
// A fresh, empty data directory for this process, made the game's persistent data path (quiet).
std::string FreshDataDir();
// The assets the game ships (scenes, templates, catalogues).
std::string AssetsDir();

}  // namespace fuzz

#define MOTEL_FUZZ_CHECK(condition)                 \
    do {                                            \
        if (!(condition)) ::fuzz::Fail(#condition); \
    } while (0)

#ifdef MOTEL_LIBFUZZER
#define MOTEL_FUZZ_TARGET(name)                                               \
    static void name##Entry(const uint8_t* data, size_t size);                \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        name##Entry(data, size);                                              \
        return 0;                                                             \
    }                                                                         \
    static void name##Entry(const uint8_t* data, size_t size)
#else
#define MOTEL_FUZZ_TARGET(name)                                         \
    static void name##Entry(const uint8_t* data, size_t size);          \
    static ::fuzz::Registration name##Registration(#name, name##Entry); \
    static void name##Entry(const uint8_t* data, size_t size)
#endif
