#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace bf::platform {
namespace {

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

/// A rename is only durable once the folder that lists it is.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

bool CutTo(int descriptor, off_t size) { return ftruncate(descriptor, size) == 0; }

/// Where the file's whole lines end: its size, or just after its last line end when an unfinished line follows.
off_t WholeLinesEnd(int descriptor) {
    constexpr off_t kChunk = 4096;
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return -1;
    char chunk[kChunk];
    // The last byte alone first, since it is nearly always a line end.
    for (off_t end = status.st_size, length = 1; end > 0; length = kChunk) {
        const off_t start = std::max<off_t>(0, end - length);
        const ssize_t read = pread(descriptor, chunk, static_cast<size_t>(end - start), start);
        if (read != end - start) return -1;
        for (off_t at = end - start; at > 0; --at) {
            if (chunk[at - 1] == '\n') return start + at;
        }
        end = start;
    }
    return 0;
}

/// A draft that an earlier run left behind when it ended between making and renaming it: the file's name, a dot and
/// the six letters or digits that mkostemp put in place of the X's.
bool IsDraftOf(std::string_view name, std::string_view file) {
    constexpr size_t kChosen = 6;
    if (name.size() != file.size() + 1 + kChosen || !name.starts_with(file) || name[file.size()] != '.') return false;
    return std::ranges::all_of(name.substr(file.size() + 1), [](unsigned char letter) { return std::isalnum(letter); });
}

/// A data folder serves one game at a time, which writes a file one write after another, so a draft found here is left
/// over.
void RemoveDrafts(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string name = file.filename().string();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsDraftOf(entry.path().filename().string(), name)) std::filesystem::remove(entry.path(), error);
    }
}

[[noreturn]] void Fail(int error, const char* verb, const std::filesystem::path& file) {
    throw std::system_error(error, std::generic_category(),
                            std::string("cannot ") + verb + " " + file.filename().string());
}

}  // namespace

std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
    if (descriptor < 0) Fail(errno, "read", file);
    std::string content;
    char chunk[65536];
    ssize_t read = 0;
    // A folder opens as a file does and fails only once it is read.
    while ((read = ::read(descriptor, chunk, sizeof chunk)) != 0) {
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            const int error = errno;
            close(descriptor);
            Fail(error, "read", file);
        }
        content.append(chunk, static_cast<size_t>(read));
    }
    close(descriptor);
    return content;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    // A draft may keep what the file no longer does, such as a session secret of an earlier sign-in.
    RemoveDrafts(file);
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
    if (descriptor < 0) Fail(errno, "write", file);
    const bool replaced =
        WriteAll(descriptor, content) && fsync(descriptor) == 0 && rename(draft.c_str(), file.c_str()) == 0;
    const int error = errno;
    close(descriptor);
    if (!replaced) {
        unlink(draft.c_str());
        Fail(error, "write", file);
    }
    SyncFolder(file.parent_path());
}

void MakePrivateFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error, unread;
    // A link whose end is gone (a drive that is not mounted) reads as no folder at all, which the system tells only
    // as a missing file; nothing is made where it leads, which is not the record.
    if (fs::is_symlink(fs::symlink_status(folder, unread)) && !fs::exists(folder, unread)) {
        throw std::runtime_error("the folder " + folder.string() + " leads to " +
                                 fs::read_symlink(folder, unread).string() + ", which is missing");
    }
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
    if (!error && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) error = {errno, std::generic_category()};
    if (error) throw std::system_error(error, "cannot make the folder " + folder.string());
    constexpr auto others = fs::perms::group_all | fs::perms::others_all;
    // Only what is open to others is changed, since a mode is its owner's to change: a file that another user left in
    // the folder, closed already, stops nothing.
    const auto tighten = [&](const fs::path& path, const fs::file_status& status, fs::perm_options how) {
        if ((status.permissions() & others) != fs::perms::none) fs::permissions(path, others, how);
    };
    try {
        tighten(folder, fs::status(folder), fs::perm_options::remove);
        // A link may lead out of the folder, to what is not the game's.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && !entry.is_symlink())
                tighten(entry.path(), entry.symlink_status(), fs::perm_options::remove | fs::perm_options::nofollow);
        }
    } catch (const fs::filesystem_error& failure) {
        throw std::system_error(failure.code(), "cannot use the folder " + folder.string());
    }
}

void CreatePrivateFile(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) Fail(errno, "create", file);
    close(descriptor);
}

bool AppendLine(const std::filesystem::path& file, std::string_view line) {
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    const off_t whole = WholeLinesEnd(descriptor);
    const std::string text = std::string(line) + '\n';
    const bool added = whole >= 0 && CutTo(descriptor, whole) && lseek(descriptor, whole, SEEK_SET) == whole &&
                       WriteAll(descriptor, text);
    // Should the cut fail as well, the next line added drops what was written.
    if (!added && whole >= 0) CutTo(descriptor, whole);
    close(descriptor);
    return added;
}

}  // namespace bf::platform
