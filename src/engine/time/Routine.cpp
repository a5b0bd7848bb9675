/*
 * Runs coroutines across frames. Begin registers a routine and runs it to its first wait, which
 * records in the shared State what it waits for; Resume then steps the routines that are due.
 * Awaiting a Routine makes it the innermost handle, the one that Step resumes, and its end hands
 * control back to its caller. Failures climb the same way, up to the owner's Run.
 */
#include "engine/time/Routine.h"

#include <optional>
#include <vector>

#include "engine/time/Time.h"

namespace bf {
namespace routines {

struct State {
    State(Owner owner, Routine routine) : owner(owner), innermost(routine.handle), body(std::move(routine)) {
        innermost.promise().state = this;
    }

    void Step() {
        executing = true;
        innermost.resume();
        executing = false;
        if (body->handle.done()) {
            owner.Run([&] { body->await_resume(); });
            ended = true;
        }
        if (ended) Stop();
    }

    void Stop() {
        ended = true;
        // A running coroutine must not be destroyed, so a routine that stops itself is only marked
        // here; Step or IsDue calls Stop again once control is back.
        if (executing) return;
        until = nullptr;
        body.reset();
    }

    bool IsDue(Moment now) {
        // A wait begun in this frame is not due before the next, so a loop around WaitFrame runs
        // once a frame.
        if (now != moment || (now == Moment::Frame && waitingSince == Time::Frame())) return false;
        if (!until) return true;
        // A condition that throws ends the routine, which would otherwise log it every frame.
        std::optional<bool> met;
        executing = true;
        owner.Run([&] { met = until(); });
        executing = false;
        if (!met || ended) Stop();
        return !ended && *met;
    }

    Owner owner;
    // Declared before `body`, so that the handle is copied before the move empties the routine.
    Routine::Handle innermost;
    std::optional<Routine> body;
    Moment moment = Moment::Frame;
    std::function<bool()> until;
    int64_t waitingSince = 0;
    bool executing = false;
    bool ended = false;
};

namespace {

std::vector<std::shared_ptr<State>>& Started() {
    static auto& started = *new std::vector<std::shared_ptr<State>>;
    return started;
}

}  // namespace

void Resume(Moment moment) {
    auto& started = Started();
    // The count is taken first and the loop goes by index: a step may start routines, which can
    // reallocate the vector, and those wait for the next call.
    for (size_t i = 0, count = started.size(); i < count; ++i) {
        State& routine = *started[i];
        if (!routine.owner.IsAlive()) routine.Stop();
        if (!routine.ended && routine.IsDue(moment)) routine.Step();
    }
    std::erase_if(started, [](const auto& routine) { return routine->ended; });
}

}  // namespace routines

using routines::Moment;

std::coroutine_handle<> Routine::promise_type::ReturnToCaller::await_suspend(Handle self) noexcept {
    auto& promise = self.promise();
    // With no caller, or once stopped, control goes back to Step instead of into another
    // coroutine.
    if (!promise.caller || promise.state->ended) return std::noop_coroutine();
    return promise.state->innermost = promise.caller;
}

Routine::Handle Routine::await_suspend(Handle caller) {
    handle.promise().caller = caller;
    handle.promise().state = caller.promise().state;
    return caller.promise().state->innermost = handle;
}

void Routine::await_resume() const {
    if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
}

void Wait::await_suspend(Routine::Handle waiting) {
    auto& state = *waiting.promise().state;
    state.moment = moment;
    state.until = std::move(until);
    state.waitingSince = Time::Frame();
}

namespace {

// Frame times are floats, so that sixty of them may fall just short of a second.
constexpr double kTolerance = 1e-5;

Wait WaitOn(double (*clock)(), float seconds) {
    // Counted from when the wait is made: at clock 10, one second ends at 10.99999.
    return WaitUntil([clock, deadline = clock() + seconds - kTolerance] { return clock() >= deadline; });
}

}  // namespace

Wait WaitFrame() { return Wait(Moment::Frame); }
Wait WaitEndOfFrame() { return Wait(Moment::EndOfFrame); }
Wait WaitPhysicsStep() { return Wait(Moment::PhysicsStep); }
Wait WaitSeconds(float gameSeconds) { return WaitOn(Time::Elapsed, gameSeconds); }
Wait WaitRealSeconds(float seconds) { return WaitOn(Time::RealElapsed, seconds); }
Wait WaitUntil(std::function<bool()> condition) { return Wait(Moment::Frame, std::move(condition)); }

Wait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

RoutineHandle::RoutineHandle(Owner owner, Routine routine)
    : state(std::make_shared<routines::State>(owner, std::move(routine))) {}

void RoutineHandle::Begin() const {
    routines::Started().push_back(state);
    state->Step();
}

bool RoutineHandle::IsRunning() const { return state && !state->ended; }

void RoutineHandle::Stop() const {
    // The copy keeps the state alive, since this handle may live in the very frame that Stop
    // destroys.
    if (const auto held = state) held->Stop();
}

Wait RoutineHandle::operator co_await() const {
    return WaitUntil([other = *this] { return !other.IsRunning(); });
}

}  // namespace bf
