#pragma once
// Plays the game from a text script on the simulated clock, as a player would.
#include <string>

namespace engine {
class Runtime;
class HeadlessBackend;
}  // namespace engine

// Runs the script file against a started game; returns the process exit code
// (0 when every line ran and every expectation held).
int RunPlayScript(engine::Runtime& runtime, engine::HeadlessBackend& backend, const std::string& path);
