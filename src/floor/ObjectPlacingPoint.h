#pragma once
// Marks where an object is meant to be placed (scene data only).
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

class ObjectPlacingPoint : public engine::Component {
public:
    engine::Handle<engine::GameObject> placingPoint;
    MOTEL_FIELDS(ObjectPlacingPoint, FIELD(placingPoint))
};
