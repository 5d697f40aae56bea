// motel-sim: picks the backend, loads the first scene and runs the loop.
//   motel-sim [--size WxH] [--data-dir DIR] [--scene NAME] [--stats]       a window
//   motel-sim --screenshot FILE.png [--seconds N] [--scene NAME] [--size WxH]
//   motel-sim --headless [--data-dir DIR] [--seconds N | --script FILE] [--scene NAME]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    GameOptions options;
    options.headless = false;  // a person running the game gets the window
    bool secondsGiven = false;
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
            // "inf" and "1e400" would never end the run; "nan" and "" would end it at once.
            if (v.empty() || !end || *end || !std::isfinite(options.seconds) || options.seconds < 0) {
                std::cerr << "motel-sim: --seconds needs a number, not " << v << "\n";
                return 2;
            }
            secondsGiven = true;
        } else if (arg == "--scene") {
            options.scene = next("a scene name");
        } else if (arg == "--script") {
            options.script = next("a script file");
        } else if (arg == "--assets") {
            options.assetsDir = next("a directory");
        } else if (arg == "--screenshot") {
            options.screenshot = next("a PNG file");
        } else if (arg == "--size") {
            std::string v = next("a size such as 1280x720");
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                std::cerr << "motel-sim: --size needs WIDTHxHEIGHT (16 to 8192 each), not " << v << "\n";
                return 2;
            }
            options.width = w;
            options.height = h;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: motel-sim [--size WxH] [--data-dir DIR] [--scene NAME] [--stats]\n"
                         "       motel-sim --screenshot FILE.png [--seconds N] [--scene NAME] [--size WxH]\n"
                         "       motel-sim --headless [--data-dir DIR] [--seconds N | --script FILE] [--scene NAME]\n";
            return 0;
        } else {
            std::cerr << "motel-sim: unknown option " << arg << " (try --help)\n";
            return 2;
        }
    }
    if (!options.script.empty()) options.headless = true;  // scripts play on the simulated clock
    if (!options.screenshot.empty()) {
        if (options.headless) {
            std::cerr << "motel-sim: --screenshot draws the game, so it cannot be --headless\n";
            return 2;
        }
        if (!secondsGiven) options.seconds = 2;
    }
    if (options.assetsDir.empty()) {
        // Next to the binary's source tree when built here; an installed copy beside the binary.
        std::filesystem::path beside = std::filesystem::path(argv[0]).parent_path() / "assets";
        options.assetsDir = std::filesystem::exists(beside) ? beside.string() : std::string(MOTEL_ASSETS_DIR);
    }
    return RunGame(options);
}
