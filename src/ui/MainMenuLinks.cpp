#include "core/GameManager.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "ui/MainMenu.h"

// The menu's outbound links and the three vibration test buttons. This platform has no
// vibration motor: a pulse is only logged.

void MainMenu::OnDiscordLinkPressed(const std::string& url) {
    if (GameManager::instance) GameManager::instance->OnDiscordLinkPressed(url);
}

void MainMenu::VantorGameLink() {
    if (GameManager::instance) GameManager::instance->CallFireBase("VantorAdClicked");
    if (vantorGameUrl.empty()) {
        engine::Log::Warning("No store page set for the maker's other game");
        return;
    }
    engine::App::OpenURL(vantorGameUrl);
}

namespace {

void Pulse(const char* strength) {
    engine::Log::Info(std::string(strength) + " Vibration");
    engine::Log::Info("No vibration on this device; the pulse is only logged");
}

}  // namespace

void MainMenu::LightVibration() { Pulse("Light"); }
void MainMenu::MediumVibration() { Pulse("Medium"); }
void MainMenu::HardVibration() { Pulse("Hard"); }
