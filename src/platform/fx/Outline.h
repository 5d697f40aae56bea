#pragma once
// An outline drawn around the object's renderers while the component is enabled (the desktop
// renderer draws it; headless only keeps the state). Scene value "enabled": false starts it off.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::fx {

class Outline : public Component {
public:
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 2;  // pixels
    bool enabledInScene = true;
    MOTEL_FIELDS(Outline, FIELD(outlineColor), FIELD(outlineWidth), ::engine::Field("enabled", &Self::enabledInScene))

    // How many times it has been switched on, for tests and the renderer's bookkeeping.
    int timesShown() const { return timesShown_; }

    void Awake() override;
    void OnEnable() override { ++timesShown_; }

private:
    int timesShown_ = 0;
};

}  // namespace engine::fx
