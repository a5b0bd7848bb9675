#include "data/cloud/MainThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <optional>

namespace bf {
namespace {

// Not members, because a worker thread cannot ask whether the component still lives.
std::mutex queueLock;
std::deque<Action> actionQueue;

std::optional<Action> TakeOldest() {
    std::lock_guard lock(queueLock);
    if (actionQueue.empty()) return std::nullopt;
    Action action = std::move(actionQueue.front());
    actionQueue.pop_front();
    return action;
}

}  // namespace

void MainThreadDispatcher::EnqueueAction(Action action) {
    std::lock_guard lock(queueLock);
    actionQueue.push_back(std::move(action));
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(queueLock);
    actionQueue.clear();
}

void MainThreadDispatcher::OnFrame() {
    while (const std::optional<Action> action = TakeOldest()) Owner(this).Run(*action);
}

}  // namespace bf
