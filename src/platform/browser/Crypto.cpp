#include "platform/Crypto.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Sha256.h"

namespace bf::platform {

std::string Sha256Hex(std::string_view bytes) { return fmt::format("{:02x}", fmt::join(Sha256(bytes), "")); }

// The page's random source (the browser's crypto.getRandomValues), which gives at most 256 bytes a call.
std::vector<uint8_t> SecureRandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t at = 0; at < count; at += 256) {
        if (getentropy(bytes.data() + at, std::min<size_t>(256, count - at)) != 0)
            throw std::runtime_error("the system's random source failed");
    }
    return bytes;
}

}  // namespace bf::platform
