/*
 * Supplies the road, the truck and the timed input that the vehicle tests share. A test calls Road
 * before stepping, then Truck, then Hold to drive. Truck leaves the engine alone, so starting it
 * is up to the caller.
 */
#pragma once
// A flat road and a four-wheeled truck built in code, stepped on the simulated clock.
#include "platform/physics/PhysicsFixture.h"
#include "platform/runtime/Math.h"
#include "platform/vehicle/CarController.h"

class VehicleFixture : public PhysicsFixture {
protected:
    engine::vehicle::CarController* Truck(engine::Vector3 at = {0, 0.3f, 0}) {
        engine::GameObject* root = runtime->CreateObject("Truck");
        root->transform().localPosition = at;
        auto* cab = runtime->CreateObject("Body");
        cab->transform().SetParent(&root->transform(), false);
        // With a height of 1.6 the box spans y 0.7 to 2.3 above the root, leaving the space below
        // to the wheels.
        cab->transform().localPosition = {0, 1.5f, 0};
        cab->AddComponent<engine::physics::BoxCollider>()->size = {2.4f, 1.6f, 6};
        auto* body = root->AddComponent<engine::physics::Rigidbody>();
        body->mass = 4000;
        auto* car = root->AddComponent<engine::vehicle::CarController>();
        for (float x : {-1.1f, 1.1f})
            for (float z : {2.0f, -2.0f}) {
                engine::vehicle::WheelSpec w;
                w.position = {x, 0.9f, z};
                // Positive z is the front: the front pair steers, the rear pair drives and takes
                // the handbrake.
                w.steer = z > 0;
                w.drive = z < 0;
                w.handbrake = z < 0;
                car->wheels.push_back(w);
            }
        return car;
    }
    void Road() { Box("Road", {0, -0.5f, 0}, {400, 1, 400}); }
    // Holds the inputs for `seconds` of physics steps.
    void Hold(engine::vehicle::CarController& car, float throttle, float brake, float steer, float seconds) {
        car.throttleInput = throttle;
        car.brakeInput = brake;
        car.steerInput = steer;
        // A hold of 5 s runs 250 steps. The inputs stay set afterwards, until the next Hold or a
        // direct write replaces them.
        backend->Steps(static_cast<int>(seconds / 0.02f));
    }
};
