// motel-sim: picks the backend, loads the first scene and runs the loop.
//   motel-sim --headless [--data-dir DIR] [--seconds N] [--scene NAME]
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    GameOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "motel-sim: " << arg << " needs " << what << "\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            options.dataDir = next("a directory");
        } else if (arg == "--seconds") {
            std::string v = next("a number");
            char* end = nullptr;
            options.seconds = std::strtod(v.c_str(), &end);
            if (!end || *end || options.seconds < 0) {
                std::cerr << "motel-sim: --seconds needs a number, not " << v << "\n";
                return 2;
            }
        } else if (arg == "--scene") {
            options.scene = next("a scene name");
        } else if (arg == "--script") {
            options.script = next("a script file");
        } else if (arg == "--assets") {
            options.assetsDir = next("a directory");
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: motel-sim --headless [--data-dir DIR] [--seconds N | --script FILE] [--scene NAME]\n";
            return 0;
        } else {
            std::cerr << "motel-sim: unknown option " << arg << " (try --help)\n";
            return 2;
        }
    }
    if (options.assetsDir.empty()) {
        // Next to the binary's source tree when built here; an installed copy beside the binary.
        std::filesystem::path beside = std::filesystem::path(argv[0]).parent_path() / "assets";
        options.assetsDir = std::filesystem::exists(beside) ? beside.string() : std::string(MOTEL_ASSETS_DIR);
    }
    return RunGame(options);
}
