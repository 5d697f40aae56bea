#pragma once
// A developer's navigation test: Space sends the object's navigation agent to the target.
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

class TestAgent : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    MOTEL_FIELDS(TestAgent, FIELD(target))
    engine::Handle<engine::nav::NavMeshAgent> agent;

    void Awake() override;
    void Update() override;
};
