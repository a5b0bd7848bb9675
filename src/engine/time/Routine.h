#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "support/object/Owner.h"

namespace bf {

namespace routines {

struct State;
enum class Moment : uint8_t { PhysicsStep, Frame, EndOfFrame };

/// Resumes, in the order they were started, the routines whose wait ends at this moment. For the frame loop.
void Resume(Moment moment);

}  // namespace routines

/// The return type of a coroutine that waits across frames. Start it with `Component::StartRoutine`, or `co_await` it
/// from another routine, of which it then is a part. Take parameters by value: a reference would not outlive a wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        routines::State* state = nullptr;
        Handle caller;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool await_ready() const { return false; }
    Handle await_suspend(Handle caller);
    void await_resume() const;

private:
    friend struct routines::State;
    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

/// What a routine waits for: `co_await WaitSeconds(0.5f);`. A wait for time or a condition lasts at least one frame.
class [[nodiscard]] Wait {
public:
    explicit Wait(routines::Moment moment, std::function<bool()> until = {})
        : moment(moment), until(std::move(until)) {}

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const {}

private:
    routines::Moment moment;
    std::function<bool()> until;
};

Wait WaitFrame();
/// After this frame's late hooks.
Wait WaitEndOfFrame();
Wait WaitPhysicsStep();
Wait WaitSeconds(float gameSeconds);
Wait WaitRealSeconds(float seconds);
/// First tested in the next frame.
Wait WaitUntil(std::function<bool()> condition);
Wait WaitWhile(std::function<bool()> condition);

/// Refers to a started routine. Dropping it does not stop the routine; `co_await handle` waits for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Owner owner, Routine routine);

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// Harmless on an ended routine. One that stops itself goes on up to its next wait.
    void Stop() const;

    Wait operator co_await() const;

private:
    friend class Component;
    void Begin() const;

    std::shared_ptr<routines::State> state;
};

}  // namespace bf
