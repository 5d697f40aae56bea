#pragma once
// Plays the game from a text script on the simulated clock, as a player would.
// The script format is described in examples/README.md.
#include <iosfwd>
#include <string>

namespace engine {
class Runtime;
class HeadlessBackend;
}  // namespace engine

// Runs the script file against a started game; returns the process exit code
// (0 when every line ran and every expectation held). Prints to stdout.
int RunPlayScript(engine::Runtime& runtime, engine::HeadlessBackend& backend, const std::string& path);

// The same, printing what the script shows (prints, failures, the result line) to `out`.
int RunPlayScript(engine::Runtime& runtime, engine::HeadlessBackend& backend, const std::string& path,
                  std::ostream& out);
