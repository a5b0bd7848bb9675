#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bf::platform {

/// The SHA-256 digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

/// Bytes from the system's cryptographic random source.
std::vector<uint8_t> SecureRandomBytes(size_t count);

}  // namespace bf::platform
