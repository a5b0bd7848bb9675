#pragma once

#include <memory>

#include "server/ServerSettings.h"

namespace bf::server {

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