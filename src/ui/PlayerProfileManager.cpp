#include "ui/PlayerProfileManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

PlayerProfileManager* PlayerProfileManager::instance = nullptr;

void PlayerProfileManager::Start() { instance = this; }

void PlayerProfileManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void PlayerProfileManager::EnablePlayerProfileCreatedPanel(bool enable) {
    if (auto* panel = createProfilePanel.Get()) panel->SetActive(enable);
}

void PlayerProfileManager::InitializedPlayerProfile() { engine::Log::Info("Profile Loaded!"); }

MOTEL_REGISTER_COMPONENT(PlayerProfileManager);
