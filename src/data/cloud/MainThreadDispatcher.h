#pragma once

#include <functional>

#include "core/Singleton.h"

namespace bf {

/// Carries results from worker threads to the game. Actions run once a frame on the main thread,
/// in the order they were enqueued.
class MainThreadDispatcher : public MySingletonOnSceneDontDestroy<MainThreadDispatcher> {
public:
    /// May be called from any thread.
    static void EnqueueAction(Action action);

    /// A callback that a worker thread may call, and that runs `handler` on the main thread if its owner still lives.
    template <class Result, class Handler>
    static std::function<void(Result)> Relay(Owner owner, Handler handler) {
        return [bound = owner.Bind(std::move(handler))](Result result) {
            EnqueueAction([bound, result = std::move(result)]() mutable { bound(result); });
        };
    }

    /// Drops what has not run yet; for a game that has ended.
    static void Clear();

protected:
    void OnFrame() override;
};

}  // namespace bf
