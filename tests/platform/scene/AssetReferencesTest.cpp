// Every scene and template the game ships loads without an unknown component type or a
// reference that leads nowhere: either would leave a manager without its panel, or an
// object without its behaviour, with nothing but a log line to show for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "support/HeadlessFixture.h"

namespace fs = std::filesystem;
using engine::LogCapture;

namespace {

// What the loader says when a file names something that is not there.
const char* const kProblems[] = {
    "Unknown component type",  "Scene reference",
    "Scene binding",           "Asset not found",
    "Asset is not valid JSON", "Skipping a malformed scene object",
    "Cannot load scene",       "Cannot instantiate template",
};

std::vector<std::string> Problems(const LogCapture& log) {
    std::vector<std::string> found;
    for (auto& line : log.Lines())
        for (const char* p : kProblems)
            if (line.text.find(p) != std::string::npos) {
                found.push_back(line.text);
                break;
            }
    return found;
}

std::vector<std::string> AssetFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(fs::path(MOTEL_ASSETS_DIR) / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), MOTEL_ASSETS_DIR).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "\n  " + l;
    return out;
}

nlohmann::ordered_json ReadJson(const std::string& assetPath) {
    std::ifstream in(fs::path(MOTEL_ASSETS_DIR) / assetPath);
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

// Templates that a scene file names (directly or inside another template): they are parts of
// that scene, and their references may lead to its other objects.
void CollectSceneParts(const nlohmann::ordered_json& node, std::set<std::string>& parts) {
    if (node.is_array()) {
        for (auto& n : node) CollectSceneParts(n, parts);
        return;
    }
    if (!node.is_object()) return;
    if (auto t = node.find("template"); t != node.end() && t->is_string() && parts.insert(t->get<std::string>()).second)
        CollectSceneParts(ReadJson(t->get<std::string>()), parts);
    for (const char* key : {"objects", "children"})
        if (auto it = node.find(key); it != node.end()) CollectSceneParts(*it, parts);
}

// Every string in `node` that names a file under the assets folder (a sprite, a sound, a
// template, a timeline) and the file is not there, with where it stood.
void CollectMissingAssets(const nlohmann::ordered_json& node, const std::string& where,
                          std::vector<std::string>& missing) {
    static const std::regex assetPath(
        R"(^(templates|sprites|sounds|anim|scenes|DataLoad|settings|localization)/.+\.\w+$)");
    if (node.is_string()) {
        const std::string path = node.get<std::string>();
        if (std::regex_match(path, assetPath) && !fs::exists(fs::path(MOTEL_ASSETS_DIR) / path))
            missing.push_back(where + ": " + path);
    } else if (node.is_array() || node.is_object()) {
        for (auto& child : node) CollectMissingAssets(child, where, missing);
    }
}

class AssetReferencesTest : public HeadlessFixture {};

TEST_F(AssetReferencesTest, BothScenesLoadWithEveryTypeAndReferenceResolved) {
    for (const char* scene : {"menu", "gameplay"}) {
        NewRuntime();
        LogCapture log;
        EXPECT_TRUE(LoadScene(scene)) << scene;
        auto problems = Problems(log);
        EXPECT_TRUE(problems.empty()) << scene << ":" << Joined(problems);
    }
}

// The templates the game instantiates while it runs (boxes, items, trucks, buttons) stand on
// their own; those that are parts of a scene were checked with it above.
TEST_F(AssetReferencesTest, EveryOtherTemplateInstantiatesOnItsOwnWithEverythingResolved) {
    std::set<std::string> sceneParts;
    for (const char* scene : {"scenes/menu.json", "scenes/gameplay.json"})
        CollectSceneParts(ReadJson(scene), sceneParts);
    ASSERT_TRUE(sceneParts.contains("templates/HUD.json"));
    auto templates = AssetFiles("templates");
    ASSERT_FALSE(templates.empty());
    for (auto& path : templates) {
        if (sceneParts.contains(path)) continue;
        NewRuntime();
        LogCapture log;
        engine::SceneLoader loader(*runtime);
        EXPECT_NE(loader.InstantiateTemplate(path, nullptr, nullptr, nullptr), nullptr) << path;
        auto problems = Problems(log);
        EXPECT_TRUE(problems.empty()) << path << ":" << Joined(problems);
    }
}

TEST_F(AssetReferencesTest, EveryAssetThatAFileNamesIsThere) {
    std::vector<std::string> missing;
    auto files = AssetFiles("templates");
    for (const char* scene : {"scenes/menu.json", "scenes/gameplay.json"}) files.push_back(scene);
    for (auto& file : files) CollectMissingAssets(ReadJson(file), file, missing);
    EXPECT_TRUE(missing.empty()) << Joined(missing);

    // The check itself: a sound that is not there is caught, one that is is not, and texts
    // that only look like paths are left alone.
    missing.clear();
    CollectMissingAssets(nlohmann::ordered_json::parse(R"({"a": {"clip": "sounds/Nope.wav"},
        "b": ["sounds/Pick.wav", "Tap to Pick Box!", "templates/ are here"]})"),
                         "case", missing);
    EXPECT_EQ(missing, std::vector<std::string>{"case: sounds/Nope.wav"});
}

// The check itself: a template with each kind of fault is caught.
TEST_F(AssetReferencesTest, TheCheckCatchesEachKindOfBrokenReference) {
    struct Case {
        const char* why;
        const char* object;
    };
    const Case cases[] = {
        {"a type no code registers", R"({"name": "A", "components": [{"type": "NoSuchComponent"}]})"},
        {"a reference to a child that is not there",
         R"({"name": "A", "components": [{"type": "ScrollRect", "content": "Missing/Content"}]})"},
        {"a reference to an object without the wanted component",
         R"({"name": "A", "components": [{"type": "ScrollRect", "content": "Plain"}], "children": [{"name": "Plain"}]})"},
        {"a button bound to a method its target does not have",
         R"({"name": "A", "components": [{"type": "Button", "onClick": [{"target": "", "component": "Button", "method": "NoSuchMethod"}]}]})"},
        {"a button bound to a component its target does not have",
         R"({"name": "A", "components": [{"type": "Button", "onClick": [{"target": "", "component": "ScrollRect", "method": "Press"}]}]})"},
        {"a nested template that does not exist",
         R"({"name": "A", "children": [{"template": "templates/Nope.json"}]})"},
    };
    fs::path dir = fs::path(dataDir) / "broken";
    fs::create_directories(dir);
    for (auto& c : cases) {
        NewRuntime();
        fs::path file = dir / "case.json";
        { std::ofstream(file) << c.object; }
        LogCapture log;
        engine::SceneLoader loader(*runtime);
        loader.InstantiateTemplate(file.string(), nullptr, nullptr, nullptr);
        EXPECT_FALSE(Problems(log).empty()) << c.why;
    }
}

}  // namespace
