#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

/// Small encodings that the rest of the library shares. Bytes are held in strings.
namespace PBSUtil {

std::string GZipCompress(std::string_view bytes);
/// The MD5 digest in lower-case hex, as a fingerprint of content; empty for an empty text.
std::string CalculateHash(std::string_view text);
std::string GetHexString(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string RandomBytes(size_t count);
std::string EncodeBase64(std::string_view bytes);
/// Throws `FormatException`.
std::string DecodeBase64(std::string_view text);
std::string BuildBasicAuthHeader(std::string_view userName, std::string_view password);
/// "1", "2", "3" and on, through the whole process.
std::string GenerateCID();

/// A JSON object as it is, or the object that a JSON string holds the text of. Blank or absent gives an absent value
/// where that is allowed, and else an empty object. Anything else throws `FormatException`.
JsonValue ConvertToJObject(const JsonValue& value, bool allowAbsent);

/// Throws `ArgumentException` unless the name is an HTTP token and the value cannot end its line.
void CheckHeader(std::string_view name, std::string_view value);

}  // namespace PBSUtil

/// Free-form data that must be a JSON object: made from its text, or from any record or map.
struct JsonObject : JsonValue {
    JsonObject() = default;
    JsonObject(const char* text) : JsonObject(std::string(text)) {}
    template <class T>
    requires(!std::same_as<T, JsonObject>) JsonObject(const T& value)
        : JsonValue(PBSUtil::ConvertToJObject(JsonValue::From(value), true)) {}
};

/// A list without repeats, in the order first seen.
struct StringSet : Strings {
    StringSet(const Strings& items = {});
};

}  // namespace pollenbrook
