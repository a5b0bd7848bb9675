#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace bf::test {

/// Collects what a service answers on its worker threads, for a test to wait on.
template <class Result>
class Answers {
public:
    std::function<void(Result)> Callback() const {
        return [state = state](Result result) {
            std::lock_guard lock(state->mutex);
            state->results.push_back(std::move(result));
            state->arrived.notify_all();
        };
    }

    /// The oldest answer not yet taken. Throws when none comes in time.
    Result Next(std::chrono::milliseconds patience = std::chrono::seconds(60)) {
        std::unique_lock lock(state->mutex);
        if (!state->arrived.wait_for(lock, patience, [&] { return !state->results.empty(); })) {
            throw std::runtime_error("the service did not answer");
        }
        Result result = std::move(state->results.front());
        state->results.pop_front();
        return result;
    }

    bool IsEmpty() const {
        std::lock_guard lock(state->mutex);
        return state->results.empty();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable arrived;
        std::deque<Result> results;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

/// Calls an operation that takes its callback last, and waits for the answer.
template <class Result, class Service, class Operation, class... Args>
Result Await(Service& service, Operation operation, Args&&... args) {
    Answers<Result> answers;
    (service.*operation)(std::forward<Args>(args)..., answers.Callback());
    return answers.Next();
}

}  // namespace bf::test
