#include "platform/database/ServerDatabase.h"

namespace bf::platform {

// A page has one thread, which never waits: the coroutine runs up to its first wait here and goes on from the
// events of the page's WebSocket and its timers.
void ServerDatabase::StartServing() {
    serving.emplace(Serve());
    serving->Start();
}

// A page has one thread.
void ServerDatabase::Waiting(bool) {}

/// A page cannot wait for the calls under way: they end with it, unanswered, as they would with a closed tab.
void ServerDatabase::StopServing() {
    transport->Close();
    serving.reset();
}

}  // namespace bf::platform
