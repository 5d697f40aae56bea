/*
 * Tests the mouse and the touches against the widget's screen rectangle each frame and copies the
 * result to one button flag of the kit's controls, picked by `control`. Update and OnDisable both
 * go through Write, so held_ and the kit's flag change together while a kit exists.
 */
#include "platform/vehicle/DrivingPedal.h"

#include "platform/input/Input.h"
#include "platform/runtime/Registry.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine::vehicle {

using input::Input;
using input::TouchPhase;

void DrivingPedal::Update() {
    auto* rect = gameObject().GetComponent<ui::RectTransform>();
    if (!rect) return;
    ui::Rect area = rect->ScreenRect();
    bool held = Input::GetMouseButton(0) && area.Contains(Input::mousePosition());
    for (const input::Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled && area.Contains(t.position)) held = true;
    Write(held);
}

// No Update follows on a disabled pedal to clear the flag, so without this the button would stay
// pressed in the kit.
void DrivingPedal::OnDisable() { Write(false); }

void DrivingPedal::Write(bool held) {
    held_ = held;
    VehicleKit* kit = VehicleKit::instance;
    if (!kit) return;
    DrivingControls& c = kit->controls;
    switch (control) {
        case Gas: c.gasButton = held; break;
        case Brake: c.brakeButton = held; break;
        case Left: c.leftButton = held; break;
        case Right: c.rightButton = held; break;
        case Boost: c.boostButton = held; break;
        default: break;
    }
}

MOTEL_REGISTER_COMPONENT(DrivingPedal);

}  // namespace engine::vehicle
