#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bf::platform {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers{};
    /// With a body the request is a POST of a URL-encoded form; without one, a GET.
    std::optional<std::string> formBody{};
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
};

struct HttpResponse {
    enum class Result { Success, ConnectionError, ProtocolError };

    Result result = Result::Success;
    std::string error;
    int status = 0;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;

    bool Succeeded() const { return result == Result::Success; }
};

/// Sends web requests and answers on a worker thread. Certificates are verified, redirects are not
/// followed, and a status of 400 or more is a protocol error.
class Http {
public:
    using Callback = std::function<void(HttpResponse)>;

    virtual ~Http() = default;
    virtual void Send(HttpRequest request, Callback done) = 0;
    /// Makes every present and future request fail soon, so that the game can exit.
    virtual void CancelAll() {}
};

}  // namespace bf::platform
