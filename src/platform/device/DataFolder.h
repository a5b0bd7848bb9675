#pragma once

#include <filesystem>

namespace bf::platform {

/// Where the game keeps its data unless told otherwise. Throws when the user has no home folder.
std::filesystem::path DefaultDataFolder();

}  // namespace bf::platform
