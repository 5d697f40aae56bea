#include "core/GameManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Prefs.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"
#include "vehicles/GarageManager.h"
#include "vehicles/GarageMenu.h"
#include "vehicles/OrbitCameraController.h"

// The showroom's test drive: the truck on view takes the kit's controls on the showroom floor; the
// orbit camera keeps circling it. Ending it parks the truck back on the showroom point, engine off.

using engine::vehicle::CarController;
using engine::vehicle::VehicleKit;

void GarageManager::SelectVehicle() {
    VehicleKit* kit = VehicleKit::instance;
    CarController* car = selectedIndex >= 0 && selectedIndex < static_cast<int>(_spawnedVehicles.size())
                             ? _spawnedVehicles[selectedIndex].Get()
                             : nullptr;
    if (!kit || !car || isTestDriving) return;
    kit->RegisterPlayerVehicle(car);
    car->StartEngine(false);
    car->canControl = true;
    engine::Prefs::SetInt(kTestDrivePref, selectedIndex);
    isTestDriving = true;
    GarageMenu::Get().ShowVehicleSelection(false);
    Show(showroomCanvas, true);
    if (GameManager::instance) GameManager::instance->CallFireBase("Garage_TestDrive_" + std::to_string(selectedIndex));
}

void GarageManager::DeSelectVehicle() {
    if (!isTestDriving) return;
    isTestDriving = false;
    if (VehicleKit* kit = VehicleKit::instance) {
        kit->controls.gas = kit->controls.brake = kit->controls.steer = 0;
        kit->DeRegisterPlayerVehicle();
    }
    CarController* car = selectedIndex >= 0 && selectedIndex < static_cast<int>(_spawnedVehicles.size())
                             ? _spawnedVehicles[selectedIndex].Get()
                             : nullptr;
    if (car) {
        if (engine::GameObject* at = spawnPosition.Get())
            car->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
        car->KillEngine();
        car->canControl = false;
        if (engine::physics::Rigidbody* body = car->body()) body->velocity = body->angularVelocity = {};
    }
    Show(showroomCanvas, false);
    GarageMenu::Get().ShowVehicleSelection(true);
    // The camera comes back to its showroom pose on the truck.
    if (OrbitCameraController* camera = mainCamera.Get()) camera->SetCameraTarget(car ? &car->gameObject() : nullptr);
}
