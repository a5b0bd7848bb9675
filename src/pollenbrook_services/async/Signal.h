#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace pollenbrook {

/// An event that any thread may subscribe to, leave or raise. A raise runs over a snapshot, outside the lock, and an
/// exception from a subscriber reaches whoever raised it.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(const Args&...)>;

    /// Gives the number to remove it by.
    int Add(Handler handler) {
        std::lock_guard lock(mutex);
        handlers[++added] = std::make_shared<Handler>(std::move(handler));
        return added;
    }

    void Remove(int number) {
        std::lock_guard lock(mutex);
        handlers.erase(number);
    }

    bool HasSubscribers() const { return !Snapshot().empty(); }

    void operator()(const Args&... args) const {
        for (const auto& [number, handler] : Snapshot()) (*handler)(args...);
    }

private:
    using Handlers = std::map<int, std::shared_ptr<Handler>>;

    Handlers Snapshot() const {
        std::lock_guard lock(mutex);
        return handlers;
    }

    mutable std::mutex mutex;
    Handlers handlers;
    int added = 0;
};

}  // namespace pollenbrook
