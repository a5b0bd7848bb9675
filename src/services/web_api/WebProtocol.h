#pragma once

#include <functional>
#include <map>
#include <string>

#include "support/record/Record.h"

/// The messages of the developer's web API and the way one of them travels.
namespace bf::QUENTARO::WebProtocol {

enum class REQUEST_METHOD { GET = 0, POST = 1 };

/// The base of reply records. A `code` of 0 means success.
struct Response {
    /// The code of an exchange that brought no readable reply.
    static constexpr int kNoReply = -1;

    int code = 0;
    std::string message;
    BF_FIELDS(code, message)
};

/// The base of request records.
struct Request {
    virtual ~Request() = default;
    /// The path that follows the server's address.
    virtual std::string GetURI() const { return ""; }
    virtual REQUEST_METHOD GetMethod() const { return REQUEST_METHOD::POST; }
    /// A record with fields answers `ToJsonText(*this)`.
    virtual std::string Serialize() const { return "{}"; }
};

using Headers = std::map<std::string, std::string>;

/// Headers that every request sends.
struct Cookie {
    static inline Headers Store;
};

/// Carries a request to the server and its reply text back to the main thread. Headers hold secrets and are never
/// logged.
class WebProtocolManager {
public:
    using ReplyHandler = std::function<void(const std::string&)>;

    /// A failed exchange gives the JSON of a `Response` with code -1.
    static void SendRequest(const std::string& host, const Request& request, ReplyHandler callback,
                            const Headers& headers);
};

namespace ToServer {
struct Health : Request {
    std::string GetURI() const override { return "/health"; }
    REQUEST_METHOD GetMethod() const override { return REQUEST_METHOD::GET; }
};
}  // namespace ToServer

namespace ToClient {
struct Health : Response {};
}  // namespace ToClient

}  // namespace bf::QUENTARO::WebProtocol
