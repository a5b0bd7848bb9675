#pragma once

#include <string>

#include "drive/Driver.h"
#include "platform/ScratchFolder.h"

namespace bf::bench {

enum class Backend { File, Server };

/// A data folder of its own for a driven game, whose settings name the embedded database file or a fresh database of
/// the throwaway test server. The driver's operator then writes through the server's operator role.
class GameFolder {
public:
    explicit GameFolder(Backend backend);
    ~GameFolder();
    DriverOptions Options() const;

private:
    platform::ScratchFolder folder;
};

}  // namespace bf::bench
