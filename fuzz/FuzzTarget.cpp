/*
 * Keeps what the fuzz targets share: the list of entry points, one slot for a broken property and
 * a scratch data directory. In a replay Fail fills the slot and TakeFailure empties it, so it has
 * to be taken after each input or it is blamed on a later one. Under libFuzzer Fail aborts
 * instead.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"

namespace fuzz {
namespace {
std::string& Failure() {
    static std::string failure;
    return failure;
}
}  // namespace

std::vector<Target>& Targets() {
    // Built on first call, since registrations in other sources run during static initialization,
    // in no fixed order between files.
    static std::vector<Target> targets;
    return targets;
}

void Fail(const std::string& what) {
#ifdef MOTEL_LIBFUZZER
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
#else
    // The first failure wins; later ones are dropped until it is taken.
    if (Failure().empty()) Failure() = what;
#endif
}

std::string TakeFailure() {
    std::string what = std::move(Failure());
    Failure().clear();
    return what;
}

namespace {
// The process's scratch data directory, removed when the process ends.
struct ScratchDir {
    std::string path;
    ScratchDir() {
        std::random_device rd;
        path = (std::filesystem::temp_directory_path() / ("motel-fuzz-" + std::to_string(rd()) + std::to_string(rd())))
                   .string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

std::string FreshDataDir() {
    static const ScratchDir scratch;
    const std::string& dir = scratch.path;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    engine::App::SetPersistentDataPath(dir);
    engine::Prefs::Reload();
    Quiet();
    return dir;
}

void Quiet() { engine::Log::SetEchoToStderr(false); }

std::string AssetsDir() { return MOTEL_ASSETS_DIR; }

}  // namespace fuzz
