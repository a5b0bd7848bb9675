#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace bf::server {

/// Whose turn it is to change a node by transaction, per path, in the order the connections asked. The holder reads
/// the node, makes the change and writes it while the others wait here, not in the database; a turn that is not used
/// within a second passes on, and one address may hold or wait for few turns of a path at once, so that no player can
/// keep the others from a node. Safe from any thread.
class Turns {
public:
    /// Called, on some thread, once the turn is the holder's.
    using Granted = std::function<void()>;

    explicit Turns(int perAddress) : perAddress(perAddress) {}

    /// Queues the holder, or answers false when its address already has its share of the path's turns.
    bool Wait(const std::string& path, const void* holder, const std::string& address, Granted granted);
    /// Ends the holder's turn of the path or its wait for it.
    void Release(const std::string& path, const void* holder);

private:
    struct Waiting {
        const void* holder;
        std::string address;
        Granted granted;
    };
    struct Queue {
        const void* holder = nullptr;
        std::string address;
        std::deque<Waiting> waiting;
    };

    const int perAddress;
    std::mutex mutex;
    std::map<std::string, Queue> queues;
};

}  // namespace bf::server
