#include <pthread.h>
#include <sched.h>

#include <thread>

#include "platform/database/ServerDatabase.h"

namespace bf::platform {

// The calls wait on a thread of their own, whose transport blocks: the coroutine runs through there.
void ServerDatabase::StartServing() {
    serving.emplace(Serve());
    thread = std::thread([this] { serving->Start(); });
}

// Woken by a call, a thread of batch work waits for a core of its own rather than taking the caller's, so that handing
// a save over is all it costs the frame; it serves the call as ordinary work again.
void ServerDatabase::Waiting(bool waiting) {
    const sched_param unused{};
    pthread_setschedparam(pthread_self(), waiting ? SCHED_BATCH : SCHED_OTHER, &unused);
}

/// Finishes the calls already asked for, so that a write on its way is not lost at exit.
void ServerDatabase::StopServing() {
    Post([this](auto) {
        return RunNow([this] {
            std::lock_guard lock(mutex);
            finishing = true;
        });
    });
    thread.join();
}

}  // namespace bf::platform
