// The deletion of the player's local progress (the clear-data button's step).
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/App.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// The older single-record files sit beside the data directory, its path glued to the file's
// name: every file whose name starts that way and ends in ".meta".
std::vector<fs::path> OlderSingleRecordFiles() {
    const std::string glued = SerializationManager::LegacyPath("");
    const std::string base = glued.substr(0, glued.size() - std::string(".meta").size());
    const bool inside = !base.empty() && base.back() == '/';
    const fs::path folder = inside ? fs::path(base) : fs::path(base).parent_path();
    const std::string prefix = inside ? "" : fs::path(base).filename().string();
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || name.size() <= prefix.size() + 5) continue;
        if (name.compare(0, prefix.size(), prefix) == 0 && name.ends_with(".meta")) found.push_back(it->path());
    }
    return found;
}

}  // namespace

bool PlayServicesManager::DeleteLocalData() {
    const fs::path dataDir = engine::App::PersistentDataPath();
    const fs::path bin = dataDir / ".deleting";
    std::error_code ec;
    // What an earlier deletion could not remove is deleted data already.
    fs::remove_all(bin, ec);
    if (fs::create_directories(bin, ec); ec) {
        Log::Warning("Game data not deleted: " + bin.string() + " could not be made (" + ec.message() + ")");
        return false;
    }
    // Everything moves into one folder first, so that a failure puts every file back.
    std::vector<std::pair<fs::path, fs::path>> moved;
    auto move = [&](const fs::path& from, const fs::path& to) {
        fs::rename(from, to, ec);
        if (ec) {
            Log::Warning("Game data not deleted: " + from.string() + " could not be moved (" + ec.message() + ")");
            return false;
        }
        moved.emplace_back(from, to);
        return true;
    };
    bool all = true;
    if (const fs::path folder = SerializationManager::SaveFolder(); fs::exists(folder, ec))
        all = move(folder, bin / folder.filename());
    for (const fs::path& file : all ? OlderSingleRecordFiles() : std::vector<fs::path>{})
        if (!(all = move(file, bin / file.filename()))) break;
    if (!all) {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            std::error_code back;
            fs::rename(it->second, it->first, back);
            if (back) Log::Error("Could not put back " + it->first.string() + "; it is in " + it->second.string());
        }
        fs::remove_all(bin, ec);
        return false;
    }
    fs::remove_all(bin, ec);
    if (ec) Log::Warning("Deleted game data is left in " + bin.string() + " (" + ec.message() + ")");
    // Nothing that was read from the files stays behind for the next loaders.
    ClearDictionary();
    Log::Info("Game data deleted");
    return true;
}
