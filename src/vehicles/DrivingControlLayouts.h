#pragma once
// The three on-screen driving layouts the player chooses between (steering wheel, touch
// buttons, tilt), applied every frame by the kit's on-screen controls on the same object: which
// controls show, where the brake button sits, the HUD's wheel and button containers, and the
// tilt steering eased from the accelerometer.
#include "platform/runtime/GameObject.h"

namespace engine::vehicle {
class OnScreenDrivingControls;
}

class DrivingControlLayouts : public engine::Component {
public:
    void SetTouchScreenLayout();
    void SetGyroLayout();
    void SetSteeringWheelLayout();

    void Awake() override;

private:
    engine::vehicle::OnScreenDrivingControls* controls() const;
    // The accelerometer off and the tilt steering back to 0 (the layouts without tilt).
    void StopTilt();
    // The brake button's anchors and pivot at `corner`, placed at `position` from it.
    void PlaceBrake(engine::Vector2 corner, engine::Vector2 position);
    // Puts the brake button back where the canvas had it, when `control` comes back into view.
    void ShowRestoringBrake(const engine::Handle<engine::GameObject>& control);
    void ShowBoosts(bool onButton, bool onWheel);
    void ShowContainers(bool wheel, bool buttons);
};
