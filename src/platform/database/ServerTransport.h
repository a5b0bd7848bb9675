#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace bf::platform {

/// The connection to the game server failed, did not answer in time or was lost.
struct TransportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A WebSocket to the game server as the game's side needs it: text messages both ways, each wait with a deadline.
/// All but `Wake` are called from one thread. Small on purpose, so that any platform's WebSocket can stand behind it.
class ServerTransport {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~ServerTransport() = default;

    /// Opens the connection to a "ws://HOST:PORT/PATH" or "wss://..." address by the deadline.
    virtual void Open(const std::string& address, Clock::time_point deadline) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    virtual void Send(const std::string& text, Clock::time_point deadline) = 0;
    /// The next message, or nothing at the deadline or after `Wake`. Throws when the connection is lost, also when the
    /// server stops answering its pings.
    virtual std::optional<std::string> Receive(Clock::time_point deadline) = 0;
    /// From any thread: ends the wait of `Receive`, or the next one.
    virtual void Wake() = 0;
};

/// A WebSocket of the desktop game. With a certificate file, a "wss://" server is checked against it instead of the
/// system's authorities.
std::unique_ptr<ServerTransport> MakeWebSocketTransport(std::string certificateFile);

}  // namespace bf::platform
