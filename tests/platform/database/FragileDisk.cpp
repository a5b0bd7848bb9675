/*
 * Passes SQLite's file calls on to the platform's own file layer, but counts those that change
 * files and fails from a chosen one on. Open hands SQLite a file whose method table leads here;
 * Write, Truncate, Sync and Delete first ask Step, which decides from the one Disk they share.
 * Remember keeps what a write or truncation is about to replace, and a successful Sync drops it.
 * On a power cut, LoseUnsynced writes the kept bytes back.
 */
#include "platform/database/FragileDisk.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bf::test {
namespace {

/// What a file was given since its last sync, so that a power cut can take it back: its size then, and the bytes that
/// each later write or truncation replaced, oldest first.
struct Unsynced {
    sqlite3_int64 sizeAtSync = 0;
    std::vector<std::pair<sqlite3_int64, std::string>> replaced;
};

// State shared by the SQLite callbacks, which are plain functions and so reach it through the
// global pointer below.
struct Disk {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs shim{};
    int failingStep = 0;
    int steps = 0;
    bool failed = false;
    FragileDisk::Failure failure = FragileDisk::Failure::Killed;
    std::map<std::string, Unsynced> unsynced;
};

Disk* disk = nullptr;

// SQLite allocates this as raw memory and knows only `base`, which must stay first for the casts
// below to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string path;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
const std::string& PathOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->path; }

/// Puts back what each file held at its last sync, as a disk's cache lost at a power cut would.
void LoseUnsynced() {
    for (auto& [path, changes] : disk->unsynced) {
        const int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (descriptor < 0) continue;
        // Newest first, so that where changes overlap the oldest bytes land last: if A became B
        // and then C, B is written back, then A.
        for (auto change = changes.replaced.rbegin(); change != changes.replaced.rend(); ++change) {
            if (pwrite(descriptor, change->second.data(), change->second.size(), change->first) < 0) break;
        }
        // Cuts off what was appended since the sync; it comes last because bytes put back can lie
        // past the old end.
        if (ftruncate(descriptor, changes.sizeAtSync) != 0) changes.replaced.clear();
        close(descriptor);
    }
    disk->unsynced.clear();
}

/// Counts the step; true when it may reach the disk whole. The failing step fails the disk after `partly` has done what
/// reaches the disk of it.
template <class Partly>
bool Step(Partly partly) {
    if (disk->failed) return false;
    // With a failingStep of 3, steps 1 and 2 return here and the third goes on to fail.
    if (++disk->steps < disk->failingStep) return true;
    partly();
    disk->failed = true;
    // Runs after `partly`, so that the half write, remembered like a whole one, is taken back too.
    if (disk->failure == FragileDisk::Failure::PowerCut) LoseUnsynced();
    return false;
}
bool Step() {
    return Step([] {});
}

/// Keeps the bytes from `offset` up to `end` that are about to change, for a power cut to put back.
void Remember(sqlite3_file* file, sqlite3_int64 offset, sqlite3_int64 end) {
    sqlite3_file* real = Real(file);
    sqlite3_int64 size = 0;
    if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) return;
    auto [place, first] = disk->unsynced.try_emplace(PathOf(file));
    // Later changes find the entry made and leave the size alone, until a sync erases it.
    if (first) place->second.sizeAtSync = size;
    // Bytes past the current end replace nothing: a write of 50 bytes at 80 in a file of 100 keeps
    // only the 20 from 80 on.
    end = std::min(end, size);
    if (offset >= end) return;
    std::string bytes(static_cast<size_t>(end - offset), '\0');
    real->pMethods->xRead(real, bytes.data(), static_cast<int>(bytes.size()), offset);
    place->second.replaced.emplace_back(offset, std::move(bytes));
}

int Close(sqlite3_file* file) {
    const int status = Real(file)->pMethods->xClose(Real(file));
    // Open built the string in SQLite's raw memory, which is freed without running destructors.
    reinterpret_cast<File*>(file)->path.~basic_string();
    return status;
}

int Write(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    const auto write = [&](int length) {
        // Must come before xWrite, while the old bytes can still be read.
        Remember(file, offset, offset + length);
        return real->pMethods->xWrite(real, bytes, length, offset);
    };
    if (!Step([&] { write(amount / 2); })) return SQLITE_IOERR_WRITE;
    return write(amount);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (!Step()) return SQLITE_IOERR_TRUNCATE;
    // Remember clips the end to the file's size, so cutting 100 bytes to 60 keeps the last 40.
    Remember(file, size, INT64_MAX);
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    if (!Step()) return SQLITE_IOERR_FSYNC;
    const int status = Real(file)->pMethods->xSync(Real(file), flags);
    // A sync that fails keeps the entry, so a power cut at this very step still loses the changes.
    if (status == SQLITE_OK) disk->unsynced.erase(PathOf(file));
    return status;
}

// Reads are no steps: they go on after the failure and show what it left on the disk.
int Read(sqlite3_file* file, void* bytes, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), bytes, amount, offset);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int operation, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), operation, argument);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }
// The shared memory of a WAL is not the record: a connection that opens it first builds it again from the files.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleting) { return Real(file)->pMethods->xShmUnmap(Real(file), deleting); }

// Version 2 takes in the shared memory that a WAL uses, and leaves out the memory-mapped access of
// version 3.
constexpr sqlite3_io_methods kMethods = {
    .iVersion = 2,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<File*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int status = disk->real->xOpen(disk->real, name, shim->real, flags, outFlags);
    if (status != SQLITE_OK) {
        // Null methods keep SQLite from calling xClose, which would destroy a path that was not
        // built yet.
        file->pMethods = nullptr;
        return status;
    }
    new (&shim->path) std::string(name ? name : "");
    file->pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (!Step()) return SQLITE_IOERR_DELETE;
    // Otherwise a power cut could write the old bytes into a new file of the same name.
    disk->unsynced.erase(name);
    return disk->real->xDelete(disk->real, name, syncFolder);
}

}  // namespace

FragileDisk::FragileDisk(int failingStep, Failure failure) {
    if (disk) throw std::logic_error("one fragile disk at a time");
    disk = new Disk{.real = sqlite3_vfs_find(nullptr), .failingStep = failingStep, .failure = failure};
    disk->shim = *disk->real;
    disk->shim.zName = "fragile";
    // Room for both structures in SQLite's one allocation: Open places the real file's right
    // behind the File.
    disk->shim.szOsFile = static_cast<int>(sizeof(File)) + disk->real->szOsFile;
    disk->shim.xOpen = Open;
    disk->shim.xDelete = Delete;
    disk->shim.pNext = nullptr;
    sqlite3_vfs_register(&disk->shim, 1);
}

FragileDisk::~FragileDisk() {
    // Connections opened through the shim must be closed by now, since they point to it and it is
    // freed below.
    sqlite3_vfs_unregister(&disk->shim);
    sqlite3_vfs_register(disk->real, 1);
    delete std::exchange(disk, nullptr);
}

bool FragileDisk::Failed() const { return disk->failed; }

}  // namespace bf::test
