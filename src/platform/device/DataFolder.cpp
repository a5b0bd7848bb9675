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

/// Takes the lock of an open file: 0, or why not, EWOULDBLOCK where another process holds it.
int LockError(int descriptor) { return flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno; }

/// The locks of this process, for the folders made again under them.
std::mutex holdsGuard;
std::vector<DataFolderLock*> holds;

}  // namespace

DataFolderHeld::DataFolderHeld(const std::filesystem::path& folder)
    : std::runtime_error("another game is running on the data folder " + folder.string() +
                         "; close it first, or give this one a folder of its own with --data"),
      folder(folder) {}

/// Locks a folder that stands. The folder itself is locked, since a player who takes the lock file for one left
/// behind and deletes it would otherwise let a second game in; the lock file is locked too, as earlier versions of
/// the game hold only that, and it serves where a folder cannot be locked (some network file systems).
DataFolderLock::Descriptors DataFolderLock::Hold(const std::filesystem::path& folder) {
    const auto file = folder / "game.lock";
    // Closed on exec, so that a browser that the game opens does not go on holding the folder after the game.
    const int held = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (held < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + folder.string());
    const int lockFile = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFile < 0) {
        const int error = errno;
        close(held);
        throw std::system_error(error, std::generic_category(), "cannot open " + file.string());
    }
    const int onFolder = LockError(held);
    const int onFile = onFolder == EWOULDBLOCK ? onFolder : LockError(lockFile);
    if (onFile != EWOULDBLOCK) {
        // A file system without locks still serves a player who runs one game at a time.
        if (onFile != 0) {
            log::Warn("cannot hold the data folder {}: {}", folder.string(), std::generic_category().message(onFile));
        }
        return {held, lockFile};
    }
    close(lockFile);
    close(held);
    throw DataFolderHeld(folder);
}

void DataFolderLock::Release(const Descriptors& held) {
    close(held.file);
    close(held.folder);
}

DataFolderLock::DataFolderLock(const std::filesystem::path& heldFolder) : folder(SameFolder(heldFolder)) {
    MakePrivateFolder(heldFolder);
    descriptors = Hold(heldFolder);
    const std::lock_guard guard(holdsGuard);
    holds.push_back(this);
}

DataFolderLock::~DataFolderLock() {
    {
        const std::lock_guard guard(holdsGuard);
        std::erase(holds, this);
    }
    Release(descriptors);
}

bool DataFolderLock::StillHeld() const {
    struct stat named = {};
    struct stat held = {};
    return stat(folder.c_str(), &named) == 0 && fstat(descriptors.folder, &held) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

bool DataFolderLock::HoldAgain(const std::filesystem::path& heldFolder) {
    const std::lock_guard guard(holdsGuard);
    const auto lock = std::ranges::find(holds, SameFolder(heldFolder), &DataFolderLock::folder);
    if (lock == holds.end() || (*lock)->StillHeld()) return false;
    MakePrivateFolder(heldFolder);
    const Descriptors again = Hold(heldFolder);
    Release((*lock)->descriptors);
    (*lock)->descriptors = again;
    log::Warn("The data folder {} was removed while the game ran, and is held again", heldFolder.string());
    return true;
}

}  // namespace bf::platform
