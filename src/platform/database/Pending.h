#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace bf::platform {

/// What a wait that gives nothing gives.
struct Nothing {};

namespace pending {

/// How a coroutine gives its value: `co_return value;`, or `co_return;` for one that gives nothing.
template <class T>
struct Returns {
    void return_value(T given) { value.emplace(std::move(given)); }
    std::optional<T> value;
};

template <>
struct Returns<Nothing> {
    void return_void() { value.emplace(); }
    std::optional<Nothing> value;
};

}  // namespace pending

/// A coroutine of the calls to the game server, which waits only on its transport. It starts when first awaited and
/// resumes whoever awaited it when it ends, with its value or its exception. A transport that blocks finishes each
/// wait before returning, so that a chain of them runs through on the calling thread; one that is told of the end by
/// events resumes the chain from there. Take parameters by value: a reference would not outlive a wait.
///
/// One that ends within the await that started it returns there, and its awaiter goes on from its own frame: resumed
/// from the end instead, each of the endless calls of a blocking transport would stand on the stack of the one before
/// wherever the compiler does not make that resumption a jump (unoptimised, or under the sanitizers).
template <class T = Nothing>
class [[nodiscard]] Pending {
public:
    struct promise_type : pending::Returns<T> {
        struct ResumeWaiting : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                const std::coroutine_handle<> waiting = self.promise().waiting;
                return waiting && !self.promise().starting ? waiting : std::noop_coroutine();
            }
        };

        Pending get_return_object() { return Pending(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ResumeWaiting final_suspend() noexcept { return {}; }
        void unhandled_exception() { failure = std::current_exception(); }

        std::coroutine_handle<> waiting;
        std::exception_ptr failure;
        /// Within the await that started it.
        bool starting = false;
    };

    Pending(Pending&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Pending& operator=(Pending&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Pending() {
        if (handle) handle.destroy();
    }

    /// Starts it with nobody awaiting it, for the coroutine that awaits all others.
    void Start() { handle.resume(); }
    bool IsDone() const { return !handle || handle.done(); }

    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) {
        promise_type& promise = handle.promise();
        promise.waiting = waiting;
        promise.starting = true;
        handle.resume();
        promise.starting = false;
        return !handle.done();
    }
    T await_resume() {
        if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
        return std::move(*handle.promise().value);
    }

private:
    explicit Pending(std::coroutine_handle<promise_type> handle) : handle(handle) {}

    std::coroutine_handle<promise_type> handle;
};

/// Awaits an operation that tells its end to a callback, once, either before it returns or later.
template <class T = Nothing>
class Reported {
public:
    using Report = std::function<void(std::exception_ptr failure, T value)>;

    explicit Reported(std::function<void(Report)> start) : start(std::move(start)) {}

    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) {
        start([this, waiting](std::exception_ptr failure, T given) mutable {
            this->failure = failure;
            value.emplace(std::move(given));
            if (std::exchange(suspended, false)) waiting.resume();
        });
        suspended = !value;
        return suspended;
    }
    T await_resume() {
        if (failure) std::rethrow_exception(failure);
        return std::move(*value);
    }

private:
    std::function<void(Report)> start;
    bool suspended = false;
    std::optional<T> value;
    std::exception_ptr failure;
};

}  // namespace bf::platform
