#pragma once

#include "pollenbrook_services/util/PBSUtil.h"

namespace pollenbrook {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

/// What the server sent, with its content already decompressed.
struct HttpReply {
    /// The first value under this name, whatever its case.
    Text GetCustomHeader(std::string_view name) const;
    Text GetETag() const { return GetCustomHeader("etag"); }

    int StatusCode = 0;
    std::string Reason;
    HeaderList Headers;
    std::string Content;
};

template <class T = void>
class HttpResponseBase;

/// The response of a call without a result, and the base of all others.
template <>
class HttpResponseBase<void> {
public:
    virtual ~HttpResponseBase() = default;

    /// Takes the content out of the reply and parses it.
    virtual void DeconstructMessage(const JsonSerializerSettings& settings) {
        Content = std::move(Message.Content);
        FillFromJSON(Content, settings);
    }
    /// Parses a body that may have come from elsewhere, such as the cache.
    virtual void FillFromJSON(const std::string& /*text*/, const JsonSerializerSettings&) {}
    /// Whether the content must stay out of the log.
    virtual bool HoldsCredentials() const { return false; }

    HttpReply Message;
    std::string Content;
};

/// A response whose content is the JSON of a `T`; a text result is the content as it came.
template <class T>
class HttpResponseBase : public HttpResponseBase<> {
public:
    void FillFromJSON(const std::string& text, const JsonSerializerSettings& settings) override {
        Content = text;
        Result = GetParsedValue(Content, settings);
    }

    static std::optional<T> GetParsedValue(const std::string& text, const JsonSerializerSettings& settings) {
        if constexpr (std::same_as<T, std::string>) {
            return text;
        } else {
            return Deserialize<T>(text, settings);
        }
    }

    /// Absent after an empty body.
    std::optional<T> Result;
};

/// Has a fingerprint of its content, by which a caller tells cheaply whether anything changed.
struct IHashable {
    bool HasHash() const { return Hash && !Hash->empty(); }
    Text Hash;
};

struct ICalcHashable : IHashable {
    virtual ~ICalcHashable() = default;
    virtual void CalculateHash() = 0;
};

/// A list with a fingerprint of the whole and of each entry. The entries' own do not feed into the list's.
template <class Entry>
struct HashedListResponse : HttpResponseBase<std::vector<Entry>>, ICalcHashable {
    void CalculateHash() override {
        Hash = PBSUtil::CalculateHash(Serialize(this->Result));
        if (!this->Result) return;
        for (Entry& entry : *this->Result) entry.Hash = PBSUtil::CalculateHash(Serialize(entry));
    }
};

}  // namespace pollenbrook
