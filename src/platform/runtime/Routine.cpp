/*
 * Suspends routines by storing in the promise what they wait for, and manages the lifetime of
 * coroutine frames. Each awaiter fills in one RoutineWait with an absolute frame or time, a
 * condition or a child. A frame is destroyed by the Routine or RoutineState that holds its handle.
 */
#include "platform/runtime/Routine.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("A routine raised an exception; it is ended.");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returning false resumes the parent at once, without a wait being recorded. Otherwise the wait
// shares ownership of the child's state, which keeps it alive while the parent waits.
bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto parentState = parent.promise().state.lock();
    Component* owner = parentState ? parentState->owner.Get() : nullptr;
    auto child = Runtime::Current().StartRoutine(owner, std::move(*this));
    if (!child || child->done) return false;  // finished at once: the parent goes on
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}, child};
    return true;
}

// Awaited in frame 10, this stores frame 11.
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Frame, 0, Runtime::Current().time().frameCount + 1, {}, {}};
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait =
        RoutineWait{RoutineWait::Kind::ScaledSeconds, Runtime::Current().time().time + seconds, 0, {}, {}};
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait =
        RoutineWait{RoutineWait::Kind::RealSeconds, Runtime::Current().time().unscaledTime + seconds, 0, {}, {}};
}

// await_ready() has already tested the condition, so one that holds at once does not suspend the
// routine.
void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Condition, 0, 0, condition, {}};
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

}  // namespace engine
