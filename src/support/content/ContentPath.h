#pragma once

#include <string>
#include <string_view>

namespace bf {

/// The full path of a baked file such as "text/en.yaml". Baked content lies in the folder "content" beside the program
/// in a build, and in the game's share folder once it is installed.
std::string ContentPath(std::string_view name);

}  // namespace bf
