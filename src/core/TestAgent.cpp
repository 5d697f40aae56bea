/*
 * On the frame Space goes down, sends the cached agent to where the target stands then; a target
 * moving later is not followed.
 */
#include "core/TestAgent.h"

#include "platform/input/Input.h"
#include "platform/runtime/Registry.h"

void TestAgent::Awake() { agent = GetComponent<engine::nav::NavMeshAgent>(); }

void TestAgent::Update() {
    if (!engine::input::Input::GetKeyDown(engine::input::KeyCode::Space)) return;
    engine::nav::NavMeshAgent* navigator = agent.Get();
    engine::GameObject* goal = target.Get();
    if (navigator && goal) navigator->SetDestination(goal->transform().position());
}

MOTEL_REGISTER_COMPONENT(TestAgent);
