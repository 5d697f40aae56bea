/*
 * The presence of the stored key is the whole state: JobStarted creates it, JobEnded and Take
 * delete it, and its value is never read.
 */
#include "vehicles/jobs/CancelledJobNotice.h"

#include "platform/runtime/Prefs.h"

namespace {
constexpr const char* kKey = "JobLeftRunning";
}

namespace CancelledJobNotice {
void JobStarted() { engine::Prefs::SetInt(kKey, 1); }

void JobEnded() {
    if (engine::Prefs::HasKey(kKey)) engine::Prefs::DeleteKey(kKey);
}

bool Take() {
    if (!engine::Prefs::HasKey(kKey)) return false;
    engine::Prefs::DeleteKey(kKey);
    return true;
}
}  // namespace CancelledJobNotice
