#pragma once

#include <filesystem>
#include <stdexcept>

namespace bf::platform {

/// Where the game keeps its data unless told otherwise, by the desktop's rules, which leave out a relative folder.
/// Throws when the user has no home folder.
std::filesystem::path DefaultDataFolder();

/// Another running game holds the folder.
class DataFolderHeld : public std::runtime_error {
public:
    explicit DataFolderHeld(const std::filesystem::path& folder);
    const std::filesystem::path folder;
};

/// Keeps other games off a data folder while this process runs, since two games on one record overwrite each other's
/// progress. The hold is an advisory lock on the folder and on a file in it, which the system lets go of however the
/// process ends, so that a crash never locks the player out.
class DataFolderLock {
public:
    /// Makes the folder when it is missing. Throws, naming the folder, when another running game holds it.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// A folder removed while the game ran takes the hold along with it: where a lock of this process held it, the
    /// folder is made again and held again, before the game writes anything there. Answers whether it was; nothing is
    /// done when the hold still stands or no lock of this process is on the folder. Throws, naming the folder, when
    /// another game took the folder meanwhile; the old hold is then kept.
    static bool HoldAgain(const std::filesystem::path& folder);

private:
    /// What holds a folder: the folder opened, and its lock file.
    struct Descriptors {
        int folder;
        int file;
    };

    static Descriptors Hold(const std::filesystem::path& folder);
    static void Release(const Descriptors& held);

    /// Whether the folder at its name is still the one held.
    bool StillHeld() const;

    std::filesystem::path folder;
    Descriptors descriptors;
};

}  // namespace bf::platform
