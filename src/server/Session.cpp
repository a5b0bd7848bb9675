#include "server/Session.h"

#include <poll.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/database/ServerProtocol.h"
#include "server/Exchange.h"
#include "server/Hub.h"
#include "server/PageFiles.h"
#include "server/Pool.h"
#include "server/Requests.h"
#include "server/Telling.h"
#include "server/Turns.h"
#include "support/log/Log.h"
#include "support/time/DateTime.h"

namespace bf::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace protocol = platform::server_protocol;
using tcp = asio::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

/// A request's line and headers: a browser's are below 2 KiB. A request for the page has no body.
constexpr uint32_t kMaxHeaderBytes = 8 * 1024;
/// A file of the page goes out within this time and a second more for each of these: a phone on a slow network
/// takes the largest in a minute or two.
constexpr auto kPageTime = std::chrono::seconds(15);
constexpr uintmax_t kPageBytesPerSecond = 256 * 1024;
/// The room for messages that a connection keeps between them: a game's usual ones are a few kilobytes.
constexpr size_t kKeptReadBytes = 64 * 1024;
/// How often a connection whose game sent a message before its last was answered looks whether the game has gone.
constexpr auto kLookAgain = std::chrono::milliseconds(200);

/// The player's address: the connection's, or the last one a trusted proxy added.
std::string AddressOf(const tcp::socket& socket, const http::request<http::string_body>& request,
                      const std::vector<std::string>& trustedProxies) {
    beast::error_code error;
    const std::string peer = socket.remote_endpoint(error).address().to_string();
    if (error) return "unknown";
    const auto forwarded = request.find("X-Forwarded-For");
    if (forwarded == request.end() || std::ranges::find(trustedProxies, peer) == trustedProxies.end()) return peer;
    std::string chain(forwarded->value());
    std::string last = chain.substr(chain.rfind(',') + 1);
    std::erase(last, ' ');
    return last.empty() || last.size() > 64 ? peer : last;
}

/// Whether a trusted proxy says that the player reached it over TLS.
bool ForwardedOverTls(const tcp::socket& socket, const http::request<http::string_body>& request,
                      const std::vector<std::string>& trustedProxies) {
    beast::error_code error;
    const std::string peer = socket.remote_endpoint(error).address().to_string();
    const auto proto = request.find("X-Forwarded-Proto");
    return !error && proto != request.end() && std::ranges::find(trustedProxies, peer) != trustedProxies.end() &&
           beast::iequals(proto->value(), "https");
}

/// A connection's socket, which reads at most so many bytes a second, whatever they carry: the messages' own bytes are
/// paced once each has come whole, but a message's frames, empty ones too, and the control frames come before that.
using PlainStream = beast::basic_stream<tcp, asio::any_io_executor, beast::simple_rate_policy>;
using TlsStream = beast::ssl_stream<PlainStream>;

bool IsLoopback(const std::string& address) {
    beast::error_code error;
    const auto parsed = asio::ip::make_address(address, error);
    return !error && parsed.is_loopback();
}

/// One game's connection: the TLS and WebSocket handshakes, the page's files, and the messages in and out of its
/// `Exchange`. All its handlers run on its strand, one at a time; it reads the next message only once the last is
/// answered, so that one connection never has more than one request with the database.
template <class Stream>
class Session final : public Exchange {
public:
    template <class... Args>
    explicit Session(const Shared& shared, asio::any_io_executor strand, Args&&... args)
        : Exchange(shared, strand), ws(std::forward<Args>(args)...), lookAgain(strand), quietTimer(strand) {}

    /// A connection straight from a player counts toward its address from the start; one through a trusted proxy
    /// once its headers name the player's.
    void Start() {
        beast::error_code error;
        const std::string peer = beast::get_lowest_layer(ws).socket().remote_endpoint(error).address().to_string();
        if (error) return;
        const auto& proxies = shared.settings.trustedProxies;
        if (std::ranges::find(proxies, peer) == proxies.end() && !Enter(peer)) return TurnAway();
        // Two seconds' worth of messages a second, so that the largest comes at once.
        beast::get_lowest_layer(ws).rate_policy().read_limit(2 * shared.settings.limits.bytesPerSecond);
        beast::get_lowest_layer(ws).expires_after(HandshakeTime());
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            ws.next_layer().async_handshake(asio::ssl::stream_base::server, [self = Self()](beast::error_code error) {
                if (!error) self->ReadUpgrade();
            });
        } else {
            ReadUpgrade();
        }
    }

private:
    /// Ends a connection beyond its address's count at once, with a refusal that a browser or a game can read when
    /// it speaks plain HTTP, and without waiting for anything from it.
    void TurnAway() {
        auto& socket = beast::get_lowest_layer(ws).socket();
        beast::error_code error;
        if constexpr (std::is_same_v<Stream, PlainStream>) {
            static constexpr std::string_view kBusy =
                "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            // What came already is taken, so that closing sends no reset in place of the refusal.
            std::array<char, 4096> arrived;
            socket.non_blocking(true, error);
            socket.read_some(asio::buffer(arrived), error);
            socket.write_some(asio::buffer(kBusy), error);
            socket.shutdown(tcp::socket::shutdown_both, error);
        }
        socket.close(error);
    }

    std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }

    std::chrono::seconds HandshakeTime() const { return std::chrono::seconds(shared.settings.limits.handshakeSeconds); }

    /// Reads the next request of the connection: the upgrade to a WebSocket, or one for the page.
    void ReadUpgrade() {
        beast::get_lowest_layer(ws).expires_after(HandshakeTime());
        parser.emplace();
        parser->header_limit(kMaxHeaderBytes);
        parser->body_limit(0);
        http::async_read(ws.next_layer(), buffer, *parser, [self = Self()](beast::error_code error, size_t) {
            if (!error) {
                self->upgrade = self->parser->release();
                if (websocket::is_upgrade(self->upgrade)) return self->Accept();
                return self->ServePage();
            }
            // A connection that ended or went quiet gets no answer; a malformed request does.
            if (error.category() != http::make_error_code(http::error::bad_target).category() ||
                error == http::error::end_of_stream || error == http::error::partial_message)
                return;
            self->SendRefusal(error == http::error::body_limit     ? http::status::payload_too_large
                              : error == http::error::header_limit ? http::status::request_header_fields_too_large
                                                                   : http::status::bad_request);
        });
    }

    /// Answers a request for the page, counted with the connection's address and its requests as a game's are.
    void ServePage() {
        if (Address().empty() &&
            !Enter(AddressOf(beast::get_lowest_layer(ws).socket(), upgrade, shared.settings.trustedProxies)))
            return SendRefusal(http::status::service_unavailable);
        const double burst = shared.hub.PageBurst();
        if (!std::exchange(servedPage, true)) Refill(burst);
        if (!TakeToken(burst) || !shared.hub.TakePageRequest(Address()))
            return SendRefusal(http::status::too_many_requests);
        const PageAnswer answer =
            shared.page.Answer(std::string_view(upgrade.method_string()), std::string_view(upgrade.target()),
                               std::string_view(upgrade[http::field::accept_encoding]),
                               std::string_view(upgrade[http::field::if_none_match]));
        const auto status = static_cast<http::status>(answer.status);
        if (status == http::status::not_modified) {
            auto response = std::make_shared<http::response<http::empty_body>>(status, upgrade.version());
            Describe(*response, answer);
            return SendPage(response, upgrade.keep_alive(), 0);
        }
        if (answer.file.empty()) return SendText(status, answer.contentType, answer.text, upgrade.keep_alive());
        beast::error_code error;
        http::file_body::value_type file;
        file.open(answer.file.c_str(), beast::file_mode::scan, error);
        if (error) return SendRefusal(http::status::not_found);
        const uintmax_t size = file.size();
        if (upgrade.method() == http::verb::head) {
            auto response = std::make_shared<http::response<http::empty_body>>(status, upgrade.version());
            Describe(*response, answer);
            response->content_length(size);
            return SendPage(response, upgrade.keep_alive(), 0);
        }
        auto response = std::make_shared<http::response<http::file_body>>(status, upgrade.version());
        Describe(*response, answer);
        response->body() = std::move(file);
        response->prepare_payload();
        SendPage(response, upgrade.keep_alive(), size);
    }

    /// The headers of every answer about the page: what it is, its tag, and those of every answer (PageFiles::Headers).
    template <class Response>
    static void Describe(Response& response, const PageAnswer& answer) {
        // A "not modified" stands for the answer that the browser has, whose type and coding it knows.
        if (response.result() != http::status::not_modified) {
            response.set(http::field::content_type, answer.contentType);
            if (!answer.coding.empty()) response.set(http::field::content_encoding, answer.coding);
        }
        if (!answer.tag.empty()) {
            response.set(http::field::etag, answer.tag);
            response.set(http::field::vary, "Accept-Encoding");
        }
        for (const auto& [name, value] : PageFiles::Headers()) response.set(name, value);
        // Every answer is dated, as HTTP asks of a server with a clock, so that the games of a group may take the
        // game server's address as their time page and turn the day and the week together.
        const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        response.set(http::field::date, DateTime::FromUnixSeconds(sinceEpoch.count()).ToHttpDate());
        if (answer.immutable) response.set(http::field::cache_control, PageFiles::kKeptForGood);
        response.set(PageFiles::kServerHeader, std::to_string(protocol::kVersion));
        if (response.result() == http::status::method_not_allowed) response.set(http::field::allow, "GET, HEAD");
        if (response.result() == http::status::too_many_requests) response.set(http::field::retry_after, "1");
    }

    /// A refusal ends the connection, whose next request may not be told apart from what came before.
    void SendRefusal(http::status status) {
        PageAnswer answer;
        answer.status = static_cast<int>(status);
        SendText(status, answer.contentType, std::string(http::obsolete_reason(status)) + "\n", false);
    }

    void SendText(http::status status, const std::string& type, const std::string& text, bool keepAlive) {
        auto response = std::make_shared<http::response<http::string_body>>(status, upgrade.version());
        PageAnswer answer;
        answer.contentType = type;
        Describe(*response, answer);
        if (upgrade.method() != http::verb::head) response->body() = text;
        response->prepare_payload();
        if (upgrade.method() == http::verb::head) response->content_length(text.size());
        SendPage(response, keepAlive && status == http::status::ok, 0);
    }

    template <class Response>
    void SendPage(const std::shared_ptr<Response>& response, bool keepAlive, uintmax_t bytes) {
        response->keep_alive(keepAlive);
        beast::get_lowest_layer(ws).expires_after(kPageTime + std::chrono::seconds(bytes / kPageBytesPerSecond));
        http::async_write(ws.next_layer(), *response,
                          [self = Self(), response, keepAlive](beast::error_code error, size_t) {
                              if (error) return;
                              if (keepAlive) return self->ReadUpgrade();
                              beast::get_lowest_layer(self->ws).socket().shutdown(tcp::socket::shutdown_send, error);
                          });
    }

    void Accept() {
        const tcp::socket& socket = beast::get_lowest_layer(ws).socket();
        const std::string from = AddressOf(socket, upgrade, shared.settings.trustedProxies);
        // A game's hello carries its device's secret: in the clear, only within this machine.
        constexpr bool kOverTls = std::is_same_v<Stream, TlsStream>;
        if (!kOverTls && !shared.settings.allowPlainFromNetwork && !IsLoopback(from) &&
            !ForwardedOverTls(socket, upgrade, shared.settings.trustedProxies)) {
            static Telling telling;
            if (telling.Due())
                log::Warn("refused plain ws:// from {}: only TLS is taken from the network{}", from, telling.Since());
            return SendRefusal(http::status::forbidden);
        }
        // A connection straight from a player is counted already.
        const bool admitted = !Address().empty() || Enter(from);
        beast::get_lowest_layer(ws).expires_never();
        websocket::stream_base::timeout timeout{HandshakeTime(),
                                                std::chrono::seconds(shared.settings.limits.idleSeconds), true};
        ws.set_option(timeout);
        ws.set_option(Compression());
        // The stream calls it only within its own reads, while the connection lives.
        ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind != websocket::frame_type::close) Heard();
        });
        ws.read_message_max(MessageLimit());
        ws.async_accept(upgrade, [self = Self(), admitted](beast::error_code error) {
            if (error) return;
            if (!admitted) {
                static Telling telling;
                if (telling.Due())
                    log::Warn("refused a connection from {}: too many from there{}",
                              AddressOf(beast::get_lowest_layer(self->ws).socket(), self->upgrade,
                                        self->shared.settings.trustedProxies),
                              telling.Since());
                return self->ws.async_close(websocket::close_reason(websocket::close_code::try_again_later,
                                                                    "too many connections from this address"),
                                            [self](beast::error_code) {});
            }
            self->Refill(self->shared.settings.limits.requestBurst);
            self->Read();
            self->WatchQuiet();
        });
    }

    /// The stream's own idle time runs again at every byte that comes, so a frame sent a byte at a time would hold the
    /// connection for good. So while the connection waits for its game, the game says something whole (a message, a
    /// ping or a pong) within `idle_seconds` of the last it said, or of when the last answer let it speak again; one
    /// that has not is closed.
    void WatchQuiet() {
        auto& socket = beast::get_lowest_layer(ws).socket();
        if (!ws.is_open() || !socket.is_open()) return;
        const auto now = Clock::now();
        const auto idle = std::chrono::seconds(shared.settings.limits.idleSeconds);
        const auto since = std::max(now - Quiet(), readSince);
        if (!Answering() && now - since >= idle) return Close();
        quietTimer.expires_at(Answering() ? now + idle : since + idle);
        // Weakly held, so that a connection that has ended is not kept for the timer's sake.
        quietTimer.async_wait([weak = weak_from_this()](beast::error_code error) {
            if (const auto self = weak.lock(); self && !error) std::static_pointer_cast<Session>(self)->WatchQuiet();
        });
    }

    /// The larger answers go compressed, each by itself, so that no answer's window holds another's texts; a game's
    /// messages are inflated with whatever window it chose, as a browser chooses its own. The limits of a message
    /// count it as inflated.
    static websocket::permessage_deflate Compression() {
        websocket::permessage_deflate deflate;
        deflate.server_enable = true;
        deflate.server_max_window_bits = protocol::kCompressionWindowBits;
        deflate.server_no_context_takeover = true;
        deflate.msg_size_threshold = protocol::kCompressedFromBytes;
        return deflate;
    }

    /// The frame's limit is the connection's of the moment: a message beyond it ends the connection unread.
    void Read() {
        readSince = Clock::now();
        ws.read_message_max(MessageLimit());
        ws.async_read(buffer, [self = Self()](beast::error_code error, size_t) {
            if (error) return self->Ended();
            std::string text = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            // A large message's room is not kept for the connection's next, mostly small ones.
            if (self->buffer.capacity() > kKeptReadBytes) self->buffer.shrink_to_fit();
            self->Handle(std::move(text));
            if (self->Answering()) self->AwaitClosing();
        });
    }

    /// While a request is answered nothing is read, and a game that gave up on it and closed the connection would
    /// be seen only with the answer: the socket is watched meanwhile, and a close ends the connection at once.
    void AwaitClosing() {
        beast::get_lowest_layer(ws).socket().async_wait(
            tcp::socket::wait_read, [self = Self()](beast::error_code error) {
                if (error || !self->Answering()) return;
                pollfd closing = {beast::get_lowest_layer(self->ws).socket().native_handle(), POLLRDHUP, 0};
                if (poll(&closing, 1, 0) > 0 && (closing.revents & (POLLRDHUP | POLLHUP | POLLERR)))
                    return self->Close();
                // The game sent more before the answer, which waits unread; whether it closed after is seen a little
                // later.
                self->lookAgain.expires_after(kLookAgain);
                self->lookAgain.async_wait([self](beast::error_code error) {
                    if (!error && self->Answering()) self->AwaitClosing();
                });
            });
    }

    void Next() override { Read(); }

    void Close() override {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        Ended();
    }

    /// What a game does not read stays here, within the outbox's bytes: beyond them the game is cut off rather than
    /// held in memory. One answer is taken whatever its size.
    void Send(std::string text) override {
        if (!outbox.empty() && outboxBytes + text.size() > shared.settings.limits.outboxBytes) {
            beast::get_lowest_layer(ws).cancel();
            return;
        }
        outboxBytes += text.size();
        outbox.push_back(std::move(text));
        if (outbox.size() == 1) Write();
    }

    void CloseOnceSent() override {
        if (outbox.empty()) return Close();
        closeOnceSent = true;
    }

    void Write() {
        ws.text(true);
        ws.async_write(asio::buffer(outbox.front()), [self = Self()](beast::error_code error, size_t) {
            if (error) return self->Ended();
            self->outboxBytes -= self->outbox.front().size();
            self->outbox.pop_front();
            if (!self->outbox.empty()) return self->Write();
            if (self->closeOnceSent) self->Close();
        });
    }

    websocket::stream<Stream> ws;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::request<http::string_body> upgrade;
    bool servedPage = false;
    boost::asio::steady_timer lookAgain;
    /// When the connection last began to read, and the timer that closes it once its game has said nothing for long.
    Clock::time_point readSince = Clock::now();
    boost::asio::steady_timer quietTimer;
    std::deque<std::string> outbox;
    size_t outboxBytes = 0;
    bool closeOnceSent = false;
};

}  // namespace

void StartSession(const Shared& shared, boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls) {
    const auto strand = socket.get_executor();
    if (tls) {
        auto session = std::make_shared<Session<TlsStream>>(shared, strand, std::move(socket), *tls);
        shared.hub.Join(session);
        session->Start();
    } else {
        auto session = std::make_shared<Session<PlainStream>>(shared, strand, std::move(socket));
        shared.hub.Join(session);
        session->Start();
    }
}

}  // namespace bf::server
