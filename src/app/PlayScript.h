#pragma once
// Plays the game from a text script on the simulated clock, as a player would.
// The script format is described in examples/README.md.
#include <iosfwd>
#include <string>

namespace engine {
class Runtime;
class HeadlessBackend;
class LogCapture;
}  // namespace engine

// Runs the script file against a started game; returns the process exit code
// (0 when every line ran and every expectation held). Prints to stdout. `log`, when given, is
// what expect-log searches (a capture started before the game, so it holds the start-up's
// lines); otherwise the lines logged from now on.
int RunPlayScript(engine::Runtime& runtime, engine::HeadlessBackend& backend, const std::string& path,
                  engine::LogCapture* log = nullptr);

// The same, printing what the script shows (prints, failures, the result line) to `out`.
int RunPlayScript(engine::Runtime& runtime, engine::HeadlessBackend& backend, const std::string& path,
                  std::ostream& out, engine::LogCapture* log = nullptr);
