#pragma once
// The on-screen steering wheel: a finger (or the left mouse button) that comes down on it turns
// it by going round its centre, up to maximumSteeringAngle either way; let go, it turns back to
// the centre. The wheel's widget turns with it, and its angle over the maximum is the kit's
// wheel control (-1 full left .. 1 full right); let go, the widget shows the player vehicle's
// steering from every source. Sits on a widget with a RectTransform.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::vehicle {

class SteeringWheel : public Component {
public:
    float maximumSteeringAngle = 200;  // degrees of wheel turn for full lock
    float returnSpeed = 500;           // degrees per second back to the centre once let go
    MOTEL_FIELDS(SteeringWheel, FIELD(maximumSteeringAngle), FIELD(returnSpeed))

    // Degrees, positive clockwise (to the right).
    float angle() const { return angle_; }
    bool held() const { return pointer_ != kNone; }

    void Update() override;
    void OnDisable() override;

private:
    static constexpr int kNone = -2, kMouse = -1;  // else a finger id
    // Where the holding pointer is; false once it has let go.
    bool PointerPosition(Vector2& at) const;
    void Write();

    int pointer_ = kNone;
    float angle_ = 0;
    float lastPointerAngle_ = 0;
};

}  // namespace engine::vehicle
