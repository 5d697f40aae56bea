/*
 * Merges the player's keys, buttons and other controls into one set of vehicle inputs, and spawns
 * vehicles and remembers which one the player drives. Update turns the keys into stored values;
 * Apply adds these to the shared controls record and writes the car's inputs, so a key press
 * counts only after an Update. The first kit to wake becomes the shared instance that the
 * on-screen controls look up.
 */
#include "platform/vehicle/VehicleKit.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicle/CarController.h"

namespace engine::vehicle {

using input::Input;
using input::KeyCode;

VehicleKit* VehicleKit::instance = nullptr;

namespace {
// Held keys turn the wheel as hands do: to full lock in 0.4 s at a standstill, back to the
// centre twice as fast, and at speed only so far (a third of the lock from 80 km/h).
constexpr float kKeySteerRate = 2.5f;
constexpr float kKeySteerReturnRate = 5;
constexpr float kKeySteerAtSpeed = 0.35f;
constexpr float kKeySteerFullSpeedKmh = 80;
}  // namespace

const char* ToString(ControlsLayout layout) {
    switch (layout) {
        case ControlsLayout::SteeringWheel: return "SteeringWheel";
        case ControlsLayout::TouchScreen: return "TouchScreen";
        case ControlsLayout::Tilt: return "Tilt";
        case ControlsLayout::Joystick: return "Joystick";
    }
    return "TouchScreen";
}

void VehicleKit::Awake() {
    if (!instance) instance = this;
}

void VehicleKit::OnDestroy() {
    // A second kit going away must not clear the first one's registration.
    if (instance == this) instance = nullptr;
}

CarController* VehicleKit::Spawn(int index, Vector3 position, Quaternion rotation, bool registerAsPlayerVehicle,
                                 bool controllable, bool engineRunning) {
    if (index < 0 || index >= static_cast<int>(vehicleTemplates.size())) {
        Log::Error("No vehicle template at index " + std::to_string(index));
        return nullptr;
    }
    GameObject* object = Runtime::Current().Instantiate(vehicleTemplates[index], position, rotation);
    CarController* car = object ? object->GetComponent<CarController>() : nullptr;
    if (!car) {
        Log::Error("Vehicle template " + vehicleTemplates[index] + " has no CarController");
        // Removes the object just made, so a template without a controller leaves no stray vehicle
        // behind.
        if (object) Destroy(object);
        return nullptr;
    }
    car->canControl = controllable;
    if (engineRunning)
        car->StartEngine(true);
    else
        car->KillEngine();
    if (registerAsPlayerVehicle) RegisterPlayerVehicle(car);
    return car;
}

void VehicleKit::RegisterPlayerVehicle(CarController* car) { player_ = car; }

void VehicleKit::DeRegisterPlayerVehicle() { player_ = nullptr; }

void VehicleKit::Update() {
    auto key = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
    keyGas_ = key(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f;
    keyBrake_ = key(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f;
    const float held =
        (key(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (key(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    const CarController* car = player_.Get();
    const float fast = car ? std::clamp(std::abs(car->speed()) / kKeySteerFullSpeedKmh, 0.0f, 1.0f) : 0.0f;
    // Shrinks the reach of a held key as speed grows: at 40 km/h fast is 0.5, so the target is 1 -
    // 0.65 * 0.5 = 0.675; from 80 km/h on it stays at 0.35.
    const float wanted = held * (1 - (1 - kKeySteerAtSpeed) * fast);
    // Towards the centre (let go, or the other way) at the return rate, outwards at the turning rate.
    const bool returning = std::abs(wanted) < std::abs(keySteer_) || wanted * keySteer_ < 0;
    const float step = (returning ? kKeySteerReturnRate : kKeySteerRate) * Time::deltaTime();
    // Moves at most one step and stops on the target: in a 0.02 s frame that is 0.05 outwards or
    // 0.1 back.
    keySteer_ += std::clamp(wanted - keySteer_, -step, step);
    keyHandbrake_ = Input::GetKey(KeyCode::Space);
}

void VehicleKit::Apply(CarController& car) const {
    const DrivingControls& c = controls;
    float buttons = (c.rightButton ? 1.0f : 0.0f) - (c.leftButton ? 1.0f : 0.0f);
    // Sources add up before the clamp, so a gas value of -1 with the gas key held comes to 0, and
    // key plus button still give 1.
    car.throttleInput = std::clamp(c.gas + keyGas_ + (c.gasButton ? 1.0f : 0.0f), -1.0f, 1.0f);
    car.brakeInput = std::clamp(c.brake + keyBrake_ + (c.brakeButton ? 1.0f : 0.0f), 0.0f, 1.0f);
    // The player's brake (key or button) reverses once the vehicle stands.
    float handsBrake = std::max(keyBrake_, c.brakeButton ? 1.0f : 0.0f);
    // Needs a throttle of exactly 0, so gas held together with the brake does not reverse.
    if (handsBrake > 0 && car.throttleInput == 0 && car.speed() < 2) {
        car.throttleInput = -handsBrake;
        // Leaves the key and button out of the brake, or they would hold the vehicle against its
        // own reverse throttle. With only the brake key down at speed 1, throttle becomes -1 and
        // brake 0.
        car.brakeInput = c.brake;
    }
    // Opposite sources cancel out: the left key at -1 and the right button at 1 steer straight
    // ahead.
    car.steerInput = std::clamp(c.steer + keySteer_ + buttons + c.wheel + c.joystick + c.tiltInput, -1.0f, 1.0f);
    car.handbrakeInput = keyHandbrake_ || c.handbrake;
}

MOTEL_REGISTER_COMPONENT(VehicleKit);

}  // namespace engine::vehicle
