#pragma once
// Plays the game from a text script on the simulated clock, as a player would.
// The script format is described in examples/README.md.
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Runtime;
class HeadlessBackend;
class LogCapture;
}  // namespace engine

// What the game lends a script beyond the runtime.
struct PlayScriptHooks {
    // What expect-log searches: a capture started before the game, so that it holds the
    // start-up's lines. Without one, the lines logged from the script's start.
    engine::LogCapture* log = nullptr;
    // Writes this frame as a PNG; false when it cannot. Without it, screenshot fails.
    std::function<bool(const std::string& path)> screenshot;
    // Ends the game as a phone does (pause, quit) and starts it again on the same data, in the
    // scene it was in; hands back the new runtime and clock. `whileStopped`, when given, runs
    // between the two (on the data the game left); false from it makes the restart fail, though
    // the game starts again.
    // Without it, restart fails.
    std::function<bool(engine::Runtime*& runtime, engine::HeadlessBackend*& backend,
                       const std::function<bool()>& whileStopped)>
        restart;
};

// Runs the script file against a started game; returns the process exit code
// (0 when every line ran and every expectation held). Prints to stdout.
int RunPlayScript(engine::Runtime& runtime, engine::HeadlessBackend& backend, const std::string& path,
                  const PlayScriptHooks& hooks = {});

// The same, printing what the script shows (prints, failures, the result line) to `out`.
int RunPlayScript(engine::Runtime& runtime, engine::HeadlessBackend& backend, const std::string& path,
                  std::ostream& out, const PlayScriptHooks& hooks = {});

// Checks a script's text without running it: false after printing the first line that is not a
// valid command, as a run would.
bool CheckPlayScript(const std::string& script, std::ostream& out);
