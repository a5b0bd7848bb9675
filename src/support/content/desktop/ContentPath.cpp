#include "support/content/ContentPath.h"

#include <filesystem>

namespace bf {
namespace {

namespace fs = std::filesystem;

/// A build keeps its content in "content" beside its programs; an installed game keeps it in its share folder, found
/// from the program's folder by the relative path that the build was configured with.
fs::path ContentFolder() {
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    if (std::error_code unused; fs::is_directory(programFolder / "content", unused)) return programFolder / "content";
    return (programFolder / BRACKENFELL_INSTALLED_CONTENT).lexically_normal();
}

}  // namespace

std::string ContentPath(std::string_view name) {
    static const fs::path folder = ContentFolder();
    return folder / name;
}

}  // namespace bf
