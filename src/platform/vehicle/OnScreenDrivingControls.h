#pragma once
// The kit's on-screen driving controls: the buttons, the steering wheel and the joystick of the
// driving canvas, and the brake button's place as the canvas was authored. Every frame while
// on-screen controls are on (the kit's mobileController setting) and this object is active, the
// game's layout hook arranges them for the chosen layout; without a hook they stay as authored.
#include <functional>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine::vehicle {

class OnScreenDrivingControls : public Component {
public:
    Handle<GameObject> gasButton, brakeButton, leftButton, rightButton, boostButton, boostOnWheelButton;
    Handle<GameObject> steeringWheel, joystick;
    MOTEL_FIELDS(OnScreenDrivingControls, FIELD(gasButton), FIELD(brakeButton), FIELD(leftButton), FIELD(rightButton),
                 FIELD(boostButton), FIELD(boostOnWheelButton), FIELD(steeringWheel), FIELD(joystick))

    // The brake button's anchored position as authored, taken when the controls are created.
    Vector2 brakeButtonPosition{};
    // The player vehicle has a boost to offer (the trucks have none).
    bool boostAvailable() const { return false; }

    std::function<void(ControlsLayout)> applyLayout;

    void Awake() override;
    void Update() override;
};

}  // namespace engine::vehicle
