#include "vehicles/GarageManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

GarageManager* GarageManager::instance = nullptr;

void GarageManager::Start() { instance = this; }

void GarageManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void GarageManager::CreateVehicles() { engine::Log::Info("Garage showroom: no truck copies yet"); }

MOTEL_REGISTER_COMPONENT(GarageManager);
