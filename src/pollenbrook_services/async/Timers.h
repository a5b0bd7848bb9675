#pragma once

#include <chrono>
#include <stop_token>

#include "pollenbrook_services/async/Task.h"
#include "pollenbrook_services/errors/Errors.h"

namespace boost::asio {
class io_context;
}

namespace pollenbrook {

using Duration = std::chrono::milliseconds;
using CancellationToken = std::stop_token;

/// The library's background thread, which runs its timers and sockets.
boost::asio::io_context& Background();

/// A negative span stands for the platform's infinite one (-1 ms): it sets no time limit. A zero limit passes at once.
constexpr bool IsInfinite(Duration time) { return time < Duration::zero(); }

/// Completes after the time, or fails as cancelled as soon as the token is.
Task<> Delay(Duration time, CancellationToken cancellation = {});

/// Ends as the task does, or fails with a `TimeoutException` if the time passes first. The task itself goes on. An
/// infinite time never passes.
template <class T>
Task<T> TimeoutAfter(const Task<T>& task, Duration time, std::string message = "The operation has timed out.") {
    if (IsInfinite(time)) return task;
    TaskCompleter<T> first;
    std::stop_source timer;
    Delay(time, timer.get_token()).WhenDone([first, message](const Task<>&) {
        first.SetException(std::make_exception_ptr(TimeoutException(message)));
    });
    task.WhenDone([first, timer](const Task<T>& done) mutable {
        first.SetFrom([&] { return done.Get(); });
        timer.request_stop();
    });
    return first.Task();
}

}  // namespace pollenbrook
