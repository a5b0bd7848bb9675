/*
 * Matches replies to requests over one socket. Ask files a completer under a fresh id, sends the
 * request and waits; Answer, a time-out or the end of the connection then removes that entry, and
 * whoever removes it decides the outcome. The mutex guards the map of pending requests and also
 * the decision to connect. The socket's events reach the client through handlers added at the
 * first connect.
 */
#include "pollenbrook_services/sockets/PBSSocketClientBase.h"

#include <fmt/core.h>
#include <utility>

namespace pollenbrook {

PBSSocketClientBase::~PBSSocketClientBase() { FailAllPending(); }

void PBSSocketClientBase::Subscribe() {
    // The client owns the socket, whose signals hold these handlers, so a strong pointer would
    // form a cycle. The bare this in each handler is used only after the lock has succeeded.
    auto whileAlive = [weak = std::weak_ptr(shared_from_this())](auto handler) {
        return [weak, handler](const auto&... args) {
            if (const auto alive = weak.lock()) handler(args...);
        };
    };
    Socket->OnConnected.Add(whileAlive([this] { Connected(); }));
    Socket->OnErrorReceived.Add(whileAlive([this](std::exception_ptr error) { ReceivedError(error); }));
    Socket->OnMessageReceived.Add(whileAlive([this](const std::string& message) { ProcessMessage(message); }));
    Socket->OnClosed.Add(whileAlive([this](std::optional<int> code, const Text& description) {
        FailAllPending();
        Closed(code, description);
    }));
}

Task<> PBSSocketClientBase::ConnectAsync(const Session& session, CancellationToken cancellation) {
    std::call_once(subscribed, [this] { Subscribe(); });
    // Held from the check until the socket has its new connection, which counts as Connecting from
    // its creation, so two simultaneous calls cannot both start one.
    std::lock_guard lock(mutex);
    if (SocketState() == WebSocketState::Open || SocketState() == WebSocketState::Connecting)
        return Task<>::Completed();
    return TimeoutAfter(Socket->ConnectAsync(_serverInfo, session, _options, cancellation), RequestTimeout,
                        "Connection failed due to timeout.");
}

Task<> PBSSocketClientBase::DisconnectAsync(CancellationToken cancellation) {
    return TimeoutAfter(Socket->RequestCloseAsync(cancellation), RequestTimeout, "Disconnect failed due to timeout.");
}

void PBSSocketClientBase::RequireOpen() const {
    if (SocketState() != WebSocketState::Open) throw InvalidOperationException("Socket is not connected.");
}

Task<> PBSSocketClientBase::Tell(std::string name, std::string payload, CancellationToken cancellation) {
    return Attempt([&] {
        // Needed because SendAsync completes quietly without sending when the socket is not open.
        RequireOpen();
        const auto sending =
            Socket->SendAsync(fmt::format(R"({{"{}":{}}})", name, payload), WebSocketMessageType::Text, cancellation);
        return TimeoutAfter(sending, RequestTimeout, "The request has timed out.");
    });
}

Task<BulkWebSocketMessage> PBSSocketClientBase::Ask(std::string name, std::string payload,
                                                    CancellationToken cancellation) {
    const std::string id = PBSUtil::GenerateCID();
    const Pending reply;
    {
        // Under the lock, so that a connection that ends now either refuses the request or finds it pending.
        std::lock_guard lock(mutex);
        RequireOpen();
        _pendingRequests[id] = reply;
    }
    // Copied before the first wait, as the client may be destroyed while this coroutine is
    // suspended. After that, members are touched only if the weak pointer still locks.
    const std::weak_ptr<PBSSocketClientBase> client = weak_from_this();
    const Duration timeout = RequestTimeout;
    const auto sending = Socket->SendAsync(fmt::format(R"({{"cid":"{}","{}":{}}})", id, name, payload),
                                           WebSocketMessageType::Text, cancellation);
    try {
        co_await sending;
        const auto waiting =
            TimeoutAfter(reply.Task(), timeout, fmt::format("The request with code {} has timed out.", id));
        co_return co_await waiting;
    } catch (...) {
        // Without this a request that timed out would stay in the map. If it was taken already,
        // nothing happens.
        if (const auto alive = client.lock()) TakePending(id);
        throw;
    }
}

void PBSSocketClientBase::Answer(const BulkWebSocketMessage& reply) {
    if (const auto pending = TakePending(reply.CID.value_or(""))) pending->SetResult(reply);
}

// Finding and removing happen under one lock, so two threads can never both get the same request.
std::optional<PBSSocketClientBase::Pending> PBSSocketClientBase::TakePending(const std::string& id) {
    std::lock_guard lock(mutex);
    auto entry = _pendingRequests.extract(id);
    return entry ? std::optional(entry.mapped()) : std::nullopt;
}

void PBSSocketClientBase::FailAllPending() {
    std::unique_lock lock(mutex);
    const auto pending = std::exchange(_pendingRequests, {});
    // The requests are failed after unlocking, since code that resumes on the failure may call
    // Ask, which takes the same mutex.
    lock.unlock();
    const WebSocketException closed(WebSocketException::Kind::ConnectionClosedPrematurely,
                                    "Connection closed while waiting for response");
    for (const auto& [id, request] : pending) request.SetException(std::make_exception_ptr(closed));
}

}  // namespace pollenbrook
