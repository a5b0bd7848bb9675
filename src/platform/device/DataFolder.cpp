#include "platform/device/DataFolder.h"

#include <cstdlib>

namespace bf::platform {

std::filesystem::path DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "brackenfell";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/brackenfell";
    throw std::runtime_error("there is no home folder to keep the game's data in; name one with --data");
}

}  // namespace bf::platform
