#include "platform/EngineServices.h"

#include "platform/input/InputSystem.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdk/SdkServices.h"
#include "platform/web/WebRequests.h"

namespace engine {

EngineServices::EngineServices(Runtime& runtime) {
    // Input first: every later phase of the frame sees this frame's input.
    input_ = std::make_unique<input::InputSystem>(runtime);
    physics_ = std::make_unique<physics::PhysicsWorld>(runtime);
    nav::Navigation::Install(runtime);
    web_ = std::make_unique<web::WebRequests>(runtime);
    // The SDK stand-ins last: their overlays are widgets and their probes web requests.
    sdk_ = std::make_unique<sdk::SdkServices>(runtime);
}

EngineServices::~EngineServices() {
    sdk_.reset();
    web_.reset();
    nav::Navigation::Uninstall();
    physics_.reset();
    input_.reset();
}

}  // namespace engine
