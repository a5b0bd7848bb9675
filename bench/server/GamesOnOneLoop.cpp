#include "server/GamesOnOneLoop.h"

#include <fmt/format.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <deque>
#include <thread>
#include <vector>

#include "platform/database/ServerProtocol.h"
#include "support/record/Json.h"

namespace bf::bench {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = GamesOnOneLoop::Clock;

/// A game's call, connecting included, is answered within this or fails, as in the game.
constexpr auto kCallTime = std::chrono::seconds(10);
/// Games that connect and sign up at once: more would only queue in the server's backlog of connections.
constexpr int kSigningUpAtOnce = 200;
/// The threads that play the games once all have signed up: one alone, on a machine shared with other work, waited
/// for a core while the server had answers for it, and the benchmark measured its own games.
constexpr int kPlayingThreads = 3;
/// A game's one small key, as it saves after a battle.
const std::string kPlayerText(400, 'p');

}  // namespace

struct GamesOnOneLoop::Loop {
    /// One game's connection and what it has played. Its steps run one at a time, on a strand of its own.
    struct Game {
        explicit Game(asio::io_context& context) : Game(asio::make_strand(context)) {}
        explicit Game(const asio::strand<asio::io_context::executor_type>& strand)
            : ws(strand), wake(strand), deadline(strand) {}

        websocket::stream<beast::tcp_stream> ws;
        asio::steady_timer wake;
        asio::steady_timer deadline;
        beast::flat_buffer buffer;
        std::string sending;
        uint64_t nextId = 1;
        std::string user;
        bool signedUp = false;
        int step = 0;
        Clock::time_point sentAt;
        std::vector<double> saves;
        std::optional<std::string> failure;
    };
    using Answered = std::function<void(Json answer)>;

    Loop(const std::string& url, int count) {
        const std::string address = url.substr(url.find("://") + 3);
        const size_t colon = address.rfind(':');
        endpoint = {asio::ip::make_address(address.substr(0, colon)),
                    static_cast<uint16_t>(std::stoi(address.substr(colon + 1)))};
        host = address;
        for (int index = 0; index < count; ++index) games.push_back(std::make_unique<Game>(context));
        for (int index = 0; index < std::min(count, kSigningUpAtOnce); ++index) SignUpNext();
        context.run();
        context.restart();
    }

    void SignUpNext() {
        if (nextToSignUp == games.size()) return;
        Game& game = *games[nextToSignUp++];
        beast::get_lowest_layer(game.ws).expires_after(kCallTime);
        beast::get_lowest_layer(game.ws).async_connect(endpoint, [this, &game](beast::error_code error) {
            if (error) return Fail(game, "connecting: " + error.message());
            beast::get_lowest_layer(game.ws).socket().set_option(tcp::no_delay(true));
            game.ws.async_handshake(host, "/", [this, &game](beast::error_code error) {
                if (error) return Fail(game, "the WebSocket's handshake: " + error.message());
                beast::get_lowest_layer(game.ws).expires_never();
                game.ws.read_message_max(platform::server_protocol::kMaxAnswerBytes);
                game.ws.text(true);
                SignIn(game);
            });
        });
    }

    void SignIn(Game& game) {
        const Json hello = {{"op", "hello"}, {"version", platform::server_protocol::kVersion}};
        Ask(game, hello, [this, &game, hello](const Json&) {
            Ask(game, {{"op", "create_user"}}, [this, &game, hello](const Json& created) {
                game.user = created.at("user");
                Json again = hello;
                again["user"] = game.user;
                again["secret"] = created.at("secret");
                Ask(game, again, [this, &game](const Json&) {
                    game.signedUp = true;
                    SignUpNext();
                });
            });
        });
    }

    /// Sends the request and reads its answer within a call's time; a refusal or a lost connection fails the game.
    void Ask(Game& game, Json request, Answered answered) {
        request["id"] = game.nextId++;
        game.sending = request.dump();
        game.deadline.expires_after(kCallTime);
        game.deadline.async_wait([&game](beast::error_code error) {
            if (!error) beast::get_lowest_layer(game.ws).close();
        });
        game.ws.async_write(asio::buffer(game.sending), [this, &game, answered](beast::error_code error, size_t) {
            if (error) return Fail(game, "sending: " + error.message());
            game.ws.async_read(game.buffer, [this, &game, answered](beast::error_code error, size_t) {
                game.deadline.cancel();
                if (error) return Fail(game, "no answer within a call's time: " + error.message());
                const Json answer = Json::parse(beast::buffers_to_string(game.buffer.data()), nullptr, false);
                game.buffer.consume(game.buffer.size());
                if (!answer.is_object() || answer.value("ok", false) != true)
                    return Fail(game, "refused: " + answer.dump());
                answered(answer);
            });
        });
    }

    /// Keeps the game's first failure and stops it; a game that fails to sign up makes room for the next.
    void Fail(Game& game, const std::string& why) {
        if (!game.failure) game.failure = why;
        game.deadline.cancel();
        game.wake.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(game.ws).socket().close(ignored);
        if (!game.signedUp) SignUpNext();
    }

    void Next(Game& game, int index, Clock::time_point answered) {
        const std::optional<Clock::time_point> when = (*schedule)(index, game.step + 1, answered);
        if (!when) return;
        game.wake.expires_at(*when);
        game.wake.async_wait([this, &game, index](beast::error_code error) {
            if (error) return;
            ++game.step;
            const Json save = {
                {"op", "update"},
                {"path", "user_data_live/" + game.user},
                {"changes", Json::array({Json::array({"player", {{"saves", game.step}, {"text", kPlayerText}}})})}};
            game.sentAt = Clock::now();
            Ask(game, save, [this, &game, index](const Json&) {
                const auto now = Clock::now();
                game.saves.push_back(std::chrono::duration<double, std::milli>(now - game.sentAt).count());
                Next(game, index, now);
            });
        });
    }

    Results Play(const Schedule& played) {
        schedule = &played;
        const auto start = Clock::now();
        for (size_t index = 0; index < games.size(); ++index)
            if (!games[index]->failure) Next(*games[index], static_cast<int>(index), start);
        std::vector<std::thread> others;
        for (int index = 1; index < kPlayingThreads; ++index) others.emplace_back([this] { context.run(); });
        context.run();
        for (std::thread& thread : others) thread.join();
        context.restart();
        Results results;
        for (const auto& game : games) {
            results.saves.push_back(std::move(game->saves));
            if (game->failure) results.failures.push_back(*game->failure);
        }
        return results;
    }

    asio::io_context context;
    tcp::endpoint endpoint;
    std::string host;
    std::deque<std::unique_ptr<Game>> games;
    size_t nextToSignUp = 0;
    const Schedule* schedule = nullptr;
};

GamesOnOneLoop::GamesOnOneLoop(const std::string& url, int games) : loop(std::make_unique<Loop>(url, games)) {}

GamesOnOneLoop::~GamesOnOneLoop() = default;

std::optional<std::string> GamesOnOneLoop::SignUpFailure() const {
    int failed = 0;
    std::string first;
    for (const auto& game : loop->games)
        if (game->failure && !failed++) first = *game->failure;
    if (!failed) return std::nullopt;
    return fmt::format("{} games could not sign up, the first: {}", failed, first);
}

GamesOnOneLoop::Results GamesOnOneLoop::Play(const Schedule& schedule) { return loop->Play(schedule); }

}  // namespace bf::bench
