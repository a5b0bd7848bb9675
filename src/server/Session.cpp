#include "server/Session.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/database/ServerProtocol.h"
#include "server/Hub.h"
#include "server/PageFiles.h"
#include "server/Pool.h"
#include "server/Requests.h"
#include "server/Turns.h"
#include "support/log/Log.h"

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

/// Answers that a slow reader has not taken yet; beyond them it is cut off rather than held in memory.
constexpr size_t kMaxOutbox = 512;
constexpr size_t kMaxUserBytes = 64;
constexpr size_t kMaxSecretBytes = 128;
constexpr auto kHandshakeTime = std::chrono::seconds(15);
/// A request's line and headers: a browser's are below 2 KiB. A request for the page has no body.
constexpr uint32_t kMaxHeaderBytes = 8 * 1024;
/// A file of the page goes out within this time and a second more for each of these: a phone on a slow network
/// takes the largest in a minute or two.
constexpr auto kPageTime = std::chrono::seconds(15);
constexpr uintmax_t kPageBytesPerSecond = 256 * 1024;

bool Contains(const std::string& ancestor, const std::string& path) {
    return ancestor.empty() || path == ancestor || path.starts_with(ancestor + "/");
}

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

bool IsLoopback(const std::string& address) {
    beast::error_code error;
    const auto parsed = asio::ip::make_address(address, error);
    return !error && parsed.is_loopback();
}

/// How long a connection may hold the turn to change a node: a round trip and the change.
constexpr auto kTurnTime = std::chrono::seconds(1);
/// Beyond this wait for its turn, a game has given up on its call.
constexpr auto kLongestTurnWait = std::chrono::seconds(8);

/// One game's connection. All its handlers run on its strand, one at a time; it reads the next request only once
/// the last is answered, so that one connection never has more than one request with the database.
template <class Stream>
class Session : public Hub::Member, public std::enable_shared_from_this<Session<Stream>> {
public:
    template <class... Args>
    explicit Session(Shared shared, Args&&... args) : shared(shared), ws(std::forward<Args>(args)...) {}

    ~Session() override {
        if (!turn.empty()) shared.turns.Release(turn, this);
        if (!address.empty()) shared.hub.LeaveAddress(address);
        if (!caller.user.empty()) shared.hub.LeaveDevice(caller.user);
    }

    void Start() {
        beast::get_lowest_layer(ws).expires_after(kHandshakeTime);
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
            ws.next_layer().async_handshake(asio::ssl::stream_base::server,
                                            [self = this->shared_from_this()](beast::error_code error) {
                                                if (!error) self->ReadUpgrade();
                                            });
        } else {
            ReadUpgrade();
        }
    }

    /// Called on the listening thread for every notice: only a connection that watches what changed hears of it, of
    /// each changed path cut down to the watched one when it lies above.
    void Changed(const std::vector<std::string>& paths) override {
        std::set<std::string> touched;
        {
            std::lock_guard lock(watching);
            for (const std::string& path : paths)
                for (const std::string& watched : subscriptions)
                    if (Contains(watched, path))
                        touched.insert(path);
                    else if (Contains(path, watched))
                        touched.insert(watched);
        }
        if (touched.empty()) return;
        asio::post(ws.get_executor(), [self = this->shared_from_this(), touched = std::move(touched)] {
            self->Send(json{{"changed", touched}}.dump());
        });
    }

private:
    /// Reads the next request of the connection: the upgrade to a WebSocket, or one for the page.
    void ReadUpgrade() {
        beast::get_lowest_layer(ws).expires_after(kHandshakeTime);
        parser.emplace();
        parser->header_limit(kMaxHeaderBytes);
        parser->body_limit(0);
        http::async_read(
            ws.next_layer(), buffer, *parser, [self = this->shared_from_this()](beast::error_code error, size_t) {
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
        if (address.empty()) {
            const std::string from =
                AddressOf(beast::get_lowest_layer(ws).socket(), upgrade, shared.settings.trustedProxies);
            if (!shared.hub.EnterAddress(from)) return SendRefusal(http::status::service_unavailable);
            address = from;
            tokens = PageBurst();
            refilledAt = Clock::now();
        }
        if (!TakeToken(PageBurst())) return SendRefusal(http::status::too_many_requests);
        const PageAnswer answer =
            shared.page.Answer(std::string_view(upgrade.method_string()), std::string_view(upgrade.target()),
                               std::string_view(upgrade[http::field::accept_encoding]));
        const auto status = static_cast<http::status>(answer.status);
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

    /// The headers of every answer about the page: what it is, and the cross-origin isolation that the page asks.
    template <class Response>
    static void Describe(Response& response, const PageAnswer& answer) {
        response.set(http::field::content_type, answer.contentType);
        if (answer.gzip) response.set(http::field::content_encoding, "gzip");
        if (!answer.file.empty()) response.set(http::field::vary, "Accept-Encoding");
        response.set(http::field::cache_control, "no-cache");
        response.set("Cross-Origin-Opener-Policy", "same-origin");
        response.set("Cross-Origin-Embedder-Policy", "require-corp");
        response.set("Cross-Origin-Resource-Policy", "same-origin");
        response.set("X-Content-Type-Options", "nosniff");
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
                          [self = this->shared_from_this(), response, keepAlive](beast::error_code error, size_t) {
                              if (error) return;
                              if (keepAlive) return self->ReadUpgrade();
                              beast::get_lowest_layer(self->ws).socket().shutdown(tcp::socket::shutdown_send, error);
                          });
    }

    void Accept() {
        const tcp::socket& socket = beast::get_lowest_layer(ws).socket();
        const std::string from = AddressOf(socket, upgrade, shared.settings.trustedProxies);
        // A game's hello carries its device's secret: in the clear, only within this machine.
        constexpr bool kOverTls = std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>;
        if (!kOverTls && !shared.settings.allowPlainFromNetwork && !IsLoopback(from) &&
            !ForwardedOverTls(socket, upgrade, shared.settings.trustedProxies)) {
            log::Warn("refused plain ws:// from {}: only TLS is taken from the network", from);
            return SendRefusal(http::status::forbidden);
        }
        // A connection that asked for the page before is counted already.
        const bool admitted = !address.empty() || shared.hub.EnterAddress(from);
        if (admitted && address.empty()) address = from;
        beast::get_lowest_layer(ws).expires_never();
        websocket::stream_base::timeout timeout{kHandshakeTime,
                                                std::chrono::seconds(shared.settings.limits.idleSeconds), true};
        ws.set_option(timeout);
        ws.read_message_max(protocol::kMaxRequestBytes);
        ws.async_accept(upgrade, [self = this->shared_from_this(), admitted, from](beast::error_code error) {
            if (error) return;
            if (!admitted) {
                log::Warn("refused a connection from {}: too many from there", from);
                return self->ws.async_close(websocket::close_reason(websocket::close_code::try_again_later,
                                                                    "too many connections from this address"),
                                            [self](beast::error_code) {});
            }
            self->tokens = self->shared.settings.limits.requestBurst;
            self->refilledAt = Clock::now();
            self->Read();
        });
    }

    void Read() {
        ws.async_read(buffer, [self = this->shared_from_this()](beast::error_code error, size_t) {
            if (error) return self->EndTurn();
            std::string text = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            self->Handle(text);
        });
    }

    /// A connection may fetch the whole page at once, as a first visit does, and then as many files a second as a game
    /// makes requests.
    double PageBurst() const {
        return std::max(shared.settings.limits.requestBurst, static_cast<double>(shared.page.Files()));
    }

    bool TakeToken() { return TakeToken(shared.settings.limits.requestBurst); }

    bool TakeToken(double burst) {
        const Limits& limits = shared.settings.limits;
        const auto now = Clock::now();
        tokens = std::min(burst,
                          tokens + std::chrono::duration<double>(now - refilledAt).count() * limits.requestsPerSecond);
        refilledAt = now;
        if (tokens < 1) return false;
        tokens -= 1;
        return true;
    }

    void Answer(const json& id, json fields) {
        fields["id"] = id;
        if (!fields.contains("error")) fields["ok"] = true;
        Send(fields.dump(-1, ' ', false, json::error_handler_t::replace));
    }
    void Refuse(const json& id, std::string_view kind, const std::string& message) {
        Answer(id, {{"error", message}, {"kind", kind}});
    }

    void Handle(const std::string& text) {
        const json request = json::parse(text, nullptr, false);
        if (!request.is_object() || !request.contains("id") || !request["id"].is_number_unsigned()) {
            Refuse(nullptr, protocol::kInvalid, "a request is a JSON object with a numeric \"id\"");
            return Read();
        }
        const json id = request["id"];
        if (!TakeToken()) {
            Refuse(id, protocol::kSlowDown, "too many requests: slow down");
            return Read();
        }
        try {
            const std::string op = request.value("op", "");
            if (op == "subscribe" || op == "unsubscribe") {
                const std::string path = shared.requests.SubscriptionPath(request, caller);
                if (op == "unsubscribe") {
                    std::lock_guard lock(watching);
                    subscriptions.erase(path);
                } else if (static_cast<int>(subscriptions.size()) >=
                           shared.settings.limits.subscriptionsPerConnection) {
                    throw Refusal(protocol::kLimit, "too many subscriptions on one connection");
                } else {
                    std::lock_guard lock(watching);
                    subscriptions.insert(path);
                }
                Answer(id, json::object());
                return Read();
            }
            Caller acting = caller;
            if (op == "hello") {
                if (request.value("version", 0) != protocol::kVersion)
                    throw Refusal(protocol::kInvalid, "this server speaks another version of the protocol");
                acting = request.contains("user") ? Caller{TextField(request, "user", kMaxUserBytes),
                                                           TextField(request, "secret", kMaxSecretBytes)}
                                                  : Caller{};
            }
            if (op == "begin_transact") return AwaitTurn(id, request);
            Dispatch(id, op, request, acting);
        } catch (const Refusal& refusal) {
            Refuse(id, refusal.kind, refusal.what());
            Read();
        }
    }

    /// Reads the node once it is this connection's turn to change it.
    void AwaitTurn(const json& id, const json& request) {
        const std::string path =
            TextField(request, "path", shared.settings.limits.nameBytes * shared.settings.limits.depth);
        if (!MayTransact(CheckedNames(path, shared.settings.limits), caller.user))
            throw Refusal(protocol::kRefused, fmt::format("permission denied for \"{}\"", path));
        EndTurn();
        // The wait keeps the connection; one that has gone meanwhile holds its turn until the turn's time is up.
        const auto granted = [self = this->shared_from_this(), path, id, since = Clock::now()] {
            asio::post(self->ws.get_executor(), [self, path, id, since] {
                // The game has given up by now: its turn passes on at once.
                if (Clock::now() - since > kLongestTurnWait) {
                    self->shared.turns.Release(path, self.get());
                    self->Refuse(id, protocol::kUnavailable, "the node is busy: try again");
                    return self->Read();
                }
                self->turn = path;
                self->TimeTurn();
                self->Dispatch(id, "read", {{"op", "read"}, {"path", path}}, self->caller);
            });
        };
        if (!shared.turns.Wait(path, this, address, granted))
            throw Refusal(protocol::kSlowDown, "this address already waits to change the node");
    }

    /// The turn ends unless the game uses it within its time, which starts again with each try.
    void TimeTurn() {
        turnTimer.expires_after(kTurnTime);
        turnTimer.async_wait([self = this->shared_from_this(), path = turn](beast::error_code error) {
            if (!error && self->turn == path) self->EndTurn();
        });
    }

    void EndTurn() {
        if (turn.empty()) return;
        shared.turns.Release(std::exchange(turn, {}), this);
        turnTimer.cancel();
    }

    void Dispatch(const json& id, const std::string& op, const json& request, const Caller& acting) {
        auto self = this->shared_from_this();
        const bool posted = shared.pool.Post(
            [self, request, acting](platform::PgConnection& database) {
                return self->shared.requests.Run(database, request, acting, self->address);
            },
            [self, id, op, request, acting](json answer) {
                asio::post(self->ws.get_executor(),
                           [self, id, op, request, acting, answer = std::move(answer)]() mutable {
                               if (op == "hello" && !answer.contains("error")) self->SignIn(acting, answer);
                               if (op == "transact" && answer.value("written", true)) self->EndTurn();
                               if (op == "transact" && !self->turn.empty()) self->TimeTurn();
                               if (answer.value("joined", false)) return self->AnswerOnceJoined(id, request.at("path"));
                               answer.erase("joined");
                               self->Answer(id, std::move(answer));
                               self->Read();
                           });
            },
            !turn.empty());
        if (!posted) {
            Refuse(id, protocol::kUnavailable, "the server is busy: try again");
            Read();
        }
    }

    /// Answers a join once it is told of and on disk. The node's turn has passed on already, so that the next game's
    /// join need not wait for the disk; this waits among the other requests.
    void AnswerOnceJoined(const json& id, const std::string& path) {
        auto self = this->shared_from_this();
        const bool posted = shared.pool.Post(
            [self, path](platform::PgConnection& database) { return self->shared.requests.Joined(database, path); },
            [self, id](json answer) {
                asio::post(self->ws.get_executor(), [self, id, answer = std::move(answer)]() mutable {
                    self->Answer(id, std::move(answer));
                    self->Read();
                });
            });
        if (!posted) {
            // Written but perhaps not yet on disk: the game asks again and finds its join there, or makes it again.
            Refuse(id, protocol::kUnavailable, "the server is busy: try again");
            Read();
        }
    }

    /// A connection acts for one user at a time; what it watched belonged to the one before.
    void SignIn(const Caller& next, json& answer) {
        if (next.user != caller.user) {
            if (!next.user.empty() && !shared.hub.EnterDevice(next.user)) {
                answer = {{"error", "too many connections of this player"}, {"kind", protocol::kLimit}};
                return;
            }
            if (!caller.user.empty()) shared.hub.LeaveDevice(caller.user);
            std::lock_guard lock(watching);
            subscriptions.clear();
        }
        caller = next;
    }

    void Send(std::string text) {
        if (outbox.size() >= kMaxOutbox) {
            beast::get_lowest_layer(ws).cancel();
            return;
        }
        outbox.push_back(std::move(text));
        if (outbox.size() == 1) Write();
    }

    void Write() {
        ws.text(true);
        ws.async_write(asio::buffer(outbox.front()),
                       [self = this->shared_from_this()](beast::error_code error, size_t) {
                           if (error) return self->EndTurn();
                           self->outbox.pop_front();
                           if (!self->outbox.empty()) self->Write();
                       });
    }

    Shared shared;
    websocket::stream<Stream> ws;
    asio::steady_timer turnTimer{ws.get_executor()};
    /// The path whose turn this connection holds.
    std::string turn;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::request<http::string_body> upgrade;
    std::string address;
    Caller caller;
    /// Also read by the listening thread.
    std::mutex watching;
    std::set<std::string> subscriptions;
    std::deque<std::string> outbox;
    double tokens = 0;
    Clock::time_point refilledAt;
};

}  // namespace
void StartSession(const Shared& shared, boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls) {
    if (tls) {
        auto session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(shared, std::move(socket), *tls);
        shared.hub.Join(session);
        session->Start();
    } else {
        auto session = std::make_shared<Session<beast::tcp_stream>>(shared, std::move(socket));
        shared.hub.Join(session);
        session->Start();
    }
}

}  // namespace bf::server
