#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

[[noreturn]] void Fail(int error, const char* verb, const std::filesystem::path& file) {
    throw std::system_error(error, std::generic_category(),
                            std::string("cannot ") + verb + " " + file.filename().string());
}

}  // namespace

std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) Fail(errno, "read", file);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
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

}  // namespace bf::platform
