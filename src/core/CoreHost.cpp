/*
 * Get falls back to a do-nothing host, also after Install(nullptr), so it never returns null.
 */
#include "core/CoreHost.h"

namespace {
CoreHost gNothingInstalled;
CoreHost* gInstalled = nullptr;
}  // namespace

CoreHost& CoreHost::Get() { return gInstalled ? *gInstalled : gNothingInstalled; }

void CoreHost::Install(CoreHost* host) {
    gInstalled = host;
    ServicesHost::Install(host);
}
