#pragma once
// A job running when the game ends is not kept: its trailer and markers go with the scene, and
// the next start clears what is left so that no toll charges without a job. The player is told
// once, at the first start after, so the job does not just seem lost. A stored flag, set while a
// job runs, carries the news across a quit.
namespace CancelledJobNotice {
inline constexpr const char* kMessage = "Your last job was cancelled when you left the road.";

void JobStarted();
// The job was finished or given up: there is nothing to tell.
void JobEnded();
// True once after a start that found the last job gone; it forgets the flag.
bool Take();
}  // namespace CancelledJobNotice
