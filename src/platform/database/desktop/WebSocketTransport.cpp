/*
 * Carries the server's messages over a WebSocket for callers that may block: an operation starts
 * asynchronous work on one private context, then runs that context on the calling thread until the
 * work ends or its deadline passes. Opening resolves the host, connects, does the TLS handshake
 * for `wss`, then the WebSocket one, and only a stream that got through all of it is put into
 * `socket`. Failures travel as exceptions inside and reach the caller through its callback. One
 * read may stay pending between calls, so handlers can run during any later wait, and state they
 * leave in the members is picked up by the next receive.
 */
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <regex>
#include <thread>
#include <variant>

#include "platform/database/ServerProtocol.h"
#include "platform/database/ServerTransport.h"

namespace bf::platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Plain = websocket::stream<beast::tcp_stream>;
using Secure = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

struct Address {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

Address Parse(const std::string& text) {
    static const std::regex form(R"((wss?)://(\[[^\]]+\]|[^:/\[\]]+)(?::([0-9]{1,5}))?(/[^ ]*)?)");
    std::smatch parts;
    if (!std::regex_match(text, parts, form)) throw TransportError("the server's address is not ws://HOST:PORT");
    Address address{parts[1] == "wss", parts[2], parts[3], parts[4].length() ? std::string(parts[4]) : "/"};
    if (address.port.empty()) address.port = address.secure ? "443" : "80";
    if (address.host.front() == '[') address.host = address.host.substr(1, address.host.size() - 2);
    return address;
}

/// Runs the step and tells its end, with the error it threw.
template <class Step>
std::exception_ptr Trying(Step step) {
    try {
        step();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

/// Blocks in each wait, running the connection's own context until it ends, and tells its end before returning.
class WebSocketTransport : public ServerTransport {
public:
    explicit WebSocketTransport(std::string certificateFile) : certificates(std::move(certificateFile)) {}
    ~WebSocketTransport() override { Close(); }

    void Open(const std::string& address, Clock::time_point deadline, bool wakeable, Done done) override {
        done(Trying([&] {
            interruptible = wakeable;
            OpenNow(address, deadline);
        }));
        interruptible = false;
    }

    void Send(const std::string& text, Clock::time_point deadline, Done done) override {
        done(Trying([&] { SendNow(text, deadline); }));
    }

    void Receive(Clock::time_point deadline, Received done) override {
        std::optional<std::string> message;
        const std::exception_ptr failure = Trying([&] { message = ReceiveNow(deadline); });
        done(failure, std::move(message));
    }

    void Pause(Clock::time_point deadline, bool wakeable, std::function<void()> done) override {
        if (wakeable) {
            // The flag stays set until a wait clears it, so a wake that came before the pause ends
            // it at once.
            RunUntil(deadline, [&] { return woken; });
            woken = false;
        } else {
            // The context does not run during this sleep: a wake posted meanwhile stays queued for
            // the next wait that runs it.
            std::this_thread::sleep_until(deadline);
        }
        done();
    }

    bool IsOpen() const override { return !std::holds_alternative<std::monostate>(socket); }

    void Close() override {
        if (!IsOpen()) return;
        Visit([](auto& stream) { beast::get_lowest_layer(stream).close(); });
        // The pending read ends with the closed socket; its handler must run before the stream goes.
        RunUntil(Clock::now() + std::chrono::seconds(1), [&] { return !reading; });
        socket = std::monostate{};
        buffer.clear();
        // The read cut off above has left its error here; kept, it would fail the first receive on
        // the next connection.
        readError.reset();
    }

    void Wake() override {
        // Posting rouses a thread blocked in the context and sets the flag on that thread, so that
        // the flag needs no lock.
        asio::post(context, [this] { woken = true; });
    }

private:
    void OpenNow(const std::string& text, Clock::time_point deadline) {
        Close();
        // Each step that the server answered tells how long the next may take.
        auto began = Clock::now();
        // Hands over when the step before began and restarts the clock: the first call measures
        // resolving and connecting together, and with TLS the second measures its handshake.
        const auto next = [&] { return NextStepBy(deadline, std::exchange(began, Clock::now())); };
        const Address address = Parse(text);
        asio::ip::tcp::resolver resolver(context);
        asio::ip::tcp::resolver::results_type endpoints;
        Await(
            deadline,
            [&](auto done) {
                resolver.async_resolve(address.host, address.port, [&, done](beast::error_code error, auto found) {
                    endpoints = found;
                    done(error);
                });
            },
            [&] { resolver.cancel(); });
        if (address.secure) {
            // Replaced only after `Close` has destroyed the stream made from the one before.
            tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
            if (certificates.empty())
                tls->set_default_verify_paths();
            else
                tls->load_verify_file(certificates);
            tls->set_verify_mode(asio::ssl::verify_peer);
            auto stream = std::make_unique<Secure>(context, *tls);
            // Names the host in the TLS greeting, so that a server with several names can choose
            // the matching certificate.
            SSL_set_tlsext_host_name(stream->next_layer().native_handle(), address.host.c_str());
            // Verifying the peer alone checks the certificate's chain; without this a valid
            // certificate for some other host would be accepted.
            stream->next_layer().set_verify_callback(asio::ssl::host_name_verification(address.host));
            Connect(*stream, endpoints, deadline);
            Await(
                next(), [&](auto done) { stream->next_layer().async_handshake(asio::ssl::stream_base::client, done); },
                [&] { beast::get_lowest_layer(*stream).close(); });
            Handshake(*stream, address, next());
            // Stored only now, so that a step that throws destroys the local stream and leaves the
            // transport closed.
            socket = std::move(stream);
        } else {
            auto stream = std::make_unique<Plain>(context);
            Connect(*stream, endpoints, deadline);
            Handshake(*stream, address, next());
            socket = std::move(stream);
        }
    }

    void SendNow(const std::string& text, Clock::time_point deadline) {
        if (!IsOpen()) throw TransportError("not connected");
        Visit([&](auto& stream) {
            stream.text(true);
            Await(
                deadline,
                [&](auto done) { stream.async_write(asio::buffer(text), [done](auto error, size_t) { done(error); }); },
                [&] { beast::get_lowest_layer(stream).close(); });
        });
    }

    // Returns nothing when the deadline or a wake comes first. The read is then left pending, and
    // the next call goes on waiting for it instead of starting a second one on the same stream.
    std::optional<std::string> ReceiveNow(Clock::time_point deadline) {
        if (!IsOpen()) throw TransportError("not connected");
        // A read may have ended while the context ran for something else, its message still in the buffer: the next
        // read would add its own to it.
        if (!reading && !received) {
            reading = true;
            Visit([&](auto& stream) {
                stream.async_read(buffer, [this](beast::error_code error, size_t) {
                    reading = false;
                    if (error)
                        readError = error;
                    else
                        received = true;
                });
            });
        }
        RunUntil(deadline, [&] { return !reading || woken; });
        woken = false;
        if (readError) {
            // Copied before `Close`, which resets the error.
            const std::string message = readError->message();
            Close();
            throw TransportError("the connection to the server was lost: " + message);
        }
        if (!std::exchange(received, false)) return std::nullopt;
        std::string text = beast::buffers_to_string(buffer.data());
        // Empties the buffer for the next read, which appends to what it finds.
        buffer.consume(buffer.size());
        return text;
    }

    // Calls the visitor with whichever stream is open, and does nothing when none is.
    template <class Visitor>
    void Visit(Visitor&& visit) {
        if (auto* plain = std::get_if<std::unique_ptr<Plain>>(&socket)) return visit(**plain);
        if (auto* secure = std::get_if<std::unique_ptr<Secure>>(&socket)) return visit(**secure);
    }

    template <class Stream>
    void Connect(Stream& stream, const asio::ip::tcp::resolver::results_type& endpoints, Clock::time_point deadline) {
        Await(
            deadline,
            [&](auto done) {
                beast::get_lowest_layer(stream).async_connect(endpoints, [done](auto error, auto) { done(error); });
            },
            [&] { beast::get_lowest_layer(stream).close(); });
        // A request goes out whole at once, never held back for the acknowledgement of the one before.
        beast::get_lowest_layer(stream).socket().set_option(asio::ip::tcp::no_delay(true));
    }

    template <class Stream>
    void Handshake(Stream& stream, const Address& address, Clock::time_point deadline) {
        // The question to a quiet server is a ping.
        stream.set_option(websocket::stream_base::timeout{kQuietTime * 2, kQuietTime * 2, true});
        // A longer message fails the read, and with it the connection.
        stream.read_message_max(server_protocol::kMaxAnswerBytes);
        websocket::permessage_deflate deflate;
        // Only offers compression: messages are compressed only if the server agrees in the
        // handshake.
        deflate.client_enable = true;
        deflate.server_max_window_bits = server_protocol::kCompressionWindowBits;
        deflate.client_max_window_bits = server_protocol::kCompressionWindowBits;
        deflate.msg_size_threshold = server_protocol::kCompressedFromBytes;
        stream.set_option(deflate);
        Await(
            deadline,
            [&](auto done) { stream.async_handshake(address.host + ":" + address.port, address.target, done); },
            [&] { beast::get_lowest_layer(stream).close(); });
    }

    /// Runs the context until the condition holds or the deadline passes.
    template <class Condition>
    void RunUntil(Clock::time_point deadline, Condition done) {
        // The condition is tested before anything runs, so one that already holds returns at once
        // even past the deadline. The return does not tell which of the two ended the wait; the
        // caller must look again.
        while (!done()) {
            // A stopped context runs nothing until it is restarted.
            if (context.stopped()) context.restart();
            if (context.run_one_until(deadline) == 0 && Clock::now() >= deadline) return;
        }
    }

    /// Starts an operation and waits for it by the deadline; past it, cancels it, waits for its end and throws.
    template <class Start, class Cancel>
    void Await(Clock::time_point deadline, Start start, Cancel cancel) {
        // The handler writes to this local through a reference, and operations refer to the
        // caller's locals too. That is why a cancelled operation is still waited for before the
        // throw unwinds them.
        std::optional<beast::error_code> result;
        start([&result](beast::error_code error) { result = error; });
        // A wake counts only while a wakeable opening is under way; at other times the flag stays
        // set for the next receive or wakeable pause.
        RunUntil(deadline, [&] { return result.has_value() || (interruptible && woken); });
        if (!result) {
            cancel();
            RunUntil(Clock::now() + std::chrono::seconds(5), [&] { return result.has_value(); });
            // Clears the wake that ended the opening, so that it does not also cut short the next
            // wait.
            if (interruptible && std::exchange(woken, false))
                throw TransportError("the connection was given up for a call");
            throw TransportError("the server did not answer in time");
        }
        if (*result) throw TransportError("the server cannot be reached: " + result->message());
    }

    const std::string certificates;
    asio::io_context context;
    // Without this the context would stop whenever nothing is pending, and a wait for a wake would
    // spin instead of sleeping.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning = asio::make_work_guard(context);
    std::unique_ptr<asio::ssl::context> tls;
    std::variant<std::monostate, std::unique_ptr<Plain>, std::unique_ptr<Secure>> socket;
    beast::flat_buffer buffer;
    // A read is pending and owns the buffer until its handler runs.
    bool reading = false;
    // A whole message lies in the buffer, not yet handed out; no new read starts until it is.
    bool received = false;
    bool woken = false;
    /// Whether a `Wake` ends the opening under way.
    bool interruptible = false;
    std::optional<beast::error_code> readError;
};

}  // namespace

std::unique_ptr<ServerTransport> MakeWebSocketTransport(std::string certificateFile) {
    return std::make_unique<WebSocketTransport>(std::move(certificateFile));
}

}  // namespace bf::platform
