#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bf::platform {

/// The SHA-256 digest of the bytes, worked out here: the browser build has no cryptographic library, and needs no
/// more of one than this and the page's random source.
std::array<uint8_t, 32> Sha256(std::string_view bytes);

}  // namespace bf::platform
