/*
 * Each connect builds a Connection that carries one TLS WebSocket from name lookup to its end,
 * while PBSSocketBase keeps the current one and forwards calls to it. Opening is a chain of
 * asynchronous steps: lookup, TCP, TLS, upgrade, announcement. After that a receive loop and a
 * write queue share the stream. Calls post their work to the background thread, so the stream and
 * its buffers need no lock; a mutex guards only the pointer to the current connection. Pending
 * handlers keep a connection alive, and its link back to the socket is weak.
 */
#include "pollenbrook_services/sockets/PBSSocketBase.h"

#include <fmt/core.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

#include "pollenbrook_services/PBSDiagnostics.h"
#include "support/text/Strings.h"

namespace pollenbrook {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;
using Kind = WebSocketException::Kind;

constexpr auto kHandshakeLimit = std::chrono::seconds(60);

// An empty path selects the system's authorities, otherwise the given file is loaded. This checks
// the certificate chain alone; the host name is checked by the callback that Connection sets on
// its stream.
asio::ssl::context VerifyingContext(const std::string& trustedCertificates) {
    asio::ssl::context context(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    trustedCertificates.empty() ? context.set_default_verify_paths() : context.load_verify_file(trustedCertificates);
    context.set_verify_mode(asio::ssl::verify_peer);
    return context;
}

// The transport ended without a full close handshake. Translate reports that as
// ConnectionClosedPrematurely, while both closing paths accept it as an ordinary end.
bool IsCutOff(beast::error_code error) {
    return error == asio::error::eof || error == asio::ssl::error::stream_truncated ||
           error == asio::error::connection_reset || error == asio::error::broken_pipe;
}

/// A ping goes out after half the idle limit. An interval of zero or less, as the platform's infinite one, sends no
/// pings and lets a quiet connection stay open.
websocket::stream_base::timeout KeepAlive(Duration interval) {
    // The default interval of 20 seconds gives an idle limit of 40: a ping goes out after 20 quiet
    // seconds, and the connection fails if nothing has arrived after 40.
    const bool pings = interval > Duration::zero();
    return {kHandshakeLimit, pings ? 2 * interval : websocket::stream_base::none(), pings};
}

}  // namespace

/// One transport, from its first packet to its last. All but `state` belongs to the background thread.
class PBSSocketBase::Connection : public std::enable_shared_from_this<Connection> {
public:
    // A URI that ends in /ws?lang=en gives an address ending in /ws and the target /ws?lang=en.
    // The target is computed from the address and the stream is built from tls, so those members
    // must stay declared in this order.
    Connection(std::weak_ptr<PBSSocketBase> owner, const ServerCredentials& server, const std::string& uri,
               const SocketAdapterOptions& options)
        : owner(std::move(owner)),
          server(server),
          address(uri.substr(0, uri.find('?'))),
          target(uri.substr(address.rfind('/'))),
          tls(VerifyingContext(options.TrustedCertificates)),
          stream(Background(), tls) {
        const HeaderList headers = HttpRequestParser::IdentityHeaders(server);
        for (const auto& [name, value] : headers) PBSUtil::CheckHeader(name, value);
        stream.set_option(websocket::stream_base::decorator([headers](websocket::request_type& upgrade) {
            for (const auto& [name, value] : headers) upgrade.set(name, value);
        }));
        stream.set_option(KeepAlive(options.KeepAliveInterval));
        stream.read_message_max(0);  // bounded as it is received
        stream.auto_fragment(false);
        stream.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::close) AnswerClose();
        });
        stream.next_layer().set_verify_callback(asio::ssl::host_name_verification(server.Host));
        SSL_ctrl(stream.next_layer().native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                 this->server.Host.data());
    }

    Task<> Open(CancellationToken cancellation) {
        Post([this, cancellation] {
            // The callback stays registered while the connection exists, so cancelling also ends
            // one that is already open. It holds a weak pointer, since a strong one in a member
            // would make the connection keep itself alive. A token cancelled beforehand calls
            // Abort right here, but Abort only posts, so the lookup has started by then.
            onCancel.emplace(cancellation, [weak = weak_from_this()] {
                if (auto self = weak.lock()) self->Abort();
            });
            resolver.async_resolve(server.Host, std::to_string(server.Port), OpeningStep(&Connection::Dial));
        });
        return opened.Task();
    }

    Task<> Send(std::string message, WebSocketMessageType type) {
        PBSDiagnostics::RegisterSocketRequest(address);
        const Outgoing outgoing{std::move(message), type};
        Post([this, outgoing] {
            outbox.push_back(outgoing);
            // The message being written stays at the front, so a size of one means that no write
            // is running. The stream allows one at a time; otherwise WriteNext gets to this
            // message later.
            if (outbox.size() == 1) WriteNext();
        });
        return outgoing.written.Task();
    }

    // The state is checked again on the background thread, as the connection may have ended since
    // the caller looked. Finish comes before the result, so OnClosed precedes the task's
    // completion. A cut-off transport leaves the state Aborted yet completes the task normally.
    Task<> Close() {
        TaskCompleter<> closed;
        Post([this, closed] {
            if (state != WebSocketState::Open) return closed.SetResult();
            // Set before the handshake starts, so that the receive it ends is not reported as an
            // error and the server's close frame is not answered again.
            state = WebSocketState::CloseSent;
            stream.async_close(
                websocket::close_code::normal, [this, self = shared_from_this(), closed](beast::error_code error) {
                    Finish(error ? WebSocketState::Aborted : WebSocketState::Closed);
                    error && !IsCutOff(error) ? closed.SetException(Translate(error)) : closed.SetResult();
                });
        });
        return closed.Task();
    }

    // The flag makes every handler that fails from now on report a cancellation. The resolver is
    // cancelled separately, as closing the socket does not stop a lookup.
    void Abort() {
        Post([this] {
            aborted = true;
            resolver.cancel();
            beast::get_lowest_layer(stream).close();
        });
    }

    std::atomic<WebSocketState> state = WebSocketState::Connecting;

private:
    struct Outgoing {
        std::string message;
        WebSocketMessageType type;
        TaskCompleter<> written;
    };

    void Post(std::function<void()> work) {
        asio::post(Background(), [self = shared_from_this(), work = std::move(work)] { work(); });
    }

    /// The handler that goes on to the next step of opening, unless this one failed.
    template <class... Result>
    std::function<void(beast::error_code, Result...)> OpeningStep(void (Connection::*next)(Result...)) {
        return [this, self = shared_from_this(), next](beast::error_code error, Result... result) {
            // The flag counts even without an error: a step may have succeeded just before Abort
            // ran, with its handler still queued.
            error || aborted ? FailToOpen(Translate(error)) : (this->*next)(result...);
        };
    }

    void Dial(Tcp::resolver::results_type hosts) {
        beast::get_lowest_layer(stream).async_connect(hosts, OpeningStep(&Connection::Secure));
    }

    void Secure(Tcp::endpoint) {
        // The WebSocket stream's own time limits do not cover the TLS handshake, so it gets a
        // separate timer.
        beast::get_lowest_layer(stream).expires_after(kHandshakeLimit);
        stream.next_layer().async_handshake(asio::ssl::stream_base::client, OpeningStep(&Connection::Upgrade));
    }

    void Upgrade() {
        // From here the WebSocket stream keeps its own time limits, and a timer left on the TCP
        // layer would cut the connection off later.
        beast::get_lowest_layer(stream).expires_never();
        stream.async_handshake(fmt::format("{}:{}", server.Host, server.Port), target,
                               OpeningStep(&Connection::Announce));
    }

    void Announce() {
        // Open comes before the event, so that a subscriber can already send from OnConnected.
        // Reading starts after it, so no message is delivered before OnConnected has been handled.
        state = WebSocketState::Open;
        try {
            Raise(&PBSSocketBase::OnConnected);
        } catch (...) {
            return FailToOpen(std::current_exception());
        }
        ReceiveLoop();
        opened.SetResult();
    }

    // Bypasses Finish, so a failed opening raises no OnClosed; the task from Open carries the
    // error.
    void FailToOpen(std::exception_ptr error) {
        state = WebSocketState::Aborted;
        beast::get_lowest_layer(stream).close();
        opened.SetException(error);
    }

    // Each read appends at most 256 KiB to the inbox, so a message of 600 KiB takes at least
    // three. The total is checked after each read, before the message is complete: exactly 4 MiB
    // passes, one byte more ends the connection with MessageTooLarge.
    void ReceiveLoop() {
        stream.async_read_some(inbox, _maxMessageSize,
                               [this, self = shared_from_this()](beast::error_code error, size_t) {
                                   if (inbox.size() > _largestMessage) error = websocket::error::message_too_big;
                                   if (error) return EndReceiving(error);
                                   if (stream.is_message_done() && !Deliver()) return Finish(WebSocketState::Aborted);
                                   ReceiveLoop();
                               });
    }

    /// False when not even the subscriber's error could be reported.
    bool Deliver() {
        const std::string message = beast::buffers_to_string(inbox.data());
        inbox.clear();
        PBSDiagnostics::RegisterSocketResponse(address);
        try {
            Raise(&PBSSocketBase::OnMessageReceived, message);
            return true;
        } catch (...) {
            PBSDiagnostics::RegisterSocketError(address, std::current_exception());
            return Report(std::current_exception());
        }
    }

    void EndReceiving(beast::error_code error) {
        // A close handshake, ours or the answer to the server's, ends the receive and finishes the connection when it
        // is through.
        if (state != WebSocketState::Open) return;
        Report(Translate(error));
        Finish(WebSocketState::Aborted);
    }

    /// The server started the close: it is answered with a normal closure and no words, whatever its own code was,
    /// and the connection finishes once the answer is through. Called as its close frame arrives, before the stream
    /// would answer with the server's code itself.
    void AnswerClose() {
        // During our own close handshake the server's close frame is its answer.
        if (state != WebSocketState::Open) return;
        state = WebSocketState::CloseReceived;
        stream.async_close(websocket::close_code::normal, [this, self = shared_from_this()](beast::error_code error) {
            // The server may end the connection as soon as its close frame is out.
            const bool failed = error && !IsCutOff(error);
            if (failed) Report(Translate(error));
            Finish(failed ? WebSocketState::Aborted : WebSocketState::Closed);
        });
    }

    /// A subscriber that throws hears of that too, once; false when it throws again.
    bool Report(std::exception_ptr error) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                Raise(&PBSSocketBase::OnErrorReceived, error);
                return true;
            } catch (...) {
                error = std::current_exception();
            }
        }
        return false;
    }

    // More than one path can end a connection. Closed and Aborted are the last values of the enum,
    // so the comparison lets only the first caller close the socket and raise OnClosed.
    void Finish(WebSocketState last) {
        if (state.exchange(last) >= WebSocketState::Closed) return;
        beast::get_lowest_layer(stream).close();
        // Without a close code from the server both values are empty. With a code but no words,
        // the description is an empty text and not absent.
        const auto& reason = stream.reason();
        const bool told = reason.code != websocket::close_code::none;
        try {
            Raise(&PBSSocketBase::OnClosed, told ? std::optional<int>(reason.code) : std::nullopt,
                  told ? Text(std::string(reason.reason.data(), reason.reason.size())) : std::nullopt);
        } catch (...) {
            // The connection is over, and there is no event left to report this through.
        }
    }

    void WriteNext() {
        stream.binary(outbox.front().type == WebSocketMessageType::Binary);
        stream.async_write(asio::buffer(outbox.front().message),
                           [this, self = shared_from_this()](beast::error_code error, size_t) {
                               const auto written = outbox.front().written;
                               // The completer is copied first, as popping destroys the entry. A
                               // failed write does not stop the queue: each later message is tried
                               // and gets its own result, so no sender is left waiting.
                               outbox.pop_front();
                               if (!outbox.empty()) WriteNext();
                               error ? written.SetException(Translate(error)) : written.SetResult();
                           });
    }

    /// A connection that has been replaced tells nobody anything.
    template <class... Args>
    void Raise(Signal<Args...> PBSSocketBase::*event, const std::type_identity_t<Args>&... args) {
        // Locking the owner keeps the socket alive while its subscribers run. Current has released
        // the mutex by then, so they may call back into the socket.
        if (const auto socket = owner.lock(); socket && socket->Current().get() == this) ((*socket).*event)(args...);
    }

    // The abort is tested first, since closing the socket makes operations fail with errors that
    // would otherwise look like faults.
    std::exception_ptr Translate(beast::error_code error) const {
        if (aborted) return CancelledError();
        const Kind kind = error == websocket::error::message_too_big ? Kind::MessageTooLarge
                          : IsCutOff(error)                          ? Kind::ConnectionClosedPrematurely
                                                                     : Kind::Faulted;
        return std::make_exception_ptr(WebSocketException(kind, error.message()));
    }

    std::weak_ptr<PBSSocketBase> owner;
    ServerCredentials server;
    /// Without the query, which holds the token.
    std::string address;
    std::string target;
    asio::ssl::context tls;
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> stream;
    Tcp::resolver resolver{Background()};
    beast::flat_buffer inbox;
    std::deque<Outgoing> outbox;
    TaskCompleter<> opened;
    std::optional<std::stop_callback<std::function<void()>>> onCancel;
    bool aborted = false;
};

PBSSocketBase::~PBSSocketBase() {
    if (_wsClient) _wsClient->Abort();
}

std::string PBSSocketBase::BuildUri(const ServerCredentials& serverInfo, const Session& session,
                                    const std::string& langTag, bool appearOnline) {
    return fmt::format("wss://{}:{}/ws?lang={}&status={}&token={}", serverInfo.Host, serverInfo.Port,
                       bf::PercentEncode(langTag), appearOnline ? "True" : "False",
                       bf::PercentEncode(session.AuthToken));
}

Task<> PBSSocketBase::ConnectAsync(const ServerCredentials& serverInfo, const Session& session,
                                   const SocketAdapterOptions& options, CancellationToken cancellation) {
    return Attempt([&] {
        // Built before the swap, so a certificate file or header that makes the constructor throw
        // leaves the earlier connection running.
        const auto connection = std::make_shared<Connection>(weak_from_this(), serverInfo,
                                                             BuildUri(serverInfo, session, "en", false), options);
        std::lock_guard lock(mutex);
        // The earlier connection is no longer current when its abort takes effect, so Raise drops
        // its events.
        if (const auto earlier = std::exchange(_wsClient, connection)) earlier->Abort();
        return connection->Open(cancellation);
    });
}

Task<> PBSSocketBase::SendAsync(std::string message, WebSocketMessageType type, CancellationToken cancellation) {
    if (State() != WebSocketState::Open) return Task<>::Completed();
    // The token is looked at only here; a queued message is not withdrawn. Current is not null,
    // since a connection once set is only replaced by another.
    return cancellation.stop_requested() ? Task<>::Failed(CancelledError()) : Current()->Send(std::move(message), type);
}

Task<> PBSSocketBase::RequestCloseAsync(CancellationToken cancellation) {
    if (State() != WebSocketState::Open) return Task<>::Completed();
    return cancellation.stop_requested() ? Task<>::Failed(CancelledError()) : Current()->Close();
}

WebSocketState PBSSocketBase::State() const {
    const auto connection = Current();
    return connection ? connection->state.load() : WebSocketState::None;
}

std::shared_ptr<PBSSocketBase::Connection> PBSSocketBase::Current() const {
    std::lock_guard lock(mutex);
    return _wsClient;
}

}  // namespace pollenbrook
