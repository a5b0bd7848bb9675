#include "support/content/ContentPath.h"

#include <filesystem>

namespace bf {

/// The page puts the baked content here in the browser's file system before the game starts.
std::string ContentPath(std::string_view name) { return std::filesystem::path("/content") / name; }

}  // namespace bf
