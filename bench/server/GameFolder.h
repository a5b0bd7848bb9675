#pragma once

#include <string>

#include "drive/Driver.h"
#include "platform/ScratchFolder.h"
#include "platform/database/TestServer.h"

namespace bf::bench {

enum class Backend { File, Server };

/// A data folder of its own for a driven game, whose settings name the embedded database file or a game server of its
/// own on a fresh database of the throwaway test server. The driver's operator then writes through the server's
/// operator role.
class GameFolder {
public:
    explicit GameFolder(Backend backend);
    ~GameFolder();
    DriverOptions Options() const;

private:
    platform::ScratchFolder folder;
    std::unique_ptr<test::TestGameServer> server;
};

}  // namespace bf::bench
