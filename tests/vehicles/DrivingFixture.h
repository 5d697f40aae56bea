/*
 * Boots the whole gameplay scene before each test and hands the test the player's truck in `car`.
 * SetUp switches the services on ahead of the base set-up, and StartGameplay then runs the
 * start-up and picks up the bound truck. A test that calls NewRuntime must call StartGameplay
 * again, because `car` points into the runtime it was taken from.
 */
#pragma once
// The whole gameplay scene with its start-up run to the end: the truck spawned and bound.
#include "core/GameController.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UiInput.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "vehicles/VehicleController.h"
#include "vehicles/city/RegionManager.h"

class DrivingFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        StartGameplay();
    }
    void StartGameplay() {
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        ASSERT_TRUE(VehicleController::instance && VehicleController::instance->isDataInitialized);
        car = VehicleController::instance->currentCarController.Get();
        ASSERT_TRUE(car);
    }
    // START ENGINE, as the player presses it.
    void StartEngine() {
        engine::ui::UiInput ui(*runtime);
        ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/EngineStartButton").ok());
        Step(30);
    }
    // Holds gas and steering for the given seconds, then lets both go, so a later Step or Advance
    // runs without them.
    void Drive(float gas, float steer, double seconds) {
        auto& c = engine::vehicle::VehicleKit::instance->controls;
        c.gas = gas;
        c.steer = steer;
        Advance(seconds);
        c.gas = c.steer = 0;
    }
    VehicleController& controller() { return *VehicleController::instance; }
    RegionManager& regions() { return *RegionManager::instance; }

    engine::vehicle::CarController* car = nullptr;
};
