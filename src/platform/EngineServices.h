#pragma once
// The engine services a running game has, installed explicitly in one place and torn down
// in reverse: input, physics, navigation, web requests and the SDK stand-ins.
#include <memory>

namespace engine {

class Runtime;
namespace input {
class InputSystem;
}
namespace physics {
class PhysicsWorld;
}
namespace web {
class WebRequests;
}
namespace sdk {
class SdkServices;
}

class EngineServices {
public:
    explicit EngineServices(Runtime& runtime);
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

private:
    std::unique_ptr<input::InputSystem> input_;
    std::unique_ptr<physics::PhysicsWorld> physics_;
    std::unique_ptr<web::WebRequests> web_;
    std::unique_ptr<sdk::SdkServices> sdk_;
};

}  // namespace engine
