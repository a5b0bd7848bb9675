#include "platform/device/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/Files.h"
#include "support/log/Log.h"

namespace bf::platform {
namespace {

/// A folder named by the variable, when it names one from the root: a relative one would lead somewhere else from
/// each folder that the game is started in, so the desktop's rules take it for none.
std::optional<std::filesystem::path> FolderFrom(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value || std::filesystem::path(value).is_relative()) return std::nullopt;
    return value;
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    if (const auto data = FolderFrom("XDG_DATA_HOME")) return *data / "brackenfell";
    if (const auto home = FolderFrom("HOME")) return *home / ".local/share/brackenfell";
    throw std::runtime_error("there is no home folder to keep the game's data in; name one with --data");
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    MakePrivateFolder(folder);
    const auto file = folder / "game.lock";
    // Closed on exec, so that a browser that the game opens does not go on holding the folder after the game.
    descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    if (error != EWOULDBLOCK) {
        // A file system without locks still serves a player who runs one game at a time.
        log::Warn("cannot hold the data folder {}: {}", folder.string(), std::generic_category().message(error));
        return;
    }
    close(descriptor);
    throw std::runtime_error("another game is running on the data folder " + folder.string() +
                             "; close it first, or give this one a folder of its own with --data");
}

DataFolderLock::~DataFolderLock() { close(descriptor); }

}  // namespace bf::platform
