#pragma once
// Routines: step-wise sequences that span frames, written as C++20 coroutines.
//
//   engine::Routine GameController::InitilizeGame() {
//       co_await engine::NextFrame{};
//       co_await engine::WaitSeconds{0.5f};
//       co_await UIController::instance->InitializeUIController();
//   }
//
// A routine is started on a component (Component::StartRoutine) and ends with its object.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledSeconds, RealSeconds, Condition, Child };
    Kind kind = Kind::None;
    double until = 0;                 // time stamp for the seconds kinds
    long long frame = 0;              // frame number for Frame
    std::function<bool()> condition;  // Condition: resume when true
    std::shared_ptr<RoutineState> child;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::weak_ptr<RoutineState> state;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return handle_ != nullptr; }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine starts it as a child on the same owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_ = nullptr;
};

// Wait one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Wait seconds of scaled game time (stands still while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Wait seconds of real time (runs while the game is paused).
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Wait until the condition holds; checked once per frame.
// GCC 12 destroys a temporary awaited in place twice: a condition written inline must capture
// only references or `this` (nothing with a destructor of its own). Otherwise loop on NextFrame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

}  // namespace engine
