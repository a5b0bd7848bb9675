#include <thread>

#include "platform/database/ServerDatabase.h"

namespace bf::platform {

// The calls wait on a thread of their own, whose transport blocks: the coroutine runs through there.
void ServerDatabase::StartServing() {
    serving.emplace(Serve());
    thread = std::thread([this] { serving->Start(); });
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
