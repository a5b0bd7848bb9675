#include "pollenbrook_services/async/Task.h"

#include <utility>

#include "pollenbrook_services/errors/Errors.h"

namespace pollenbrook {

void Completion::Complete(const std::function<void()>& store) {
    std::unique_lock lock(mutex);
    if (std::exchange(done, true)) return;
    store();
    const auto waiting = std::exchange(continuations, {});
    completed.notify_all();
    lock.unlock();
    for (const auto& continuation : waiting) continuation();
}

void Completion::Fail(std::exception_ptr failure) {
    Complete([&] { error = std::move(failure); });
}

bool Completion::TryDefer(std::function<void()> continuation) {
    std::lock_guard lock(mutex);
    if (!done) continuations.push_back(std::move(continuation));
    return !done;
}

bool Completion::IsDone() const {
    std::lock_guard lock(mutex);
    return done;
}

void Completion::Wait() const {
    std::unique_lock lock(mutex);
    completed.wait(lock, [&] { return done; });
    if (error) std::rethrow_exception(error);
}

std::exception_ptr CancelledError() { return std::make_exception_ptr(CancelledException()); }

}  // namespace pollenbrook
