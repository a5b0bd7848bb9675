#include "support/content/ContentFile.h"

#include <fmt/format.h>

#include <fstream>

#include "support/content/ContentPath.h"

namespace bf {

std::unique_ptr<std::istream> OpenContent(std::string_view name) {
    auto file = std::make_unique<std::ifstream>(ContentPath(name), std::ios::binary);
    if (!file->is_open()) return nullptr;
    return file;
}

DamagedContent::DamagedContent(std::string_view name, std::string_view why)
    : std::runtime_error(fmt::format("the game's own {} is damaged; install the game again ({})", name, why)) {}

}  // namespace bf
