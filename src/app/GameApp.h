#pragma once
// Runs the game with the chosen backend; main() and the tests share it.
#include <string>

struct GameOptions {
    bool headless = true;
    std::string dataDir;  // empty: the XDG data directory
    std::string assetsDir;
    std::string scene;     // empty: the gameplay scene
    double seconds = 200;  // headless: seconds of game time to run
    std::string script;    // headless: a play script to run instead of a fixed time
    float frameTime = 1.0f / 60.0f;
    // Desktop: write the frame seen after `seconds` of simulated play to this PNG, then exit.
    std::string screenshot;
    // Desktop: the window's (and the screenshot's) size in pixels.
    int width = 1280;
    int height = 720;
    // Desktop: the frame-time readout on screen from the start (F3 toggles it).
    bool stats = false;
};

// Returns the process exit code.
int RunGame(const GameOptions& options);
