#pragma once
// Shows the rotate and place buttons only while the player places an item freely (they do
// nothing otherwise).
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

class PlacementButtonsVisibility : public engine::Component {
public:
    engine::Handle<engine::GameObject> buttons;
    MOTEL_FIELDS(PlacementButtonsVisibility, FIELD(buttons))

    void LateUpdate() override;
};
