#pragma once

#include <chrono>
#include <filesystem>

#include "pollenbrook_services/async/Task.h"
#include "pollenbrook_services/http/HttpResponse.h"

namespace pollenbrook {

/// The server's end of one WebSocket connection.
class Peer {
public:
    virtual ~Peer() = default;
    /// Throws once the client has closed.
    virtual std::string Receive() = 0;
    virtual void Send(const Strings& fragments) = 0;
    /// Closes with the code and reason, and gives the code and reason of the client's answer, as one text.
    virtual std::string Close(const std::string& reason, int code = 1000) = 0;
};

/// A real HTTPS and WebSocket server on loopback, under a certificate made for the occasion.
class TestServer {
public:
    /// A request as it arrived; `Content` is already decompressed.
    struct Request : HttpReply {
        std::string Method, Target;
    };

    /// Writes its certificate into the folder.
    explicit TestServer(const std::filesystem::path& folder);
    ~TestServer();

    int Port() const;
    std::string Certificate() const;

    /// The replies to the next requests; the last one repeats. Status 0 never answers.
    void Answer(std::vector<HttpReply> replies);
    /// How long each later reply keeps its client waiting.
    void AnswerAfter(std::chrono::milliseconds pause);
    /// The script of each WebSocket connection, which is cut off when the script ends.
    void OnSocket(std::function<void(Peer&)> script);
    /// What has arrived since the last call.
    std::vector<Request> TakeRequests();

private:
    struct Machinery;
    std::shared_ptr<Machinery> machinery;
};

}  // namespace pollenbrook
