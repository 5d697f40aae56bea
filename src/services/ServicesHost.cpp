#include "services/ServicesHost.h"

#include "platform/ui/Text.h"

namespace {
ServicesHost gNothingInstalled;
ServicesHost* gInstalled = nullptr;
}  // namespace

void ServicesHost::ShowLocalizedText(engine::ui::Text& text, const std::string& source) { text.text = source; }

ServicesHost& ServicesHost::Get() { return gInstalled ? *gInstalled : gNothingInstalled; }

void ServicesHost::Install(ServicesHost* host) { gInstalled = host; }
