#pragma once
// Runs the real game binary headless on a play script, as a player's run would.
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

struct RunResult {
    int exitCode;
    std::string output;
};

// Runs a shell command: its exit code (-1 when it did not exit) and what it printed.
inline RunResult RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " MOTEL_SIM_EXE};
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A new game started at the menu on `dataDir` (reused: the game plays on from its save);
// the exit code and what the run printed. The device's locale is `locale` (the scripts are
// written for an English one, whatever the machine running the tests has).
inline RunResult RunGameBinary(const std::string& dataDir, const std::string& script,
                               const std::string& locale = "C.UTF-8") {
    return RunCommand("LC_ALL='" + locale + "' '" MOTEL_SIM_EXE "' --headless --scene menu --data-dir '" + dataDir +
                      "' --script '" + script + "' 2>/dev/null");
}

// A new, empty data dir for one run, named after it: runs side by side (parallel tests, other
// checkouts' test runs) never share one.
inline std::string FreshDataDir(const std::string& name) {
    std::random_device random;
    auto dir = std::filesystem::temp_directory_path() /
               ("motel-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    return dir.string();
}
