#pragma once

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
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
/// Each wait tells its end to its callback once: a transport that blocks does so before it returns, one that hears of
/// its socket's events does so from the event, or before it returns when the wait has ended already. A failure is a
/// `TransportError`. All but `Wake` are called from one thread. Small on purpose, so that any platform's WebSocket can
/// stand behind it.
class ServerTransport {
public:
    using Clock = std::chrono::steady_clock;
    using Done = std::function<void(std::exception_ptr failure)>;
    /// The next message, or nothing at the deadline or after `Wake`.
    using Received = std::function<void(std::exception_ptr failure, std::optional<std::string> message)>;

    virtual ~ServerTransport() = default;

    /// Opens the connection to a "ws://HOST:PORT/PATH" or "wss://..." address. Reaching the server has until the
    /// deadline, and each step after it (TLS, the upgrade) until `NextStepBy` the step before. A socket that tells only
    /// its end (a browser's) has the deadline alone. When `wakeable`, a `Wake` ends the opening as a failure.
    virtual void Open(const std::string& address, Clock::time_point deadline, bool wakeable, Done done) = 0;
    virtual bool IsOpen() const = 0;
    /// Also drops the callback of a wait under way, which is then never called.
    virtual void Close() = 0;
    virtual void Send(const std::string& text, Clock::time_point deadline, Done done) = 0;
    /// Fails when the connection is lost, also when the server stops answering its pings.
    virtual void Receive(Clock::time_point deadline, Received done) = 0;
    /// Calls back at the deadline, or after a `Wake` when `wakeable`, with the connection left as it is.
    virtual void Pause(Clock::time_point deadline, bool wakeable, std::function<void()> done) = 0;
    /// From any thread: ends the wait of `Receive`, or of a wakeable `Pause` or `Open`, or the next one; never before
    /// it returns, as whoever asks for a call wakes the transport, perhaps from the end of another.
    virtual void Wake() = 0;
};

/// Without a byte from the server for this long, the game asks it for one; with none for twice as long, the connection
/// is lost, as a line that died silently is (a phone that slept or changed its network, a router that forgot the
/// connection). The question's answer so has as long as a call's, which a line of three seconds each way takes six of:
/// a connection dropped there takes three times as long to be made again.
constexpr auto kQuietTime = std::chrono::seconds(10);

/// When the next step of making a connection must be answered, the step before having begun at `began` and been
/// answered now: by the deadline, or later on a line as slow as that step showed, twice its time and a second more. So
/// a slow line that answers every step in turn is not cut off, where a server that stops answering, on a line that
/// answered at once, is left by the deadline as before.
inline ServerTransport::Clock::time_point NextStepBy(ServerTransport::Clock::time_point deadline,
                                                     ServerTransport::Clock::time_point began) {
    const auto now = ServerTransport::Clock::now();
    return std::max(deadline, now + 2 * (now - began) + std::chrono::seconds(1));
}

/// A WebSocket of the platform. With a certificate file, a "wss://" server is checked against it instead of the
/// system's authorities; a browser checks with its own.
std::unique_ptr<ServerTransport> MakeWebSocketTransport(std::string certificateFile);

}  // namespace bf::platform
