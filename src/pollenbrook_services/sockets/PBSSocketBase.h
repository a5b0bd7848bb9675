#pragma once

#include "pollenbrook_services/async/Signal.h"
#include "pollenbrook_services/http/HttpRequest.h"

namespace pollenbrook {

enum class WebSocketState { None, Connecting, Open, CloseSent, CloseReceived, Closed, Aborted };
enum class WebSocketMessageType { Text, Binary };

struct SocketAdapterOptions {
    /// Between pings; zero or less sends none.
    Duration KeepAliveInterval = std::chrono::seconds(20);
    /// A PEM file to trust in place of the system's authorities.
    std::string TrustedCertificates;
};

/// One secure WebSocket connection to the realtime endpoint, as four events. It knows no message format and never
/// reconnects by itself. Any thread may call it; its events come one at a time on the library's background thread.
class PBSSocketBase : public std::enable_shared_from_this<PBSSocketBase> {
public:
    /// Bytes taken in by one receive; a longer message comes in several, which are joined.
    static constexpr size_t _maxMessageSize = 256 << 10;
    /// Bytes of one whole message, however many receives and fragments it came in.
    static constexpr size_t _largestMessage = 4 << 20;

    static std::shared_ptr<PBSSocketBase> Create() { return std::shared_ptr<PBSSocketBase>(new PBSSocketBase); }
    /// Drops the connection without a handshake or an event.
    ~PBSSocketBase();

    /// Drops any earlier connection. Cancelling the token ends this one too, whenever that is.
    Task<> ConnectAsync(const ServerCredentials& serverInfo, const Session& session,
                        const SocketAdapterOptions& options, CancellationToken cancellation = {});
    /// Completes when the message is written; at once, sending nothing, unless the connection is open.
    Task<> SendAsync(std::string message, WebSocketMessageType type, CancellationToken cancellation = {});
    /// Runs the close handshake, if the connection is open.
    Task<> RequestCloseAsync(CancellationToken cancellation = {});
    WebSocketState State() const;

    static std::string BuildUri(const ServerCredentials& serverInfo, const Session& session, const std::string& langTag,
                                bool appearOnline);

    Signal<> OnConnected;
    /// Once for each connection that opened, with the server's close code and description if it sent any.
    Signal<std::optional<int>, Text> OnClosed;
    Signal<std::string> OnMessageReceived;
    Signal<std::exception_ptr> OnErrorReceived;

private:
    class Connection;
    PBSSocketBase() = default;
    std::shared_ptr<Connection> Current() const;

    mutable std::mutex mutex;
    std::shared_ptr<Connection> _wsClient;
};

}  // namespace pollenbrook
