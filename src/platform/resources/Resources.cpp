/*
 * Finds the JSON files of one asset folder, without its subfolders, and returns their paths in a
 * fixed order.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/runtime/Runtime.h"

namespace engine::resources {

std::vector<std::string> ListAssetFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    fs::path dir = fs::path(Runtime::Current().AssetsRoot()) / folder;
    std::error_code ec;
    // Also taken when the path names a file; the error code keeps a failed lookup from throwing.
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("Data asset folder not found: " + dir.string());
        return paths;
    }
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") paths.push_back(entry.path().string());
    // Sorted by file name alone: the folder part is the same for all.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace engine::resources
