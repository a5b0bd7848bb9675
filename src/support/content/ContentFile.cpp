#include "support/content/ContentFile.h"

#include <fstream>

#include "support/content/ContentPath.h"

namespace bf {

std::unique_ptr<std::istream> OpenContent(std::string_view name) {
    auto file = std::make_unique<std::ifstream>(ContentPath(name), std::ios::binary);
    if (!file->is_open()) return nullptr;
    return file;
}

}  // namespace bf
