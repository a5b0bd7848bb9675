#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServerSettings.h"

namespace bf::server {

/// What all connections of the process share: how many come from each address and device, and the connections to tell
/// of changed paths. Safe from any thread.
class Hub {
public:
    class Member {
    public:
        virtual ~Member() = default;
        virtual void Changed(const std::vector<std::string>& paths) = 0;
    };

    explicit Hub(const Limits& limits) : limits(limits) {}

    /// Counts the connection in, or answers false when its address has too many.
    bool EnterAddress(const std::string& address);
    void LeaveAddress(const std::string& address);
    bool EnterDevice(const std::string& user);
    void LeaveDevice(const std::string& user);

    void Join(const std::shared_ptr<Member>& member);
    void Broadcast(const std::vector<std::string>& paths);

private:
    const Limits limits;
    std::mutex mutex;
    std::map<std::string, int> addresses;
    std::map<std::string, int> devices;
    std::map<const Member*, std::weak_ptr<Member>> members;
};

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

/// The game server: takes games' connections over WebSocket, checks and limits their requests and answers them from
/// the database through a small pool of its own connections.
class GameServer {
public:
    explicit GameServer(ServerSettings settings);
    ~GameServer();

    /// The port it listens on, also when the settings left the choice to the system.
    int Port() const;
    /// Serves until `Stop`.
    void Run();
    void Stop();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace bf::server
