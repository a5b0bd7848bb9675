/*
 * Computes SHA-256 digests as hexadecimal text and draws random bytes, both through OpenSSL.
 */
#include "platform/Crypto.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace bf::platform {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    // Two digits for each byte keep the leading zeros: the bytes 10 and 255 give `0aff`.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::vector<uint8_t> SecureRandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system's random source failed");
    return bytes;
}

}  // namespace bf::platform
