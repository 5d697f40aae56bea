#pragma once
// Data assets: every JSON file of a folder under the assets root, one record per file, in
// sorted file-name order so that catalogue positions stay the same from run to run.
#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

namespace engine::resources {

// Full paths of the ".json" files directly in the folder (relative to the assets root),
// sorted by file name. A missing folder gives none and a warning.
std::vector<std::string> ListAssetFiles(const std::string& folder);

// Every record of the folder. A file that does not parse or does not hold a T is skipped
// with a warning naming it.
template <class T>
std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& path : ListAssetFiles(folder)) {
        auto text = files::ReadText(path);
        auto record = text ? json::FromJsonText<T>(*text) : std::nullopt;
        if (!record) {
            Log::Warning("Data asset skipped (unreadable): " + path);
            continue;
        }
        out.push_back(std::make_shared<T>(std::move(*record)));
    }
    return out;
}

}  // namespace engine::resources
