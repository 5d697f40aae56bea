#pragma once
// Marks a room or zone: a trigger collider tagged "AreaTrigger". Items only read which kind of
// area they entered last; the area itself reacts to nothing.
#include "floor/ItemPickandPlace.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

enum class AreaType {
    Room = 0,
    Pool = 1,
    SuperStore = 2,
    Trolley = 3,
    StorageRoom = 4,
    Gym = 5,
    Laundary = 6,
    CarWasher = 7,
    Cafe = 8
};

class TriggerArea : public engine::Component {
public:
    int areaId = 0;
    AreaType triggerAreaType = AreaType::Room;
    ObjectRelavance relatedTo = ObjectRelavance::Room;
    MOTEL_FIELDS(TriggerArea, FIELD(areaId), FIELD(triggerAreaType), FIELD(relatedTo))

    // The area of the last entered trigger in `areaTriggers` that is still alive, or null.
    static TriggerArea* LastEntered(const std::vector<engine::Handle<engine::Collider>>& areaTriggers);
};
