#include <gtest/gtest.h>

#include <sys/socket.h>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using nlohmann::json;

/// A connection to the game server on this machine whose every read gives up after the seconds.
void Connect(asio::ip::tcp::socket& socket, int port, int seconds = 5) {
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port)});
    const timeval patience{seconds, 0};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
}

/// A connection of a game, speaking the protocol by hand.
class Line {
public:
    explicit Line(int port, int patience = 5) : ws(context) {
        Connect(ws.next_layer(), port, patience);
        beast::error_code error;
        ws.handshake("127.0.0.1", "/", error);
        open = !error;
    }
    void Post(const std::string& text) {
        beast::error_code error;
        if (open) ws.write(asio::buffer(text), error);
    }
    /// The next message, or "closed" once the connection has ended or stayed silent for its patience.
    json Receive() {
        beast::flat_buffer buffer;
        beast::error_code error;
        if (open) ws.read(buffer, error);
        return !open || error ? json("closed") : json::parse(beast::buffers_to_string(buffer.data()));
    }

private:
    asio::io_context context;
    websocket::stream<asio::ip::tcp::socket> ws;
    bool open = false;
};

/// The status of the server's answer to a request for its page, as a game whose time page is its game server asks
/// it, and whether it is dated; "" when none came within five seconds.
std::string TimePageStatus(int port) {
    asio::io_context context;
    asio::ip::tcp::socket stream(context);
    Connect(stream, port);
    beast::error_code error;
    beast::http::request<beast::http::empty_body> request(beast::http::verb::head, "/", 11);
    request.set(beast::http::field::host, "127.0.0.1");
    beast::http::write(stream, request, error);
    beast::flat_buffer buffer;
    beast::http::response<beast::http::empty_body> response;
    beast::http::response_parser<beast::http::empty_body> parser(response);
    parser.skip(true);
    beast::http::read_header(stream, buffer, parser, error);
    if (error) return "";
    const auto answer = parser.release();
    return std::to_string(answer.result_int()) + (answer.count(beast::http::field::date) ? " dated" : "");
}

/// The world's database hangs (stopped where it is, as a machine that freezes) while the games of one household,
/// behind one address, keep trying: each asks for its sign-in, gives up on it and connects again, far more often than
/// the address may hold connections at once. Each is let in, and the server goes on answering what needs no database:
/// its time page and the quiet line's question. Before, each given-up connection held its address's place until the
/// database answered its request, so that after a few tries the household was refused its time page and every
/// connection. Once the database is back, the household's game saves at once.
TEST(HungDatabase, GamesThatKeepTryingBehindOneAddressAreStillServedWhatNeedsNoDatabase) {
    const auto cluster = test::TestServer::Own();
    test::TestGameServer server(cluster->NewDatabase(), R"({"limits": {"connections_per_address": 4}})");
    TestGame player(server.Url());
    ASSERT_EQ(player.Write(player.Record() + "/coins", "100"), std::nullopt);
    const std::string hello = json{
        {"id", 1},
        {"op", "hello"},
        {"version", server_protocol::kVersion},
        {"user", player.caller.userId},
        {"secret",
         player.caller.secret}}.dump();

    cluster->Pause();
    std::shared_ptr<void> resumed(nullptr, [&](void*) { cluster->Resume(); });
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        {
            Line gaveUp(server.Port());
            gaveUp.Post(hello);
        }
        // The game's close reaches the server before the next try, as it does across a network popup's retry.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(TimePageStatus(server.Port()), "404 dated");
        Line quiet(server.Port());
        quiet.Post(std::string(server_protocol::kKeepAlive));
        ASSERT_EQ(quiet.Receive().value("ok", false), true);
    }
    resumed.reset();
    EXPECT_EQ(player.Write(player.Record() + "/coins", "105"), std::nullopt);
    EXPECT_EQ(player.Read(player.Record() + "/coins"), 105);
}

/// How often the text stands in the log.
int Told(const std::string& log, const std::string& text) {
    int told = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++told;
    return told;
}

/// The world's database hangs for a while under a game that saves, gives up on its save at its call's time and saves
/// again from its network error. The operator reads in the game server's log that the database answers nothing, once
/// for all of the tries, and, once it is back, that it answers again; the game's next save lands. Before, the log said
/// nothing of either: the server's connections waited on the database in silence.
TEST(HungDatabase, AHungDatabaseIsToldInTheLogOnceAndSoIsItsReturn) {
    const auto cluster = test::TestServer::Own();
    const test::TestGameServer server(cluster->NewDatabase());
    TestGame player(server.Url());
    ASSERT_EQ(player.Write(player.Record() + "/save", "1"), std::nullopt);
    const std::string hung = "warning: the database has answered none of the";
    const std::string back = "warning: the database answers again, after";

    cluster->Pause();
    std::shared_ptr<void> resumed(nullptr, [&](void*) { cluster->Resume(); });
    // Each try is given up on within 10 s, and the server waits twice that before it tells.
    for (int tries = 0; tries < 3; ++tries)
        EXPECT_NE(player.Write(player.Record() + "/save", "2"), std::nullopt) << "acknowledged with the database hung";
    EXPECT_EQ(Told(server.Log(), hung), 1) << server.Log();
    EXPECT_EQ(Told(server.Log(), back), 0) << server.Log();

    resumed.reset();
    ASSERT_EQ(player.Write(player.Record() + "/save", "3"), std::nullopt);
    EXPECT_EQ(Told(server.Log(), hung), 1) << server.Log();
    EXPECT_EQ(Told(server.Log(), back), 1) << server.Log();
    EXPECT_EQ(player.Read(player.Record()), json({{"save", 3}}));
}

/// The world's database host falls silent (its machine gone, or the network before it: every packet lost, nothing
/// refused) as a new player's game signs up. The game server answers the sign-up as an outage within seconds, as it
/// does a database that is down; before, its connection waited out the system's retransmissions, about a quarter of an
/// hour, tying up one of the server's few connections to the database, and the feed of changes, all that while. Once
/// the host answers again, the next save is served on a new connection and reaches the game that watches it.
TEST(HungDatabase, ASignUpWhenTheDatabasesHostFallsSilentIsAnsweredAsAnOutageWithinSecondsAndPlayGoesOnOnceItIsBack) {
    test::TestServer::Database database = test::TestServer::Shared().NewDatabase();
    const test::SilentLink link(database.serverAddress);
    if (!link.Refused().empty()) GTEST_SKIP() << link.Refused();
    database.serverAddress = link.Address();
    const test::TestGameServer server(database);
    TestGame player(server.Url());
    TestGame watcher(server.Url(), player.caller);
    ASSERT_EQ(player.Write(player.Record() + "/save", "1"), std::nullopt);
    test::Answers<DatabaseResult> heard;
    watcher.database.Subscribe(player.Record() + "/save", heard.Callback());
    ASSERT_EQ(heard.Next().json, "1");
    // The next value that the watcher hears that is not the one it had. A read of it that meets a connection to the
    // database that the system ends just then, its probes unanswered, fails as in any outage, and the next notice reads
    // it again.
    const auto heardNext = [&](const std::string& had) {
        while (true)
            if (const DatabaseResult result = heard.Next(std::chrono::seconds(30)); !result.error && result.json != had)
                return result.json;
    };

    link.Silence();
    Line newcomer(server.Port(), 40);
    const auto asked = std::chrono::steady_clock::now();
    newcomer.Post(json{{"id", 1}, {"op", "create_user"}}.dump());
    const json answer = newcomer.Receive();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_EQ(answer.is_object() ? answer.value("kind", "") : answer.dump(), server_protocol::kUnavailable)
        << answer << " after " << waited << " s";
    // Seconds rather than minutes: the connection gives up at 20 s.
    EXPECT_LT(waited, 40) << answer;

    link.Restore();
    EXPECT_EQ(player.Write(player.Record() + "/save", "2"), std::nullopt);
    EXPECT_EQ(heardNext("1"), "2");
    EXPECT_EQ(player.Write(player.Record() + "/save", "3"), std::nullopt);
    EXPECT_EQ(heardNext("2"), "3");
    EXPECT_EQ(player.Read(player.Record()), json({{"save", 3}}));
}

}  // namespace
}  // namespace bf::platform
