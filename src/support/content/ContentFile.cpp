/*
 * Opens content files at the path ContentPath gives, and words the errors for files that are
 * damaged or missing.
 */
#include "support/content/ContentFile.h"

#include <fmt/format.h>

#include <fstream>

#include "support/content/ContentPath.h"

namespace bf {

std::unique_ptr<std::istream> OpenContent(std::string_view name) {
    auto file = std::make_unique<std::ifstream>(ContentPath(name), std::ios::binary);
    // A failed open gives null instead of throwing, so the caller must check before it reads.
    if (!file->is_open()) return nullptr;
    return file;
}

DamagedContent::DamagedContent(std::string_view name, std::string_view why)
    : DamagedContent(fmt::format("the game's own {} is damaged; install the game again ({})", name, why)) {}

DamagedContent DamagedContent::Missing(std::string_view name) {
    return DamagedContent(fmt::format("the game's own {} is missing; install the game again", name));
}

DamagedContent::DamagedContent(const std::string& message) : std::runtime_error(message) {}

}  // namespace bf
