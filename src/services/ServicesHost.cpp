/*
 * Holds the one host default that needs the complete Text type, which the header only
 * forward-declares.
 */
#include "services/ServicesHost.h"

#include "platform/ui/Text.h"

void ServicesHost::ShowLocalizedText(engine::ui::Text& text, const std::string& source) { text.text = source; }
