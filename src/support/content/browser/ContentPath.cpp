#include "support/content/ContentPath.h"

#include <filesystem>

namespace bf {

/// The page puts the baked content here in the browser's file system: what the first frame needs before the game
/// starts, the rest as it comes.
std::string ContentPath(std::string_view name) { return std::filesystem::path("/content") / name; }

}  // namespace bf
