#include "platform/device/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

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

namespace {

/// The folder as one name, so that a hold is found again whichever way the folder was named.
std::filesystem::path SameFolder(const std::filesystem::path& folder) {
    return std::filesystem::absolute(folder).lexically_normal();
}

/// Opens and locks the lock file of a folder that stands. Answers the descriptor that holds it.
int Hold(const std::filesystem::path& folder) {
    const auto file = folder / "game.lock";
    // Closed on exec, so that a browser that the game opens does not go on holding the folder after the game.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return descriptor;
    const int error = errno;
    if (error != EWOULDBLOCK) {
        // A file system without locks still serves a player who runs one game at a time.
        log::Warn("cannot hold the data folder {}: {}", folder.string(), std::generic_category().message(error));
        return descriptor;
    }
    close(descriptor);
    throw std::runtime_error("another game is running on the data folder " + folder.string() +
                             "; close it first, or give this one a folder of its own with --data");
}

/// The locks of this process, for the folders made again under them.
std::mutex holdsGuard;
std::vector<DataFolderLock*> holds;

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& heldFolder) : folder(SameFolder(heldFolder)) {
    MakePrivateFolder(heldFolder);
    descriptor = Hold(heldFolder);
    const std::lock_guard guard(holdsGuard);
    holds.push_back(this);
}

DataFolderLock::~DataFolderLock() {
    {
        const std::lock_guard guard(holdsGuard);
        std::erase(holds, this);
    }
    close(descriptor);
}

bool DataFolderLock::StillHeld() const {
    struct stat named = {};
    struct stat held = {};
    return stat((folder / "game.lock").c_str(), &named) == 0 && fstat(descriptor, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

bool DataFolderLock::HoldAgain(const std::filesystem::path& heldFolder) {
    const std::lock_guard guard(holdsGuard);
    const auto lock = std::ranges::find(holds, SameFolder(heldFolder), &DataFolderLock::folder);
    if (lock == holds.end() || (*lock)->StillHeld()) return false;
    MakePrivateFolder(heldFolder);
    const int again = Hold(heldFolder);
    close((*lock)->descriptor);
    (*lock)->descriptor = again;
    log::Warn("The data folder {} was removed while the game ran, and is held again", heldFolder.string());
    return true;
}

}  // namespace bf::platform
