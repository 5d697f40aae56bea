#pragma once
// A trigger volume along the player's way that completes a tutorial step when the player walks
// into it, and then stops the walk so the next instruction is read standing still.
#include <string>

#include "floor/ItemPickandPlace.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class TutorialTriggerDetecter : public engine::Component {
public:
    ObjectRelavance triggerRelatedTo = ObjectRelavance::Room;
    // Empty: the area on screen.
    std::string areaId;
    std::string taskId;
    std::string subTaskId;
    MOTEL_FIELDS(TutorialTriggerDetecter, FIELD(triggerRelatedTo), FIELD(areaId), FIELD(taskId), FIELD(subTaskId))

    void OnTriggerEnter(engine::Collider* other) override;
};
