#pragma once
// A drivable vehicle on Bullet's raycast vehicle: wheels, a simple drivetrain (engine speed from
// wheel speed and throttle, torque scaled by the fuel input, one gear ratio up to a top speed),
// brakes, a handbrake and speed-limited steering. It needs a Rigidbody on the same object. The
// same code runs headless and on the desktop; inputs come from the kit's driving controls when
// this is the registered player vehicle, else from code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::physics {
class Rigidbody;
}

namespace engine::vehicle {

struct CarState;
class TruckTrailer;

// One wheel: where it hangs (in the vehicle's own space) and what it does.
struct WheelSpec {
    Handle<GameObject> model;  // turned and spun with the wheel; may be absent
    Vector3 position{};
    float radius = 0.45f;
    bool steer = false;
    bool drive = false;
    bool handbrake = false;
    MOTEL_FIELDS(WheelSpec, FIELD(model), FIELD(position), FIELD(radius), FIELD(steer), FIELD(drive), FIELD(handbrake))
};

class CarController : public Component {
public:
    CarController();
    ~CarController() override;

    // --- scene values ---
    std::vector<WheelSpec> wheels;
    float suspensionRestLength = 0.4f;
    float maxspeed = 90;          // km/h
    float maxEngineTorque = 600;  // Nm at the crank
    float gearRatio = 8;          // crank to wheel, one gear
    float minEngineRPM = 800;
    float maxEngineRPM = 2600;
    float brakeTorque = 9000;       // Nm per wheel at brake input 1
    float steerAngle = 35;          // degrees at a standstill
    float highspeedsteerAngle = 8;  // degrees at top speed
    float engineStartDelay = 1;     // seconds, for the delayed start
    float rollingResistance = 400;  // N, slowing a vehicle left alone (a trailer rolls freely)
    // Fuel: the tank in the kit's units, the burn rate, the switch and the input scaling power.
    float fuelTank = 60;
    float fuelTankCapacity = 60;
    float fuelConsumptionRate = 1;
    bool useFuelConsumption = true;
    float fuelInput = 1;
    // Hood (first-person) camera, in the vehicle's own space.
    bool hasHoodCamera = false;
    Vector3 hoodCameraPosition{0, 2, 1};
    MOTEL_FIELDS(CarController, FIELD(wheels), FIELD(suspensionRestLength), FIELD(maxspeed), FIELD(maxEngineTorque),
                 FIELD(gearRatio), FIELD(minEngineRPM), FIELD(maxEngineRPM), FIELD(brakeTorque), FIELD(steerAngle),
                 FIELD(highspeedsteerAngle), FIELD(engineStartDelay), FIELD(rollingResistance), FIELD(fuelTank),
                 FIELD(fuelTankCapacity), FIELD(fuelConsumptionRate), FIELD(useFuelConsumption), FIELD(fuelInput),
                 FIELD(hasHoodCamera), FIELD(hoodCameraPosition))

    // --- inputs (throttle -1 reverse .. 1; brake 0..1, above 1 brakes harder) ---
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;  // -1 left .. 1 right
    bool handbrakeInput = false;
    bool canControl = true;
    bool engineRunning = false;

    // --- state, readable inside the physics step ---
    float engineRPM() const { return engineRPM_; }
    float speed() const;  // km/h along the vehicle's forward, negative backwards
    int groundedWheels() const;
    physics::Rigidbody* body() const;

    // Instant start: full fuel input and running at once. Delayed: running after engineStartDelay.
    void StartEngine(bool instant = true);
    void KillEngine();

    // The trailer hitched to this vehicle, or null.
    TruckTrailer* attachedTrailer() const;
    void SetAttachedTrailer(TruckTrailer* trailer);

    // Runs inside every physics step, after the drivetrain: where the game's fuel step goes.
    std::vector<std::function<void(CarController&, float dt)>> onPhysicsStep;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool EnsureVehicle();
    void Release();

    std::unique_ptr<CarState> state_;
    Handle<TruckTrailer> attachedTrailer_;
    float engineRPM_ = 0;
    float steer_ = 0;  // degrees, smoothed
    float startTimer_ = -1;
};

}  // namespace engine::vehicle
