// The engine stands on its own: nothing in src/platform includes game code, and inside the
// platform a folder includes only folders on a lower floor, so that the layers can be read,
// built and tested from the ground up. The game's folders have floors of their own above the
// platform, checked the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The floor of each platform folder; runtime is the ground floor. A folder may include its own
// files and those of any lower floor. A new folder takes its place here when it is made.
const std::map<std::string, int> kFloors = {
    {"runtime", 0}, {"json", 1},     {"scene", 1},   {"nrbf", 1},      {"text", 1}, {"lighting", 1},
    {"audio", 1},   {"input", 1},    {"nav", 1},     {"web", 1},       {"fx", 1},   {"physics", 2},
    {"ui", 2},      {"render", 2},   {"device", 2},  {"resources", 2}, {"anim", 3}, {"vehicle", 3},
    {"sdk", 3},     {"headless", 4}, {"desktop", 4}, {"", 5},  // the files at src/platform itself, which install the services
};

const std::set<std::string> kGameFolders = {"core", "floor", "ui", "vehicles", "services", "game", "app"};

// Includes that break the floors today and wait for the runtime to be split: the frame loop
// loads scenes at the end of a frame, and the registry reads plain scene values as JSON.
const std::set<std::pair<std::string, std::string>> kKnownUpward = {
    {"runtime/Runtime.cpp", "platform/runtime/SceneLoader.h"},
    {"runtime/Registry.h", "platform/json/JsonReader.h"},
};

// Calls `each(file, include)` for every quoted include of the .h and .cpp files under `dir`,
// `file` named relative to `base`.
void ForEachInclude(const fs::path& dir, const fs::path& base,
                    const std::function<void(const std::string&, const std::string&)>& each) {
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::string file = fs::relative(entry.path(), base).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, includeLine)) each(file, m[1]);
    }
}

// Every include of a file under `platformRoot` that the rules refuse, as "file: include (why)".
std::vector<std::string> IncludeProblems(const fs::path& platformRoot) {
    std::vector<std::string> problems;
    std::set<std::string> homeless;
    ForEachInclude(platformRoot, platformRoot, [&](const std::string& file, const std::string& inc) {
        std::string folder = file.find('/') == std::string::npos ? "" : file.substr(0, file.find('/'));
        auto floor = kFloors.find(folder);
        if (floor == kFloors.end()) {
            if (homeless.insert(file).second) problems.push_back(file + ": folder " + folder + " has no floor yet");
            return;
        }
        std::string top = inc.substr(0, inc.find('/'));
        if (inc.find("..") != std::string::npos) {
            problems.push_back(file + ": " + inc + " (a relative path hides where it leads)");
        } else if (kGameFolders.contains(top)) {
            problems.push_back(file + ": " + inc + " (game code)");
        } else if (top == "platform") {
            std::string rest = inc.substr(inc.find('/') + 1);
            std::string to = rest.find('/') == std::string::npos ? "" : rest.substr(0, rest.find('/'));
            if (to == folder || kKnownUpward.contains({file, inc})) return;
            auto target = kFloors.find(to);
            if (target == kFloors.end())
                problems.push_back(file + ": " + inc + " (no such platform folder)");
            else if (target->second >= floor->second)
                problems.push_back(file + ": " + inc + " (" + to + " is not below " + folder + ")");
        }
    });
    return problems;
}

// The game's floors above the platform. A folder includes its own files, the platform and the
// folders of lower floors; a call that must go up goes through an interface the lower floor
// declares and the upper one installs (services' ServicesHost, core's CoreHost).
const std::map<std::string, int> kGameFloors = {
    // The SDK wrappers (ads, analytics, attribution, remote configuration, connectivity, push,
    // purchases): they stand on the platform's SDK stand-ins and know nothing of the game.
    {"services", 0},
    // Records, economy, levels, catalogues, clock, the save store: what every floor reads.
    {"core", 1},
    // The business floor and the trucks and cities, side by side: neither includes the other.
    {"floor", 2},
    {"vehicles", 2},
    // HUD, panels, menus, tutorial, localization: they show what the floors below hold.
    {"ui", 3},
    // The orchestrators: the gameplay and menu start-ups, whatever calls across every folder.
    {"game", 4},
    // The command line and play scripts run the whole game.
    {"app", 5},
};

// Every include of a file under `srcRoot`'s game folders that the game floors refuse.
std::vector<std::string> GameIncludeProblems(const fs::path& srcRoot) {
    std::vector<std::string> problems;
    for (auto& [folder, floor] : kGameFloors) {
        if (!fs::exists(srcRoot / folder)) continue;
        ForEachInclude(srcRoot / folder, srcRoot, [&](const std::string& file, const std::string& inc) {
            std::string top = inc.substr(0, inc.find('/'));
            if (inc.find("..") != std::string::npos) {
                problems.push_back(file + ": " + inc + " (a relative path hides where it leads)");
                return;
            }
            if (top == "platform" || top == folder) return;
            auto target = kGameFloors.find(top);
            if (target == kGameFloors.end())
                problems.push_back(file + ": " + inc + " (no such folder)");
            else if (target->second >= floor)
                problems.push_back(file + ": " + inc + " (" + top + " is not below " + folder + ")");
        });
    }
    return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "\n  " + l;
    return out;
}

TEST(IncludeRules, ThePlatformIncludesNoGameCodeAndOnlyLowerFloors) {
    auto problems = IncludeProblems(fs::path(MOTEL_TESTS_DIR) / ".." / "src" / "platform");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(IncludeRules, EachGameFolderIncludesOnlyItselfThePlatformAndLowerFloors) {
    auto problems = GameIncludeProblems(fs::path(MOTEL_TESTS_DIR) / ".." / "src");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(IncludeRules, TheGameCheckRefusesEachKindOfInclude) {
    fs::path root = fs::temp_directory_path() / ("motel-game-include-rules-" + std::to_string(::getpid()));
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"services/Ads.cpp", "platform/sdk/AdNetwork.h", true},
        {"services/Ads.cpp", "services/Other.h", true},
        {"services/Ads.cpp", "core/GameManager.h", false},
        {"core/Level.cpp", "services/FirebaseManager.h", true},
        {"core/Level.cpp", "ui/UIController.h", false},
        {"floor/Box.cpp", "core/GameController.h", true},
        {"floor/Box.cpp", "vehicles/Vehicle.h", false},  // side by side
        {"vehicles/Vehicle.cpp", "floor/Box.h", false},
        {"ui/Panel.cpp", "floor/Box.h", true},
        {"ui/Panel.cpp", "game/GameHost.h", false},
        {"game/Startup.cpp", "ui/MainMenu.h", true},
        {"app/Main.cpp", "game/GameHost.h", true},
        {"core/Level.cpp", "../ui/UIController.h", false},
        {"core/Level.cpp", "gadgets/Gadget.h", false},
    };
    for (auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file) << "#include <vector>\n#include \"" << c.include << "\"\n";
        EXPECT_EQ(GameIncludeProblems(root).empty(), c.allowed) << c.file << " including " << c.include;
    }
    fs::remove_all(root);
}

TEST(IncludeRules, TheCheckRefusesEachKindOfInclude) {
    fs::path root = fs::temp_directory_path() / ("motel-include-rules-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"ui/Button.cpp", "platform/runtime/Log.h", true},
        {"ui/Button.cpp", "platform/ui/Text.h", true},
        {"ui/Button.cpp", "ui/UIController.h", false},  // the game's ui, not the platform's
        {"physics/World.cpp", "core/GameController.h", false},
        {"runtime/Clock.cpp", "platform/input/Input.h", false},
        {"json/Reader.cpp", "platform/scene/Camera.h", false},  // same floor
        {"desktop/Window.cpp", "platform/anim/Animator.h", true},
        {"anim/Animator.cpp", "../floor/Box.h", false},
        {"render/Mesh.cpp", "platform/nowhere/X.h", false},
        {"gadgets/Gadget.cpp", "platform/runtime/Log.h", false},  // a folder with no floor
    };
    for (auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file) << "#include <vector>\n#include \"" << c.include << "\"\n";
        EXPECT_EQ(IncludeProblems(root).empty(), c.allowed) << c.file << " including " << c.include;
    }
    fs::remove_all(root);
}

}  // namespace
