#pragma once
// The vehicle kit of a scene: the ordered vehicle templates (a template's position is the
// vehicle's integer), spawning, the player-vehicle registry and the driving controls' state that
// the registered vehicle drives by. Desktop keys: W/S or the arrows throttle and brake, A/D
// steer (held, they turn towards full lock in 0.4 s, and less far at speed, as hands on the
// wheel do), Space handbrake; the on-screen buttons and the play scripts write the same state.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::vehicle {

class CarController;

// The on-screen controls' layouts (the player picks 0 to 2).
enum class ControlsLayout { SteeringWheel = 0, TouchScreen = 1, Tilt = 2, Joystick = 3 };
// "SteeringWheel", "TouchScreen", "Tilt" or "Joystick".
const char* ToString(ControlsLayout layout);

// What the player's hands do this frame; every source adds in, the vehicle clamps.
struct DrivingControls {
    float gas = 0;    // -1 (reverse) .. 1
    float brake = 0;  // 0..1
    float steer = 0;  // -1 left .. 1 right
    bool handbrake = false;
    // Held on-screen buttons (gas, brake, left, right, boost) and the wheel or joystick value.
    bool gasButton = false, brakeButton = false, leftButton = false, rightButton = false, boostButton = false;
    float wheel = 0, joystick = 0;
    // Settings.
    bool mobileController = true;
    ControlsLayout layout = ControlsLayout::TouchScreen;
    float tiltSensitivity = 1;
    // The tilt layout's steering, eased towards the accelerometer's x by the layout, and whether
    // the accelerometer is read at all.
    float tiltInput = 0;
    bool accelerometerInUse = false;
};

class VehicleKit : public Component {
public:
    static VehicleKit* instance;

    std::vector<std::string> vehicleTemplates;  // template paths, in vehicle-integer order
    MOTEL_FIELDS(VehicleKit, FIELD(vehicleTemplates))

    DrivingControls controls;

    // A new vehicle from template `index` at a pose; null (logged) for an index outside the list
    // or a template without a CarController.
    CarController* Spawn(int index, Vector3 position, Quaternion rotation, bool registerAsPlayerVehicle,
                         bool controllable, bool engineRunning);
    void RegisterPlayerVehicle(CarController* car);
    void DeRegisterPlayerVehicle();
    CarController* playerVehicle() const { return player_.Get(); }
    // Throttle, brake, steer and handbrake from every source, as the player vehicle takes them.
    void Apply(CarController& car) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Handle<CarController> player_;
    float keyGas_ = 0, keyBrake_ = 0, keySteer_ = 0;
    bool keyHandbrake_ = false;
};

}  // namespace engine::vehicle
