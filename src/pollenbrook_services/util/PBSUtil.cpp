/*
 * Helpers for encoding, hashing, random bytes, ids and input checks, built on OpenSSL and zlib.
 * They keep no state apart from the counter behind GenerateCID, and bad input or a failing library
 * call mostly surfaces as an exception.
 */
#include "pollenbrook_services/util/PBSUtil.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#define ZLIB_CONST
#include <zlib.h>

#include <atomic>

#include "pollenbrook_services/errors/Errors.h"
#include "support/collections/Lists.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace pollenbrook {
namespace PBSUtil {
namespace {

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(kind), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, kind, nullptr))
        throw PBSException("Cannot digest.");
    return digest;
}

}  // namespace

std::string GZipCompress(std::string_view bytes) {
    // Adding 16 to the window bits, 15 + 16 = 31, asks zlib for a gzip header and trailer in place
    // of its own format.
    constexpr int kWindowWithGzipHeader = MAX_WBITS + 16;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kWindowWithGzipHeader, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw PBSException("Cannot compress.");
    }
    // Room for the worst case, so that a single call with Z_FINISH can write everything; the
    // string is cut to the real length afterwards.
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = In(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = Out(packed);
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// Empty text gives an empty result, not the digest of nothing; other text gives 32 hex digits.
std::string CalculateHash(std::string_view text) { return text.empty() ? "" : GetHexString(Digest(EVP_md5(), text)); }

std::string GetHexString(std::string_view bytes) {
    std::string hex;
    // The unsigned type keeps bytes from 128 up from turning negative: 0x0a and 0xff give 0aff.
    for (unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw PBSException("No source of random bytes.");
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock adds. Five bytes need 7 / 3 * 4 + 1 = 9, and the resize leaves 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string DecodeBase64(std::string_view text) {
    // Whole groups of four, padded at the end alone: anything else would be decoded into bytes that were never sent.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // If the text is nothing but padding, the search gives npos, which wraps to 0 when one is
    // added, so the whole length counts as padding and four signs are refused.
    const size_t padding = text.size() - (text.find_last_not_of('=') + 1);
    const std::string_view digits = text.substr(0, text.size() - padding);
    if (text.size() % 4 != 0 || padding > 2 || digits.find_first_not_of(kAlphabet) != std::string_view::npos)
        throw FormatException("The text is not valid base 64.");
    std::string bytes(text.size(), '\0');
    const int length = EVP_DecodeBlock(Out(bytes), In(text), static_cast<int>(text.size()));
    // The decoder counts padding as zero bytes: QUI= yields a length of 3, less one for the
    // padding, which leaves AB. Its failure value of -1 is caught here as well.
    if (length < static_cast<int>(padding)) throw FormatException("The text is not valid base 64.");
    bytes.resize(length - static_cast<int>(padding));
    return bytes;
}

std::string BuildBasicAuthHeader(std::string_view userName, std::string_view password) {
    return "Basic " + EncodeBase64(fmt::format("{}:{}", userName, password));
}

std::string GenerateCID() {
    // Atomic, so that threads asking at once get different ids; the first is 1.
    static std::atomic<int> _cid = 0;
    return std::to_string(++_cid);
}

// Accepts an object or text that parses to one. A missing value or blank text is no error: it
// gives an absent value or an empty object, as allowAbsent says.
JsonValue ConvertToJObject(const JsonValue& value, bool allowAbsent) {
    const bool isText = value && (*value).is_string();
    const bool isBlank = !value || (isText && bf::Trim((*value).get<std::string>()).empty());
    if (isBlank) return allowAbsent ? JsonValue() : JsonValue(Json::object());
    try {
        // The text "null" holds no object either, and is no blank.
        const JsonValue object = isText ? JsonValue::Parse((*value).get<std::string>()) : value;
        // Caught just below, so that valid JSON of another kind, such as the text [1], fails with
        // the same FormatException as broken JSON.
        if (!object || !(*object).is_object()) throw JsonException("expected an object");
        return object;
    } catch (const JsonException&) {
        throw FormatException("Failed to convert string to json object.", std::current_exception());
    }
}

void CheckHeader(std::string_view name, std::string_view value) {
    auto inToken = [](unsigned char c) {
        // The bound of 128 keeps out letters that isalnum might accept in some locales.
        return (c < 128 && std::isalnum(c)) || bf::Contains(std::string_view("!#$%&'*+-.^_`|~"), c);
    };
    if (name.empty() || !std::ranges::all_of(name, inToken))
        throw ArgumentException("Not a valid header name or method.");
    // The length is given because the view would otherwise stop at the NUL and never search for
    // it.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        throw ArgumentException(fmt::format("The value of the header {} holds a line break or NUL.", name),
                                std::string(name));
    }
}

}  // namespace PBSUtil

// Keeps the first of equal items in the order given: b, a, b becomes b, a. Each item is compared
// with those kept so far, which suits short lists.
StringSet::StringSet(const Strings& items) {
    for (const auto& item : items) {
        if (!bf::Contains(*this, item)) push_back(item);
    }
}

}  // namespace pollenbrook
