#pragma once

#include "pollenbrook_services/sockets/PBSSocketBase.h"
#include "pollenbrook_services/sockets/SocketRequests.h"

namespace pollenbrook {

/// Request and reply over the realtime socket, matched by correlation id. A request ends exactly once: with its reply,
/// its time-out or the connection, whichever takes it from the pending map first. Keep a client in a `std::shared_ptr`.
class PBSSocketClientBase : public std::enable_shared_from_this<PBSSocketClientBase> {
public:
    PBSSocketClientBase(ServerCredentials serverInfo, SocketAdapterOptions options)
        : _serverInfo(std::move(serverInfo)), _options(std::move(options)) {}
    virtual ~PBSSocketClientBase();

    /// Does nothing while open or opening. After a time-out the connection may still open.
    Task<> ConnectAsync(const Session& session, CancellationToken cancellation = {});
    Task<> DisconnectAsync(CancellationToken cancellation = {});
    WebSocketState SocketState() const { return Socket->State(); }

    /// Gives the reply's payload, which an error reply lacks; a request without a reply completes once it is sent.
    template <class Request>
    auto SendRequestAsync(const Request& request, CancellationToken cancellation = {}) {
        if constexpr (requires { Request::Reply; }) {
            return Ask(Request::RequestName, Serialize(request), cancellation)
                .Then([](const BulkWebSocketMessage& reply) { return reply.*Request::Reply; });
        } else {
            return Tell(Request::RequestName, Serialize(request), cancellation);
        }
    }

    /// Bounds connecting, disconnecting, a send without a reply and the wait for a reply; an infinite one bounds none.
    std::atomic<Duration> RequestTimeout = Duration(std::chrono::seconds(10));

    Signal<> Connected;
    /// After the pending requests have failed.
    Signal<std::optional<int>, Text> Closed;
    Signal<std::exception_ptr> ReceivedError;

protected:
    virtual void ProcessMessage(const std::string& message) = 0;
    void TriggerError(std::exception_ptr error) const { ReceivedError(error); }
    /// Completes the request that this envelope answers, if it still waits.
    void Answer(const BulkWebSocketMessage& reply);

private:
    using Pending = TaskCompleter<BulkWebSocketMessage>;

    void Subscribe();
    Task<> Tell(std::string name, std::string payload, CancellationToken cancellation);
    Task<BulkWebSocketMessage> Ask(std::string name, std::string payload, CancellationToken cancellation);
    void RequireOpen() const;
    std::optional<Pending> TakePending(const std::string& id);
    void FailAllPending();

    std::shared_ptr<PBSSocketBase> Socket = PBSSocketBase::Create();
    ServerCredentials _serverInfo;
    SocketAdapterOptions _options;
    std::once_flag subscribed;
    std::mutex mutex;
    std::map<std::string, Pending> _pendingRequests;
};

}  // namespace pollenbrook
