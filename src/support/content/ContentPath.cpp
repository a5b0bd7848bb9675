/*
 * Joins content names to a folder beside the running executable, looked up once.
 */
#include "support/content/ContentPath.h"

#include <filesystem>

namespace bf {

std::string ContentPath(std::string_view name) {
    static const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    return folder / name;
}

}  // namespace bf
