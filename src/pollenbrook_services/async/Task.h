#pragma once

#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace pollenbrook {

/// The result of a task that gives nothing.
struct Done {};

/// The part of a task's state that does not depend on its result.
class Completion {
public:
    /// Runs `store` and then the continuations, unless the task has completed before.
    void Complete(const std::function<void()>& store);
    void Fail(std::exception_ptr failure);
    /// False, keeping nothing, when the task has already completed.
    bool TryDefer(std::function<void()> continuation);
    bool IsDone() const;
    /// Blocks until completion, and throws the task's error if it has one.
    void Wait() const;

private:
    mutable std::mutex mutex;
    mutable std::condition_variable completed;
    bool done = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
};

template <class T>
class TaskCompleter;

/// An operation under way, which ends with a value or an error. `co_await` it, chain on it, or block with `Get`.
/// Continuations run on whichever thread completes it, usually one of the library's: never block there.
template <class T = Done>
class Task {
public:
    struct promise_type {
        Task get_return_object() { return completer.Task(); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_value(T value) { completer.SetResult(std::move(value)); }
        void unhandled_exception() { completer.SetException(std::current_exception()); }

        TaskCompleter<T> completer;
    };

    static Task Completed(T value = {}) {
        TaskCompleter<T> completer;
        completer.SetResult(std::move(value));
        return completer.Task();
    }

    static Task Failed(std::exception_ptr error) {
        TaskCompleter<T> completer;
        completer.SetException(error);
        return completer.Task();
    }

    bool IsDone() const { return state->IsDone(); }

    /// Blocks until the task is done; throws its error.
    T Get() const {
        state->Wait();
        return *state->value;
    }

    /// Runs `callback` once the task is done. A task that no completer can end any more frees the callback unrun.
    void WhenDone(std::function<void(const Task&)> callback) const {
        // The kept continuation refers to its own state weakly: a strong reference would keep a task that can never
        // complete, and everything its continuations hold, alive forever. Whoever completes it holds the state.
        const auto deferred = [weak = std::weak_ptr(state), callback] {
            if (const auto alive = weak.lock()) callback(Task(alive));
        };
        if (!state->TryDefer(deferred)) callback(*this);
    }

    /// The task of `convert(value)`. An error of this task, or of `convert`, is passed on.
    template <class Convert>
    auto Then(Convert convert) const {
        TaskCompleter<std::invoke_result_t<Convert&, T>> next;
        WhenDone([next, convert](const Task& done) { next.SetFrom([&] { return convert(done.Get()); }); });
        return next.Task();
    }

    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) const {
        return std::shared_ptr(state)->TryDefer([waiting] { waiting.resume(); });
    }
    T await_resume() const { return Get(); }

private:
    friend class TaskCompleter<T>;
    struct State : Completion {
        std::optional<T> value;
    };
    explicit Task(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;
};

std::exception_ptr CancelledError();

/// The writing end of a task. Copies complete the same task, from any thread; only the first completion counts.
template <class T = Done>
class TaskCompleter {
public:
    pollenbrook::Task<T> Task() const { return pollenbrook::Task<T>(state); }

    void SetResult(T value = {}) const {
        state->Complete([&] { state->value.emplace(std::move(value)); });
    }
    void SetException(std::exception_ptr error) const { state->Fail(error); }
    void SetCancel() const { SetException(CancelledError()); }

    /// Completes with what `produce` returns or throws.
    template <class Produce>
    void SetFrom(Produce produce) const {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(produce());
        } catch (...) {
            error = std::current_exception();
        }
        error ? SetException(error) : SetResult(std::move(*value));
    }

private:
    using State = typename pollenbrook::Task<T>::State;
    std::shared_ptr<State> state = std::make_shared<State>();
};

/// Starts a task, turning an exception thrown on the way into its failure.
template <class Start>
auto Attempt(Start start) -> decltype(start()) {
    try {
        return start();
    } catch (...) {
        return decltype(start())::Failed(std::current_exception());
    }
}

}  // namespace pollenbrook
