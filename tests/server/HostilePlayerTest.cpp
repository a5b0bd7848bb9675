#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>

#include "data/time/Calendar.h"
#include "platform/Answers.h"
#include "platform/database/PgConnection.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using nlohmann::json;
namespace protocol = platform::server_protocol;

/// Small limits, so that breaking each takes few requests; connections from the test may say where they come from.
constexpr const char* kSettings = R"({"trusted_proxies": ["127.0.0.1"], "limits": {"turns_per_address": 2,
    "connections_per_address": 6, "handshake_seconds": 2,
    "connections_per_device": 2, "accounts_per_address_per_hour": 4, "requests_per_second": 20, "request_burst": 40}})";
/// Of kSettings: a connection's share of requests, at once and a second.
constexpr int kAtOnce = 40, kPerSecond = 20;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A WebSocket of the attacker's own, speaking the protocol by hand, with nothing of the game in between. It comes
/// through the trusted proxy, which says where from, and over TLS unless told otherwise.
class Socket {
public:
    /// A small `receiveBuffer` leaves what the game does not read with the server; `deflating` offers to compress
    /// messages, as games and browsers do, and compresses every one.
    Socket(int port, const std::string& address, bool overTls = true, int receiveBuffer = 0, bool deflating = false)
        : ws(context) {
        auto& socket = beast::get_lowest_layer(ws).socket();
        socket.open(asio::ip::tcp::v4());
        if (receiveBuffer > 0) socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port)});
        ws.set_option(websocket::stream_base::decorator([address, overTls](websocket::request_type& request) {
            request.set("X-Forwarded-For", address);
            if (overTls) request.set("X-Forwarded-Proto", "https");
        }));
        if (deflating) {
            websocket::permessage_deflate deflate;
            deflate.client_enable = true;
            deflate.msg_size_threshold = 0;
            ws.set_option(deflate);
        }
        websocket::response_type response;
        ws.handshake(response, "127.0.0.1", "/");
        extensions = std::string(response[beast::http::field::sec_websocket_extensions]);
    }

    /// The extensions that the server took up, as its answer to the handshake names them.
    std::string extensions;

    /// Sends a text as it stands and gives the first answer that is no notice of a change, or "closed".
    json SendText(const std::string& text) {
        beast::error_code error;
        ws.write(asio::buffer(text), error);
        return error ? json{{"kind", "closed"}} : Receive();
    }
    /// Sends a request without waiting for its answer.
    void Post(json request) {
        request["id"] = next++;
        ws.write(asio::buffer(request.dump()));
    }
    json Receive() {
        beast::error_code error;
        while (!error) {
            beast::flat_buffer buffer;
            ws.read(buffer, error);
            if (error) break;
            json answer = json::parse(beast::buffers_to_string(buffer.data()));
            if (!answer.contains("changed")) return answer;
        }
        return {{"kind", "closed"}};
    }
    json Send(json request) {
        request["id"] = next++;
        return SendText(request.dump());
    }
    /// Waits for the next notice of a change, one that names `path` where one is given; false once the connection has
    /// ended, or once it has said nothing for `patience` seconds where that is given.
    bool AwaitChange(const std::string& path = {}, int patience = 0) {
        if (patience > 0) {
            const timeval wait{patience, 0};
            setsockopt(Descriptor(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        }
        beast::error_code error;
        while (!error) {
            beast::flat_buffer buffer;
            ws.read(buffer, error);
            if (error) break;
            const json notice = json::parse(beast::buffers_to_string(buffer.data()));
            if (notice.contains("changed") && (path.empty() || std::ranges::count(notice["changed"], json(path)) > 0))
                return true;
        }
        return false;
    }
    /// Sends a request and answers whether a notice of a change came before its answer, which `answer` takes; a
    /// connection that has ended, or that says nothing for five seconds, answers "closed".
    bool HearsOfAChangeBefore(json request, json& answer) {
        const timeval patience{5, 0};
        setsockopt(Descriptor(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        beast::error_code error;
        request["id"] = next++;
        ws.write(asio::buffer(request.dump()), error);
        bool heard = false;
        while (!error) {
            beast::flat_buffer buffer;
            ws.read(buffer, error);
            if (error) break;
            answer = json::parse(beast::buffers_to_string(buffer.data()));
            if (!answer.contains("changed")) return heard;
            heard = true;
        }
        answer = {{"kind", "closed"}};
        return heard;
    }
    /// The socket beneath, for bytes of the attacker's own making.
    int Descriptor() { return beast::get_lowest_layer(ws).socket().native_handle(); }
    /// Whether anything has come from the server that is not yet read.
    bool HasArrived() { return beast::get_lowest_layer(ws).socket().available() > 0; }
    /// What a refusal says it is, or "ok".
    std::string Outcome(json request) {
        const json answer = Send(std::move(request));
        return answer.value("ok", false) ? "ok" : answer.value("kind", "?");
    }

private:
    asio::io_context context;
    websocket::stream<beast::tcp_stream> ws;
    uint64_t next = 1;
};

/// A player signed up through the server, on a connection signed in as them.
struct Player {
    Player(int port, const std::string& address) : socket(port, address) {
        const json made = socket.Send({{"op", "create_user"}});
        id = made.at("user");
        secret = made.at("secret");
        EXPECT_EQ(socket.Outcome({{"op", "hello"}, {"version", protocol::kVersion}, {"user", id}, {"secret", secret}}),
                  "ok");
    }
    std::string Write(const std::string& path, const json& value) {
        return socket.Outcome({{"op", "update"}, {"path", path}, {"changes", json::array({json::array({"", value})})}});
    }
    /// Joins the week, in the channel asked for where one is; answers the channel joined, or 0.
    int Join(const std::string& week, json channel = nullptr) {
        json request = {{"op", "join"}, {"path", week + "/channel_state"}};
        if (!channel.is_null()) request["channel"] = std::move(channel);
        return socket.Send(std::move(request)).value("channel", 0);
    }

    std::string Record() const { return "user_data_live/" + id; }

    Socket socket;
    std::string id;
    std::string secret;
};

struct HostilePlayer : testing::Test {
    test::TestServer& cluster = test::TestServer::Shared();
    test::TestServer::Database database = cluster.NewDatabase();
    test::TestGameServer server{database, kSettings};
    int port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
    const std::string week = "ranking/ranking_live/w_5";
    Player alice{port, "203.0.113.1"};
    Player mallory{port, "203.0.113.66"};

    std::string Admin(const std::string& sql) { return cluster.AdminQuery(database.name, sql); }
    /// The week's channel counts as the database holds them, in the order of the channels.
    json Counts() {
        const json stored =
            json::parse(Admin("SELECT value::text FROM tree.nodes WHERE path = '/" + week + "/channel_state'"));
        json counts = json::array();
        for (size_t index = 0; index < stored.size(); ++index) counts.push_back(stored.at(std::to_string(index)));
        return counts;
    }
    /// The path of a player's entry on the board of the week's channel.
    std::string Entry(int channel, const Player& player) const {
        return fmt::format("{}/c_{}/{}", week, channel, player.id);
    }
    /// Ends the game server's feed of notices from outside, as a failover or an operator does, runs `meanwhile` as the
    /// operator, and waits until the server has begun its feed again and told its games so: a change at the root,
    /// which a stranger watching the maintenance notice hears. A feed begins only once the transactions that run as it
    /// begins have ended: the operator's is begun first, so that the new feed begins after it, however long the feed
    /// takes to come back.
    void CutTheNoticesAround(const std::function<void(platform::PgConnection&)>& meanwhile) {
        const std::string quiet = "maintenance_live";
        Socket told(port, "203.0.113.250");
        ASSERT_EQ(told.Outcome({{"op", "subscribe"}, {"path", quiet}}), "ok");
        const std::string feeds = Admin(
            "SELECT coalesce(string_agg(active_pid::text, ','), '') FROM pg_replication_slots "
            "WHERE database = current_database() AND slot_name LIKE 'tree\\_feed\\_%'");
        ASSERT_NE(feeds, "");
        platform::PgConnection operating(database.operatorAddress);
        operating.Run("BEGIN");
        operating.Run("SELECT txid_current()");
        Admin(fmt::format("SELECT pg_terminate_backend(pid) FROM unnest('{{{}}}'::int[]) AS pid", feeds));
        meanwhile(operating);
        operating.Run("COMMIT");
        ASSERT_TRUE(told.AwaitChange(quiet, 10)) << "the game server began no feed again";
    }
    /// How many of the database's sessions wait for a lock.
    int LockWaits() { return cluster.LockWaits(database); }
    /// Waits until so many sessions wait for a lock, for five seconds at most, and answers how many then wait.
    int AwaitLockWaits(int count) {
        for (int tries = 0; tries < 500 && LockWaits() < count; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return LockWaits();
    }
};

/// Every attack of a player holding only what a game holds, each refused with nothing written; after all of them,
/// another player's board and record read as before.
TEST_F(HostilePlayer, EveryAttackIsRefusedAndHarmsNobodyElse) {
    ASSERT_EQ(alice.Join(week, 1), 1);
    ASSERT_EQ(alice.Write(week + "/c_1/" + alice.id, {{"score", 900}}), "ok");
    ASSERT_EQ(mallory.Join(week, 1), 1);
    const std::string entry = week + "/c_1/" + mallory.id;
    const std::string record = "user_data_live/" + mallory.id;
    const std::string before =
        Admin("SELECT string_agg(path || '=' || value::text, ';' ORDER BY path) FROM tree.nodes");

    const auto update = [](const std::string& path, const json& value) {
        return json{{"op", "update"}, {"path", path}, {"changes", json::array({json::array({"", value})})}};
    };
    json deep = 1;
    for (int level = 0; level < 70; ++level) deep = {{"d", deep}};
    // A level deeper than the rows below a node of three steps could nest it: their paths have at most 64 steps.
    json deeper = deep;
    for (int level = 0; level < 57; ++level) deeper = {{"d", deeper}};
    const struct {
        const char* attack;
        json request;
        std::string refused;
    } attacks[] = {
        {"a board entry with a name that is no node name", update(entry, {{"a/", 1}}), "invalid"},
        {"... an empty name", update(entry, {{"", 1}}), "invalid"},
        {"... a control character", update(entry, {{"a\x01", 1}}), "invalid"},
        {"a write inside a board entry", update(entry + "/score", 5), "refused"},
        {"a path with an empty step", update(record + "//x", 1), "invalid"},
        {"a name beyond its length", update(record + "/" + std::string(200, 'n'), 1), "invalid"},
        {"a name within a value beyond its length", update(record + "/x", {{"a", {{std::string(129, 'n'), 1}}}}),
         "invalid"},
        {"a value nested beyond its depth", update(record + "/deep", deep), "invalid"},
        {"... as a transaction's",
         {{"op", "transact"}, {"path", record + "/deep"}, {"expected", nullptr}, {"value", deep}},
         "invalid"},
        {"... expected deeper than any node holds",
         {{"op", "transact"}, {"path", record + "/deep"}, {"expected", deeper}, {"value", 1}},
         "invalid"},
        {"a board entry beyond its size", update(entry, {{"name", std::string(20'000, 'x')}}), "limit"},
        {"a change of a record beyond its size", update(record + "/big", std::string(600'000, 'x')), "limit"},
        {"another player's record", {{"op", "read"}, {"path", "user_data_live/" + alice.id}}, "refused"},
        {"another player's board entry", update(week + "/c_1/" + alice.id, {{"score", 0}}), "refused"},
        {"an entry in a channel not joined", update(week + "/c_2/" + mallory.id, {{"score", 1}}), "refused"},
        {"the maintenance record", update("maintenance_live/maintenance", {{"begin_at", "now"}}), "refused"},
        {"a ban of someone", update("maintenance_live/black_list/" + alice.id, {{"ban_end_at", "x"}}), "refused"},
        {"the channel limit", update("ranking/ranking_live/channel_limit", 1), "refused"},
        {"mail to everyone", update("user_data_live/mail_data/free", {{"title", "gems"}}), "refused"},
        {"the whole tree", {{"op", "read"}, {"path", ""}}, "refused"},
        {"the sign-in records", {{"op", "read"}, {"path", "sign_in"}}, "refused"},
        {"every week's boards at once", {{"op", "read"}, {"path", "ranking"}}, "refused"},
        {"a subscription to the whole tree", {{"op", "subscribe"}, {"path", ""}}, "refused"},
        {"SQL of its own", {{"op", "sql"}, {"text", "SELECT pg_advisory_lock(1)"}}, "invalid"},
        {"a notice of its own", {{"op", "notify"}, {"path", "ranking"}}, "invalid"},
        {"a join of a path other than a week's counts",
         {{"op", "join"}, {"path", week + "/c_1"}, {"channel", 2}},
         "refused"},
        {"... of a player's record", {{"op", "join"}, {"path", record + "/claimed"}}, "refused"},
        {"... without a path", {{"op", "join"}, {"channel", 2}}, "invalid"},
        {"... of a channel that is a text",
         {{"op", "join"}, {"path", week + "/channel_state"}, {"channel", "2"}},
         "invalid"},
        {"... below the first", {{"op", "join"}, {"path", week + "/channel_state"}, {"channel", -1}}, "invalid"},
        {"... beyond any board's",
         {{"op", "join"}, {"path", week + "/channel_state"}, {"channel", 1'000'000}},
         "invalid"},
        {"... of a fraction", {{"op", "join"}, {"path", week + "/channel_state"}, {"channel", 1.5}}, "invalid"},
        // Each week of the year holds one board entry of a player: made-up weeks would hold as many as they liked.
        {"a join of a week beyond the year's",
         {{"op", "join"}, {"path", "ranking/ranking_live/w_54/channel_state"}},
         "refused"},
        {"... of week 0", {{"op", "join"}, {"path", "ranking/ranking_live/w_0/channel_state"}}, "refused"},
        {"... of a week with a leading zero",
         {{"op", "join"}, {"path", "ranking/ranking_live/w_05/channel_state"}},
         "refused"},
        {"... of a made-up week far beyond",
         {{"op", "join"}, {"path", "ranking/ranking_live/w_100000/channel_state"}},
         "refused"},
        {"the turn to change the week's counts",
         {{"op", "begin_transact"}, {"path", week + "/channel_state"}},
         "refused"},
        {"a count raised by two",
         {{"op", "transact"},
          {"path", "ranking/ranking_live/w_6/channel_state"},
          {"expected", nullptr},
          {"value", {{"0", {{"user", 2}}}}}},
         "refused"},
        {"a new channel while the others have room",
         {{"op", "transact"},
          {"path", week + "/channel_state"},
          {"expected", {{"0", {{"user", 2}}}, {"1", {{"user", 0}}}}},
          {"value", {{"0", {{"user", 2}}}, {"1", {{"user", 0}}}, {"2", {{"user", 1}}}}}},
         "refused"},
        {"another user's identity",
         {{"op", "hello"}, {"version", protocol::kVersion}, {"user", alice.id}, {"secret", mallory.secret}},
         "refused"},
    };
    // The attacks take as much as the connection's whole share of requests, 40 at once, however quickly the server
    // answers them: the share, of which the set-up spent a few, is whole again two seconds on, at 20 a second.
    ASSERT_LE(std::size(attacks), static_cast<size_t>(kAtOnce));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (const auto& [attack, request, refused] : attacks) {
        const json answer = mallory.socket.Send(request);
        EXPECT_EQ(answer.value("ok", false) ? "ok" : answer.value("kind", "?"), refused)
            << attack << ": " << answer.dump();
    }
    // The attacks spent the connection's share; it is whole again two seconds on, and what follows asks within it.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Scores that JSON cannot hold.
    for (const char* score : {"1e400", "-1e400", "NaN", "Infinity", "-Infinity", "0x7FF8", "+5", ".5", "1e"}) {
        EXPECT_EQ(
            mallory.socket
                .SendText(fmt::format(
                    R"({{"id": 99, "op": "update", "path": "{}", "changes": [["", {{"score": {}}}]]}})", entry, score))
                .value("kind", ""),
            "invalid")
            << score;
    }
    EXPECT_EQ(Admin("SELECT string_agg(path || '=' || value::text, ';' ORDER BY path) FROM tree.nodes"), before);
    EXPECT_NE(mallory.Join("ranking/ranking_live/w_53"), 0) << "the year's last week";

    // Joining again, asking for another channel or for someone else, keeps the player where they are, counted once.
    Player carol{port, "203.0.113.7"};
    for (const json& asked : {json(2), json(3), json(nullptr)}) EXPECT_EQ(mallory.Join(week, asked), 1);
    EXPECT_EQ(mallory.socket.Outcome(
                  {{"op", "join"}, {"path", week + "/channel_state"}, {"user", carol.id}, {"secret", carol.secret}}),
              "ok");
    EXPECT_EQ(Counts(), platform::ChannelCounts({1, 1}));
    EXPECT_EQ(Admin("SELECT string_agg(user_id, ',') FROM tree.channel_members WHERE user_id = '" + carol.id + "'"),
              "");

    // A message beyond the largest request ends the connection, and a burst of requests is slowed down: of those sent
    // at once, no more are answered than the connection's share of the time they took. So is a burst of the question
    // that a browser's page asks a quiet server, which the server answers without its database.
    Socket flood(port, "203.0.113.66");
    EXPECT_EQ(flood.Send(update(entry, std::string(2'000'000, 'x'))).value("kind", ""), "closed");
    const json bursts[] = {{{"op", "read"}, {"path", week + "/c_1"}}, json::parse(protocol::kKeepAlive)};
    for (const json& asked : bursts) {
        Socket burst(port, "203.0.113.66");
        constexpr int kBurst = 60;
        const auto sent = std::chrono::steady_clock::now();
        for (int request = 0; request < kBurst; ++request) burst.Post(asked);
        std::map<std::string, int> outcomes;
        for (int request = 0; request < kBurst; ++request) {
            const json answer = burst.Receive();
            ++outcomes[answer.value("ok", false) ? "ok" : answer.value("kind", "?")];
        }
        const double seconds = SecondsSince(sent);
        EXPECT_EQ(outcomes["ok"] + outcomes["slow_down"], kBurst) << asked.dump();
        EXPECT_LE(outcomes["ok"], kAtOnce + kPerSecond * seconds) << asked.dump() << " in " << seconds << " s";
    }

    // Alice's board and record read as before.
    EXPECT_EQ(alice.socket.Send({{"op", "read"}, {"path", week + "/c_1/" + alice.id}}).at("value"),
              (json{{"score", 900}}));
}

/// A banned player's game stops at the ban. One that goes on all the same neither joins a week nor puts anything on its
/// board from the ban's start to its end, however the operator wrote the ban; one that has ended, is yet to start or
/// cannot be read holds nobody back, and the others play on beside the banned player.
TEST_F(HostilePlayer, ABannedPlayerPutsNothingOnTheBoard) {
    const int channel = mallory.Join(week);
    ASSERT_NE(channel, 0);
    const std::string entry = Entry(channel, mallory);
    ASSERT_EQ(mallory.Write(entry, {{"score", 100}}), "ok");
    const auto operatorWrites = [&](const std::string& path, const json& value) {
        Admin(fmt::format("SELECT api.update(NULL, NULL, '{}', '{}')", path,
                          json::array({json::array({"", value})}).dump()));
    };
    const auto ban = [](const char* from, json until) { return json{{"created_at", from}, {"ban_end_at", until}}; };
    const struct {
        const char* ban;
        std::string path;
        json value;
        bool holds;
        /// Stored as an earlier version let the operator write it, where the operator is now refused.
        bool leftBefore = false;
    } bans[] = {
        {"until next year", "maintenance_live/black_list/" + mallory.id,
         ban("2000-01-01T00:00:00Z", "2999-01-01T00:00:00Z"), true},
        {"... written with the whole maintenance record",
         "maintenance_live",
         {{"black_list", {{mallory.id, ban("2000-01-01T00:00:00+09:00", "2999-01-01T00:00:00-05:00")}}}},
         true},
        {"ended", "maintenance_live/black_list/" + mallory.id, ban("2000-01-01T00:00:00Z", "2001-01-01T00:00:00Z"),
         false},
        {"... of times without their zone", "maintenance_live/black_list/" + mallory.id,
         ban("2000-01-01 00:00", "2999-01-01"), true, true},
        {"yet to start", "maintenance_live/black_list/" + mallory.id,
         ban("2998-01-01T00:00:00Z", "2999-01-01T00:00:00Z"), false},
        {"of times that cannot be read", "maintenance_live/black_list/" + mallory.id, ban("soon", 5), false, true},
    };
    int score = 100;
    for (const auto& [described, path, value, holds, leftBefore] : bans) {
        if (leftBefore)
            ASSERT_EQ(Admin(fmt::format("WITH stored AS (UPDATE tree.nodes SET value = '{}' WHERE path = '/{}' "
                                        "RETURNING path) SELECT count(*) FROM stored",
                                        value.dump(), path)),
                      "1");
        else
            operatorWrites(path, value);
        EXPECT_EQ(mallory.Write(entry, {{"score", ++score}}), holds ? "refused" : "ok") << described;
        EXPECT_EQ(mallory.Join("ranking/ranking_live/w_7") != 0, !holds) << described;
        if (!holds) continue;
        const int alices = alice.Join(week);
        EXPECT_NE(alices, 0) << described;
        EXPECT_EQ(alice.Write(Entry(alices, alice), {{"score", score}}), "ok") << described;
    }
    EXPECT_EQ(alice.socket.Send({{"op", "read"}, {"path", entry}}).at("value"), (json{{"score", score}}));
}

/// The mail that the operator sends one player stands in that player's record, beside what their game keeps of it:
/// which mails were read, claimed and deleted. A player who writes mail of their own there, with rewards to claim,
/// from any step of the record or by transaction, is refused, and the operator's mail stays as it was sent.
TEST_F(HostilePlayer, OnlyTheOperatorSendsAPlayerMail) {
    const std::string mail = mallory.Record() + "/mail_data";
    const json gift = {{"id", "gift"}, {"title", "text_rewards"}, {"reward", {{"0", {{"idx", 3}, {"cnt", 30}}}}}};
    Admin(fmt::format("SELECT api.update(NULL, NULL, '{}', '{}')", mail + "/mail_list/gift",
                      json::array({json::array({"", gift})}).dump()));
    const json sent = mallory.socket.Send({{"op", "read"}, {"path", mail}}).at("value");
    ASSERT_EQ(sent, (json{{"mail_list", {{"gift", gift}}}}));

    const json gems = {
        {"id", "gems"}, {"title", "text_rewards"}, {"reward", json::array({{{"idx", 2}, {"cnt", 9999}}})}};
    const auto update = [](const std::string& path, const std::string& relative, const json& value) {
        return json{{"op", "update"}, {"path", path}, {"changes", json::array({json::array({relative, value})})}};
    };
    const json turn = mallory.socket.Send({{"op", "begin_transact"}, {"path", mail}});
    ASSERT_TRUE(turn.value("ok", false)) << turn.dump();
    const struct {
        const char* forgery;
        json request;
    } forgeries[] = {
        {"the whole mail by transaction",
         {{"op", "transact"},
          {"path", mail},
          {"expected", turn.at("value")},
          {"value", {{"mail_list", {{"gift", gift}, {"gems", gems}}}}}}},
        {"a mail of one's own", update(mail + "/mail_list/gems", "", gems)},
        {"... named from the record", update(mallory.Record(), "mail_data/mail_list/gems", gems)},
        {"more of the operator's reward", update(mail + "/mail_list/gift/reward/0/cnt", "", 30'000)},
        {"the whole mail", update(mail, "", {{"mail_list", {{"gems", gems}}}, {"received_mail", {"gift"}}})},
        {"the whole record", update(mallory.Record(), "", {{"mail_data", {{"mail_list", {{"gems", gems}}}}}})},
        {"a mail by transaction",
         {{"op", "transact"}, {"path", mail + "/mail_list/gems"}, {"expected", nullptr}, {"value", gems}}},
    };
    for (const auto& [forgery, request] : forgeries) EXPECT_EQ(mallory.socket.Outcome(request), "refused") << forgery;
    EXPECT_EQ(mallory.socket.Send({{"op", "read"}, {"path", mail}}).at("value"), sent);

    // What the game writes of the mail, as it saves it.
    EXPECT_EQ(mallory.socket.Outcome(update(mallory.Record(), "mail_data/received_mail", {"gift"})), "ok");
    EXPECT_EQ(mallory.socket.Send({{"op", "read"}, {"path", mail}}).at("value"),
              (json{{"mail_list", {{"gift", gift}}}, {"received_mail", {{"0", "gift"}}}}));
}

/// A stranger who connects again and again, each time asking at once as much as a new connection may, gets no more
/// answered than the address's connections could ask together: connecting again brings no fresh share of requests.
/// After a quiet spell the address asks as much as ever, and a game elsewhere is never held up.
TEST_F(HostilePlayer, ConnectingAgainBringsNoFreshShareOfRequests) {
    // Of kSettings: six connections of an address, each with its share of requests.
    constexpr int kConnections = 6;
    const json read = {{"op", "read"}, {"path", "maintenance_live"}};
    const auto askAtOnce = [&](Socket& socket) {
        for (int request = 0; request < kAtOnce; ++request) socket.Post(read);
        int answered = 0;
        for (int request = 0; request < kAtOnce; ++request) answered += socket.Receive().value("ok", false);
        return answered;
    };
    const auto start = std::chrono::steady_clock::now();
    int answered = 0;
    for (int again = 0; again < 30; ++again) {
        Socket stranger(port, "198.51.100.50");
        answered += askAtOnce(stranger);
    }
    const double seconds = SecondsSince(start);
    EXPECT_LE(answered, kConnections * (kAtOnce + kPerSecond * seconds) + kAtOnce) << "in " << seconds << " s";
    EXPECT_EQ(alice.socket.Outcome(read), "ok");

    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    Socket rested(port, "198.51.100.50");
    EXPECT_EQ(askAtOnce(rested), kAtOnce) << "after a quiet spell";
}

/// A stranger who holds the right secrets of accounts of their own signs in with them again and again, from every
/// connection an address may hold, each connecting again and again, each sign-in a slow hash for the database. The
/// address signs in only as often as its share allows, however often it connects, and so does one account from many
/// addresses; the database is not asked for the others. Another game saves as usual meanwhile, and a player elsewhere
/// signs in with their own account on a new device.
TEST_F(HostilePlayer, SigningInAgainAndAgainIsLimitedPerAddressAndAccount) {
    // Of kSettings and the defaults: an account signs in 6 times at once and 6 a minute; an address, as its six
    // connections may, 36 at once and 36 a minute.
    constexpr double kOfAccount = 6, kOfAddress = 6 * kOfAccount;
    const auto signIn = [](Socket& socket, const std::string& account) {
        const json answer = socket.Send(
            {{"op", "sign_in_with"}, {"provider", "google.com"}, {"account", account}, {"secret", "oak-tree-1"}});
        return answer.value("ok", false) ? answer.value("status", "?") : answer.value("kind", "?");
    };
    // A connection of an address whose last ones the server may not have seen go yet.
    const auto connect = [&](const std::string& address) {
        for (int tries = 0;; ++tries) try {
                return std::make_unique<Socket>(port, address);
            } catch (const boost::system::system_error&) {
                if (tries == 100) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
    };
    // More accounts than the address's share holds sign-ins of a whole account's, made from addresses of their own.
    std::vector<std::string> accounts;
    for (int account = 0; account < 8; ++account) {
        Socket maker(port, fmt::format("203.0.113.{}", 90 + account / 4));
        ASSERT_EQ(signIn(maker, accounts.emplace_back(fmt::format("Stranger {}", account))), "ok");
    }
    Player carol{port, "203.0.113.7"};
    ASSERT_EQ(carol.socket.Outcome(
                  {{"op", "link"}, {"provider", "google.com"}, {"account", "Carol Cole"}, {"secret", "oak-tree-1"}}),
              "ok");
    const auto linked = std::chrono::steady_clock::now();

    std::atomic<bool> flooding = true;
    std::mutex counting;
    std::map<std::string, int> outcomes;
    // The accounts slowed down since the last sign-in let through: once all are, the address's share is spent, for
    // each account has a share beyond it.
    std::set<std::string> slowedSince;
    const auto count = [&](const std::string& account, const std::string& outcome) {
        std::lock_guard lock(counting);
        ++outcomes[outcome];
        if (outcome == "ok") slowedSince.clear();
        if (outcome == "slow_down") slowedSince.insert(account);
    };
    std::vector<std::thread> strangers;
    const auto start = std::chrono::steady_clock::now();
    for (int connection = 0; connection < 6; ++connection)
        strangers.emplace_back([&, connection] {
            for (int round = 0; flooding; ++round) {
                const auto stranger = connect("198.51.100.70");
                for (int again = 0; again < 10 && flooding; ++again) {
                    const std::string& account = accounts[(connection + round + again) % 8];
                    count(account, signIn(*stranger, account));
                }
            }
        });
    // How long another game's saves take meanwhile is measured in docs/performance.md, "Sign-ins with an account from
    // one address": here each is stored.
    for (int save = 0; save < 20; ++save) {
        EXPECT_EQ(alice.Write("user_data_live/" + alice.id + "/gold", save), "ok");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Socket phone(port, "203.0.113.8");
    EXPECT_EQ(signIn(phone, "Carol Cole"), "ok") << "a player elsewhere, on a new device";
    // The address's share, and what came back of it since the start.
    const auto share = [&] { return kOfAddress * (1 + SecondsSince(start) / 60) + 1; };
    const auto spentOrBroken = [&] {
        std::lock_guard lock(counting);
        return slowedSince.size() == accounts.size() || outcomes["ok"] > share();
    };
    while (!spentOrBroken()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    flooding = false;
    for (std::thread& stranger : strangers) stranger.join();
    // A new connection of the address brings no fresh share either: what it is let through counts in the address's.
    const auto fresh = connect("198.51.100.70");
    for (const std::string& account : accounts) count(account, signIn(*fresh, account));
    const double seconds = SecondsSince(start);
    EXPECT_LE(outcomes["ok"], share()) << "in " << seconds << " s";
    EXPECT_GE(outcomes["ok"], kOfAddress) << "its share at once";
    // Besides, only the connections beyond the address's count, which the server ends at once.
    for (const auto& [outcome, times] : outcomes) {
        if (outcome != "ok" && outcome != "slow_down") {
            EXPECT_EQ(outcome, "closed") << times << " times";
        }
    }

    // One account from many addresses has its own share, whichever address asks: Carol's link and her phone took two.
    int signedIn = 2;
    for (int address = 0; address < 8; ++address) {
        Socket stranger(port, fmt::format("198.51.100.{}", 120 + address));
        for (int again = 0; again < 3; ++again) signedIn += signIn(stranger, "Carol Cole") == "ok";
    }
    const double sinceLinked = SecondsSince(linked);
    EXPECT_LE(signedIn, kOfAccount * (1 + sinceLinked / 60) + 1) << "in " << sinceLinked << " s";
    EXPECT_GE(signedIn, kOfAccount);
}

/// Connections and accounts from one address, and connections of one player, are limited; others are not held up.
/// A score that no raid battle reaches is refused and the forger's real entry kept, so a real player's rank stays.
TEST_F(HostilePlayer, AForgedScoreMovesNoRealPlayersRank) {
    const int64_t highest = std::stoll(Admin("SELECT value FROM tree.design_limits WHERE name = 'raid_score'"));
    ASSERT_EQ(alice.Join(week, 1), 1);
    ASSERT_EQ(mallory.Join(week, 1), 1);
    ASSERT_EQ(alice.Write(week + "/c_1/" + alice.id, {{"nickname", "alice"}, {"score", 500'000}}), "ok");
    ASSERT_EQ(mallory.Write(week + "/c_1/" + mallory.id, {{"nickname", "mallory"}, {"score", 300'000}}), "ok");

    const struct {
        const char* forgery;
        json score;
    } forgeries[] = {
        {"the largest double", 1e308},
        {"one past the most a battle deals", highest + 1},
        {"below the score of one who has not played", -5},
        {"a text", "900000000"},
        {"a list", json::array({1, 2})},
    };
    for (const auto& [forgery, score] : forgeries) {
        EXPECT_EQ(mallory.Write(week + "/c_1/" + mallory.id, {{"nickname", "mallory"}, {"score", score}}), "refused")
            << forgery;
    }
    EXPECT_EQ(mallory.Write(week + "/c_1/" + mallory.id, {{"nickname", "mallory"}}), "refused") << "no score";
    EXPECT_EQ(mallory.Write(week + "/c_1/" + mallory.id, {{"score", 1}, {"rank", 0.5}}), "refused") << "a part rank";
    EXPECT_EQ(mallory.Write(week + "/c_1/" + mallory.id, {{"score", 1}, {"hero", {{"lv", 1e12}}}}), "refused")
        << "a level beyond the game's";

    const json board = alice.socket.Send({{"op", "read"}, {"path", week + "/c_1"}}).at("value");
    EXPECT_EQ(board.at(mallory.id).at("score"), 300'000) << "the forger's real entry is kept";
    EXPECT_GT(board.at(alice.id).at("score"), board.at(mallory.id).at("score")) << "alice stays first";
    EXPECT_EQ(mallory.Write(week + "/c_1/" + mallory.id, {{"nickname", "mallory"}, {"score", highest}}), "ok")
        << "the most a battle deals is a battle's score";
}

/// Every player of a channel reads its whole board when they open it: a stranger's entry may be as large as a game's
/// largest, whose team is every hero and two rows of units at their top levels, and no larger.
TEST_F(HostilePlayer, ABoardEntryIsNoLargerThanAGamesLargest) {
    const int channel = mallory.Join(week);
    ASSERT_NE(channel, 0);
    const std::string entry = Entry(channel, mallory);
    json heroes = json::array(), units = json::array();
    for (int hero = 0; hero < 16; ++hero) heroes.push_back({{"idx", 100 + hero}, {"lv", 998}});
    for (int unit = 0; unit < 6; ++unit) units.push_back({{"idx", 10001 + unit}, {"lv", 999}, {"promotion_lv", 99}});
    const json largest = {{"nickname", "\u0E01\u0E34\u0E48\u0E49\u0E01\u0E34\u0E48\u0E49\u0E01\u0E34"},
                          {"score", 9'259'199.75},
                          {"rank", 0},
                          {"hero", heroes[0]},
                          {"hero_2", heroes},
                          {"unit", units},
                          {"unit_2", units},
                          {"profile",
                           {{"equipped_profile_image_idx", 40099},
                            {"equipped_profile_frame_idx", 40199},
                            {"equipped_name_effect_idx", 40299},
                            {"equipped_trophy_idx", 40399}}}};
    EXPECT_EQ(mallory.Write(entry, largest), "ok") << largest.dump().size() << " bytes";

    json padded = largest;
    padded["nickname"] = std::string(3000, 'w');
    EXPECT_EQ(mallory.Write(entry, padded), "limit") << "a name no game shows";
    padded = largest;
    for (int unit = 0; unit < 120; ++unit) padded["unit_2"].push_back(units[0]);
    EXPECT_EQ(mallory.Write(entry, padded), "limit") << "a team no game fields";
    const json kept = alice.socket.Send({{"op", "read"}, {"path", entry}}).at("value");
    EXPECT_EQ(kept.at("nickname"), largest.at("nickname"));
    EXPECT_EQ(kept.at("unit_2").size(), units.size()) << "the largest entry is kept";
}

/// A record is as large as what its rows hold, their names too: a player who wrote a tiny value under each of
/// thousands of long paths would otherwise fill the database's disk under a record that counts a few kilobytes, and
/// every player's saves would fail once it was full.
TEST_F(HostilePlayer, ARecordOfLongNamesIsCountedByThem) {
    constexpr size_t kRecordBytes = 2 * 1024 * 1024;
    const std::string name(120, 'n');
    std::vector<std::string> outcomes;
    for (int request = 0; request < 6; ++request) {
        json changes = json::array();
        // 250 changes of 20 steps of 124 bytes each: about 620 KB of names a request.
        for (int change = 0; change < 250; ++change) {
            std::string path = fmt::format("{:04}{:04}", request, change);
            for (int step = 1; step < 20; ++step)
                path += "/" + name.substr(0, 116) + fmt::format("{:04}", step) + "aaaa";
            changes.push_back(json::array({path, 1}));
        }
        outcomes.push_back(
            mallory.socket.Outcome({{"op", "update"}, {"path", mallory.Record()}, {"changes", changes}}));
    }
    EXPECT_EQ(outcomes.front(), "ok");
    EXPECT_NE(outcomes.back(), "ok") << "each request of long names was stored";
    const std::string record = "/" + mallory.Record();
    const size_t stored =
        std::stoull(Admin("SELECT coalesce(sum(octet_length(path) + bytes), 0) FROM tree.nodes "
                          "WHERE path = '" +
                          record + "' OR path LIKE '" + record + "/%'"));
    EXPECT_LE(stored, kRecordBytes);
    // What was stored before the record was full reads as it was written.
    EXPECT_EQ(mallory.socket.Outcome({{"op", "read"}, {"path", mallory.Record()}}), "ok");
}

TEST_F(HostilePlayer, OneAddressCannotTakeTheServersConnectionsOrMakeAccountsWithoutEnd) {
    std::vector<std::unique_ptr<Socket>> held;
    std::vector<std::string> outcomes;
    for (int connection = 0; connection < 6; ++connection) {
        held.push_back(std::make_unique<Socket>(port, "203.0.113.66"));
        outcomes.push_back(held.back()->Outcome({{"op", "read"}, {"path", "maintenance_live"}}));
    }
    // Mallory's own connection counts too.
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), "ok"), 5);
    EXPECT_EQ(outcomes.back(), "closed");
    EXPECT_NE(server.Log().find("refused a connection from 203.0.113.66: too many"), std::string::npos);
    EXPECT_EQ(Socket(port, "198.51.100.9").Outcome({{"op", "read"}, {"path", "maintenance_live"}}), "ok");
    held.clear();

    // Every way of making a player counts: anonymously, and by signing in with a stand-in account never seen. Signing
    // in with one that exists makes nobody.
    Socket accounts(port, "203.0.113.67");
    const auto signUp = [&](const std::string& name) {
        const json answer = accounts.Send(
            {{"op", "sign_in_with"}, {"provider", "google.com"}, {"account", name}, {"secret", "made-up-1"}});
        return answer.value("ok", false) ? answer.value("status", "?") : answer.value("kind", "?");
    };
    std::vector<std::string> made;
    for (int account = 0; account < 2; ++account) made.push_back(accounts.Outcome({{"op", "create_user"}}));
    for (int account = 0; account < 3; ++account) made.push_back(signUp(fmt::format("Made Up {}", account)));
    made.push_back(accounts.Outcome({{"op", "create_user"}}));
    made.push_back(signUp("Made Up 0"));
    EXPECT_EQ(made, (std::vector<std::string>{"ok", "ok", "ok", "ok", "limit", "limit", "ok"}));

    // Alice's game speaks on its connection: a second of her device is let in, a third not.
    Socket second(port, "198.51.100.10"), third(port, "198.51.100.11");
    const json hello = {{"op", "hello"}, {"version", protocol::kVersion}, {"user", alice.id}, {"secret", alice.secret}};
    ASSERT_EQ(alice.socket.Outcome({{"op", "read"}, {"path", "maintenance_live"}}), "ok");
    EXPECT_EQ(second.Outcome(hello), "ok");
    EXPECT_EQ(third.Outcome(hello), "limit");
}

/// A stranger on an IPv6 line has a whole network of addresses to connect from, a new one for each connection: the
/// line counts as one address, for its connections and its new players alike, while the next network is another
/// household's. An IPv4 address written as IPv6 is that address.
TEST_F(HostilePlayer, AnIPv6LineIsOneAddressHoweverManyOfItsAddressesItTakes) {
    const auto readFrom = [&](Socket& socket) {
        return socket.Outcome({{"op", "read"}, {"path", "maintenance_live"}});
    };
    std::vector<std::unique_ptr<Socket>> held;
    std::vector<std::string> outcomes;
    for (int connection = 1; connection <= 7; ++connection) {
        held.push_back(std::make_unique<Socket>(port, fmt::format("2001:db8:7:1:{:x}::{:x}", connection, connection)));
        outcomes.push_back(readFrom(*held.back()));
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "ok", "ok", "ok", "ok", "ok", "closed"}));
    Socket neighbour(port, "2001:db8:7:2::1");
    EXPECT_EQ(readFrom(neighbour), "ok") << "the next network";
    held.clear();

    // Mallory's own connection counts with these.
    for (int connection = 1; connection <= 6; ++connection) {
        held.push_back(std::make_unique<Socket>(port, "::ffff:203.0.113.66"));
        outcomes.push_back(readFrom(*held.back()));
    }
    EXPECT_EQ(outcomes.back(), "closed") << "203.0.113.66 written as IPv6";
    held.clear();

    std::vector<std::string> made;
    for (int account = 1; account <= 5; ++account)
        made.push_back(Socket(port, fmt::format("2001:db8:9:1::{:x}", account)).Outcome({{"op", "create_user"}}));
    EXPECT_EQ(made, (std::vector<std::string>{"ok", "ok", "ok", "ok", "limit"}));
    EXPECT_EQ(Socket(port, "2001:db8:9:2::1").Outcome({{"op", "create_user"}}), "ok") << "the next network";
}

/// Strangers behind the proxy connect again and again beyond their address's count, or in plain ws:// from the
/// network: each is refused, and the operator's log tells of each kind once, with how many came since at its next
/// line, rather than a line for every connection.
TEST_F(HostilePlayer, ACrowdOfRefusedConnectionsLeavesTheLogReadable) {
    std::vector<std::unique_ptr<Socket>> held;
    for (int connection = 0; connection < 6; ++connection)
        held.push_back(std::make_unique<Socket>(port, "203.0.113.80"));
    int beyond = 0, plain = 0;
    for (int connection = 0; connection < 150; ++connection) {
        beyond += Socket(port, "203.0.113.80").Outcome({{"op", "read"}, {"path", "maintenance_live"}}) == "closed";
        try {
            Socket(port, fmt::format("198.51.100.{}", connection), false);
        } catch (const boost::system::system_error&) {
            ++plain;
        }
    }
    EXPECT_EQ(beyond, 150);
    EXPECT_EQ(plain, 150);
    EXPECT_EQ(alice.socket.Outcome({{"op", "read"}, {"path", alice.Record()}}), "ok");
    const std::string log = server.Log();
    const auto lines = [&](const std::string& text) {
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    };
    EXPECT_EQ(lines("refused a connection from 203.0.113.80: too many from there"), 1) << log;
    EXPECT_EQ(lines("only TLS is taken from the network"), 1) << log;
}

/// Alice's game saves while another write holds the record back; the game gives up on the save, closes its
/// connection and connects again at once, more often than her device may connect at once, each time saving anew. Each
/// time it is let in: a connection gives its place back as soon as it is closed, not once its save is done. Once the
/// record is free the last save stands, and each place was given back once: her device connects no more often at once
/// than before, however many of its games connect together.
TEST_F(HostilePlayer, AGameThatGaveUpOnAHungSaveConnectsAgainAtOnce) {
    const json hello = {{"op", "hello"}, {"version", protocol::kVersion}, {"user", alice.id}, {"secret", alice.secret}};
    const std::string coins = "user_data_live/" + alice.id + "/coins";
    const auto save = [&](int value) {
        return json{{"op", "update"}, {"path", coins}, {"changes", json::array({json::array({"", value})})}};
    };
    platform::PgConnection writer(cluster.AdminAddress(database.name));
    writer.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {coins});
    // Of kSettings: two connections of a device at once, of which alice's own is the first, and of the test's server
    // three connections to the database, of which the saves that wait take two.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Socket game(port, "203.0.113.1");
        ASSERT_EQ(game.Outcome(hello), "ok") << "connecting again at once, attempt " << attempt;
        game.Post(save(attempt));
        for (int tries = 0; tries < 500 && LockWaits() <= attempt; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(LockWaits(), attempt + 1) << "the save waits for the record";
    }
    Socket later(port, "203.0.113.1");
    ASSERT_EQ(later.Outcome(hello), "ok");
    writer.Run("SELECT pg_advisory_unlock(hashtextextended($1, 1967))", {coins});
    EXPECT_EQ(later.Outcome(save(7)), "ok");
    for (int tries = 0; tries < 500 && LockWaits() > 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(later.Send({{"op", "read"}, {"path", coins}}).value("value", json()), 7);

    // Alice's two connections, both in use, hold both places: of the games that connect together, none is let in.
    ASSERT_EQ(alice.socket.Outcome({{"op", "read"}, {"path", coins}}), "ok");
    std::vector<std::unique_ptr<Socket>> games;
    for (int game = 0; game < 6; ++game)
        games.push_back(std::make_unique<Socket>(port, fmt::format("198.51.100.{}", 60 + game)));
    std::vector<std::string> outcomes(games.size());
    std::vector<std::thread> connecting;
    for (size_t game = 0; game < games.size(); ++game)
        connecting.emplace_back([&, game] { outcomes[game] = games[game]->Outcome(hello); });
    for (std::thread& thread : connecting) thread.join();
    EXPECT_EQ(outcomes, std::vector<std::string>(games.size(), "limit"));
}

/// Guessing a linked account's secret from many addresses is slowed per account: after a few wrong guesses, the
/// account's sign-in waits, wherever the guesses come from, while the owner's signed-in device plays on. The database
/// counts them, through whichever game server they come: here one that lets every sign-in through to it.
TEST_F(HostilePlayer, GuessesFromManyAddressesAreSlowedPerAccount) {
    test::TestGameServer lenient{database,
                                 R"({"trusted_proxies": ["127.0.0.1"], "limits": {"sign_ins_per_minute": 1000}})"};
    const int lenientPort = lenient.Port();
    ASSERT_EQ(alice.socket.Outcome(
                  {{"op", "link"}, {"provider", "google.com"}, {"account", "Alice Alder"}, {"secret", "oak-tree"}}),
              "ok");
    std::map<std::string, int> outcomes;
    for (int address = 0; address < 20; ++address) {
        Socket guesser(lenientPort, fmt::format("198.51.100.{}", 100 + address));
        for (int guess = 0; guess < 5; ++guess)
            ++outcomes[guesser
                           .Send({{"op", "sign_in_with"},
                                  {"provider", "google.com"},
                                  {"account", "Alice Alder"},
                                  {"secret", fmt::format("guess-{}-{}", address, guess)}})
                           .value("status", "?")];
    }
    EXPECT_LE(outcomes["wrong"], 10) << "five free guesses, then one after each wait";
    EXPECT_EQ(outcomes["wrong"] + outcomes["locked"], 100);
    EXPECT_EQ(alice.socket.Outcome({{"op", "read"}, {"path", "user_data_live/" + alice.id}}), "ok");
    Socket again(port, "203.0.113.1");
    EXPECT_EQ(
        again.Outcome({{"op", "hello"}, {"version", protocol::kVersion}, {"user", alice.id}, {"secret", alice.secret}}),
        "ok");
}

/// Secrets that guessing or a look at the database would give away: a new linked account's secret below the floor, a
/// device that stays signed in after its account moved, a device's secret kept in the clear, and plain ws:// from the
/// network, which carries the device's secret in the clear.
TEST_F(HostilePlayer, SecretsCannotBeGuessedOrKeptOrSeen) {
    const auto status = [](Socket& socket, const std::string& op, const std::string& account,
                           const std::string& secret) {
        return socket.Send({{"op", op}, {"provider", "google.com"}, {"account", account}, {"secret", secret}})
            .value("status", "?");
    };
    const std::pair<const char*, const char*> weak[] = {
        {"sign_in_with", "oak"}, {"sign_in_with", "abcdefgh"}, {"link", "12345678"}};
    for (const auto& [op, secret] : weak)
        EXPECT_EQ(status(mallory.socket, op, "Mallory Moss", secret), "short") << secret;

    ASSERT_EQ(status(alice.socket, "link", "Alice Alder", "oak-tree"), "ok");
    Socket phone(port, "198.51.100.30");
    const json moved = phone.Send(
        {{"op", "sign_in_with"}, {"provider", "google.com"}, {"account", "Alice Alder"}, {"secret", "oak-tree"}});
    ASSERT_EQ(moved.value("status", ""), "ok");
    // Refused, or closed once the game server has heard that the device's secret ended.
    EXPECT_THAT(alice.socket.Outcome({{"op", "read"}, {"path", "user_data_live/" + alice.id}}),
                testing::AnyOf("refused", "closed"))
        << "the device that the account left";
    EXPECT_EQ(
        Socket(port, "203.0.113.1")
            .Outcome({{"op", "hello"}, {"version", protocol::kVersion}, {"user", alice.id}, {"secret", alice.secret}}),
        "refused");

    const std::string stored = Admin(
        "SELECT concat((SELECT string_agg(d::text, ';') FROM accounts.devices d), (SELECT string_agg(l::text, ';') "
        "FROM accounts.links l), (SELECT string_agg(n::text, ';') FROM tree.nodes n))");
    for (const std::string& secret :
         {mallory.secret, moved.at("device_secret").get<std::string>(), std::string("oak-tree")})
        EXPECT_EQ(stored.find(secret), std::string::npos) << "a secret in the clear";

    EXPECT_THROW(Socket(port, "198.51.100.31", false), boost::system::system_error) << "plain ws:// from the network";
    EXPECT_EQ(Socket(port, "127.0.0.1", false).Outcome({{"op", "read"}, {"path", "maintenance_live"}}), "ok");
}

/// Nobody can hold the week's counts: joins take no turns, and the database chooses each one's channel as the counts
/// stand. A turn to change one's own record that is never used holds the others back for its second, then passes on.
TEST_F(HostilePlayer, NobodyHoldsTheOthersFromJoiningAWeek) {
    EXPECT_EQ(mallory.socket.Outcome({{"op", "begin_transact"}, {"path", week + "/channel_state"}}), "refused");
    const int alices = alice.Join(week), mallorys = mallory.Join(week);
    EXPECT_EQ(Counts(), platform::ChannelCounts({alices, mallorys}));

    Socket aliceElsewhere(port, "203.0.113.1");
    ASSERT_EQ(aliceElsewhere.Outcome(
                  {{"op", "hello"}, {"version", protocol::kVersion}, {"user", alice.id}, {"secret", alice.secret}}),
              "ok");
    const json beginOwn = {{"op", "begin_transact"}, {"path", "user_data_live/" + alice.id + "/claimed"}};
    // The turn's second runs from when the server gave it, after it was asked for; a game that waited beyond eight
    // seconds would be told that the node is busy.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(alice.socket.Outcome(beginOwn), "ok");
    EXPECT_EQ(aliceElsewhere.Outcome(beginOwn), "ok");
    EXPECT_GE(SecondsSince(asked), 1.0) << "the other game waited for the turn's second";
}

/// A week's number comes back a year later, at the same path. The first join of the new year's week clears the boards
/// and counts that last year left there: whoever reads the week's board, whatever their build, finds only this year's
/// entries, the channels count from nothing, and last year's players join again as anyone does.
TEST_F(HostilePlayer, TheSameWeekAYearLaterBeginsAfresh) {
    // Every join asks for the first channel, so that this year's board there is the one alice played on last year.
    ASSERT_EQ(alice.Join(week, 1), 1);
    ASSERT_EQ(alice.Write(week + "/c_1/" + alice.id, {{"nickname", "alice"}, {"score", 900}}), "ok");
    ASSERT_EQ(mallory.Join(week, 1), 1);
    ASSERT_EQ(Counts(), platform::ChannelCounts({1, 1}));
    Admin("UPDATE tree.channel_members SET joined_at = joined_at - interval '364 days'");
    Admin("UPDATE tree.weeks SET begun_at = begun_at - interval '364 days'");

    EXPECT_EQ(mallory.Write(week + "/c_1/" + mallory.id, {{"score", 5}}), "refused") << "last year's place";
    Player carol{port, "203.0.113.7"};
    EXPECT_EQ(carol.Join(week, 1), 1);
    EXPECT_EQ(Counts(), platform::ChannelCounts({1}));
    EXPECT_EQ(carol.Write(week + "/c_1/" + carol.id, {{"nickname", "carol"}, {"score", 40}}), "ok");
    const json board = {{carol.id, {{"nickname", "carol"}, {"score", 40}}}};
    EXPECT_EQ(carol.socket.Send({{"op", "read"}, {"path", week + "/c_1"}}).value("value", json()), board);
    EXPECT_EQ(alice.socket.Send({{"op", "read"}, {"path", week + "/c_1"}}).value("value", json()), board)
        << "an older build reads its channel of last year";

    EXPECT_EQ(alice.Join(week, 1), 1);
    const int mallorys = mallory.Join(week);
    EXPECT_EQ(Counts(), platform::ChannelCounts({1, 1, mallorys})) << "mallory is counted anew, where she is told";
    EXPECT_EQ(alice.Write(week + "/c_1/" + alice.id, {{"score", -1}}), "ok");
}

/// Last week's boards have paid their players by the final standing: alice, who kept her place there, can neither
/// move it with a better entry nor take hers away once the week, and the grace after it, are over. Nothing is
/// written, and the week that lasts takes her entry as before.
TEST_F(HostilePlayer, AWeekThatIsOverTakesNoEntryNorGivesOneUp) {
    const DateTime lastWeek = DateTime::FromUnixSeconds(static_cast<double>(std::time(nullptr)) - 8 * 24 * 3600);
    const std::string over = fmt::format("ranking/ranking_live/w_{}", calendar::WeekOfYear(lastWeek));
    const json kept = {{"nickname", "alice"}, {"score", 900}};
    const int channel = alice.Join(over);
    ASSERT_NE(channel, 0);
    const std::string entry = fmt::format("{}/c_{}/{}", over, channel, alice.id);
    ASSERT_EQ(alice.Write(entry, kept), "ok");
    Admin(fmt::format("UPDATE tree.weeks SET begun_at = now() - interval '8 days' WHERE week_path = '{}'", over));

    for (const json& change : {json{{"nickname", "alice"}, {"score", 9'259'200}}, json()}) {
        const json answer = alice.socket.Send(
            {{"op", "update"}, {"path", entry}, {"changes", json::array({json::array({"", change})})}});
        EXPECT_EQ(answer.value("kind", ""), "refused") << change;
        EXPECT_NE(answer.value("error", "").find("is over"), std::string::npos) << answer;
    }
    EXPECT_EQ(alice.socket.Send({{"op", "read"}, {"path", entry}}).value("value", json()), kept);
    const int lasting = alice.Join(week);
    ASSERT_NE(lasting, 0);
    EXPECT_EQ(alice.Write(Entry(lasting, alice), kept), "ok");
}

/// A join asked again, as a game asks when its answer was lost, is answered from the player's place in the week without
/// taking the week's counts: while another player's join holds them, alice's is answered at once.
TEST_F(HostilePlayer, AJoinAskedAgainWaitsForNoOtherJoin) {
    const int alices = alice.Join(week);
    ASSERT_NE(alices, 0);
    platform::PgConnection otherJoin(cluster.AdminAddress(database.name));
    otherJoin.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {week + "/channel_state"});
    mallory.socket.Post({{"op", "join"}, {"path", week + "/channel_state"}});
    ASSERT_EQ(AwaitLockWaits(1), 1) << "a first join waits for the counts";

    EXPECT_EQ(alice.Join(week), alices);
    EXPECT_FALSE(mallory.socket.HasArrived()) << "the counts were free";
    otherJoin.Run("SELECT pg_advisory_unlock(hashtextextended($1, 1967))", {week + "/channel_state"});
    const int mallorys = mallory.socket.Receive().value("channel", 0);
    EXPECT_NE(mallorys, 0);
    EXPECT_EQ(Counts(), platform::ChannelCounts({alices, mallorys}));
}

/// However fast another player writes the board a game watches, the game reads it again at most a few times a second.
TEST_F(HostilePlayer, AFloodOfChangesMakesAWatchingGameReadOnlyNowAndThen) {
    ASSERT_EQ(alice.Join(week, 1), 1);
    ASSERT_EQ(mallory.Join(week, 1), 1);
    platform::ServerDatabase game(server.Url(), platform::MakeWebSocketTransport(""), [&] {
        return platform::ServerCaller{alice.id, alice.secret};
    });
    test::Answers<platform::DatabaseResult> heard;
    game.Subscribe(week + "/c_1", heard.Callback());
    heard.Next();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kWrites = 80;
    for (int write = 1; write <= kWrites; ++write) {
        while (mallory.Write(week + "/c_1/" + mallory.id, {{"score", write}}) == "slow_down")
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Each read is of the board as it stands; the last change is heard once a read finds it.
    int reads = 0;
    for (json board; board[mallory.id]["score"] != kWrites; ++reads) board = json::parse(heard.Next().json);
    const double seconds = SecondsSince(start);
    EXPECT_LE(reads, seconds / 0.25 + 3) << "in " << seconds << " s";
}

/// Connections of one address that watch as many paths of their own record as they may while others of it change as
/// many at once as a save may name, each within every limit, hold back nobody's notices: each change of a record that
/// another game watches is heard there while they go on. How soon is measured in the benchmark
/// (`NoticesBesideManyWatchedPaths`).
TEST_F(HostilePlayer, WatchingManyPathsHoldsBackNobodysNotices) {
    // The default limits, with subscriptions taken at once.
    test::TestGameServer roomy{database, R"({"trusted_proxies": ["127.0.0.1"], "limits": {"request_burst": 200}})"};
    const int roomyPort = std::stoi(roomy.Url().substr(roomy.Url().rfind(':') + 1));
    Player watching{roomyPort, "198.51.100.60"};
    Socket saving(roomyPort, "198.51.100.61");
    ASSERT_EQ(
        saving.Outcome(
            {{"op", "hello"}, {"version", protocol::kVersion}, {"user", watching.id}, {"secret", watching.secret}}),
        "ok");
    ASSERT_EQ(watching.socket.Outcome({{"op", "subscribe"}, {"path", "user_data_live/" + watching.id + "/gold"}}),
              "ok");

    // Thirty connections of one address, three to each of its players: four save, the others watch 64 paths each.
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::unique_ptr<Socket>> others;
    std::vector<Socket*> connections;
    std::vector<std::string> owners;
    for (int player = 0; player < 10; ++player) {
        const Player& owner = *players.emplace_back(std::make_unique<Player>(roomyPort, "203.0.113.80"));
        connections.push_back(&players.back()->socket);
        for (int more = 0; more < 2; ++more) {
            connections.push_back(others.emplace_back(std::make_unique<Socket>(roomyPort, "203.0.113.80")).get());
            ASSERT_EQ(
                connections.back()->Outcome(
                    {{"op", "hello"}, {"version", protocol::kVersion}, {"user", owner.id}, {"secret", owner.secret}}),
                "ok");
        }
        owners.insert(owners.end(), 3, "user_data_live/" + owner.id);
    }
    constexpr int kSaving = 4;
    for (size_t connection = kSaving; connection < connections.size(); ++connection)
        for (int path = 0; path < 64; ++path)
            ASSERT_EQ(connections[connection]->Outcome(
                          {{"op", "subscribe"}, {"path", fmt::format("{}/watched{}", owners[connection], path)}}),
                      "ok");
    std::atomic<bool> flooding = true;
    std::vector<std::thread> savers;
    for (int connection = 0; connection < kSaving; ++connection)
        savers.emplace_back([&, connection] {
            json changes = json::array();
            for (int path = 0; path < 190; ++path) changes.push_back({fmt::format("p{}", path), 0});
            for (int save = 1; flooding; ++save) {
                changes[0][1] = save;
                if (connections[connection]->Outcome(
                        {{"op", "update"}, {"path", owners[connection]}, {"changes", changes}}) == "slow_down")
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(4));
    for (int save = 1; save <= 5; ++save) {
        ASSERT_EQ(saving.Outcome({{"op", "update"},
                                  {"path", "user_data_live/" + watching.id},
                                  {"changes", json::array({json::array({"gold", save})})}}),
                  "ok");
        EXPECT_TRUE(watching.socket.AwaitChange()) << "save " << save;
    }
    flooding = false;
    for (std::thread& saver : savers) saver.join();
}

/// A TCP connection from a loopback address of its own that says nothing: the start of a half-open flood.
int SilentConnection(int port, const char* from) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{}, server{};
    local.sin_family = server.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    server.sin_port = htons(static_cast<uint16_t>(port));
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
    return fd;
}

/// Whether the server has ended the connection.
bool Ended(int fd) {
    pollfd look = {fd, POLLIN, 0};
    return poll(&look, 1, 0) > 0;
}

/// What the server sent on the connection before it ended it. Throws if it leaves the connection open for a minute.
std::string UntilEnded(int fd) {
    std::string sent;
    std::array<char, 512> part;
    for (pollfd wait = {fd, POLLIN, 0};;) {
        if (poll(&wait, 1, 60'000) <= 0) throw std::runtime_error("the server left a connection open");
        const ssize_t taken = recv(fd, part.data(), part.size(), 0);
        if (taken <= 0) return sent;
        sent.append(part.data(), static_cast<size_t>(taken));
    }
}

/// No message of any shape ends the server or the connection that sent it, before or after sign-in: each is answered
/// as invalid and the connection goes on. Only a large frame before sign-in ends its connection, unread.
TEST_F(HostilePlayer, NoMessageEndsTheServerOrItsConnection) {
    const std::string deep = std::string(400'000, '[') + std::string(400'000, ']');
    const std::string longPath = std::string(5'000, 'p');
    const struct {
        const char* attack;
        std::string text;
        std::string beforeSignIn;
    } messages[] = {
        {"an operation that is a number", R"({"id": 5, "op": 7})", "invalid"},
        {"... that is null", R"({"id": 5, "op": null})", "invalid"},
        {"... that is a list", R"({"id": 5, "op": ["read"]})", "invalid"},
        {"a version that is a text", R"({"id": 5, "op": "hello", "version": "1"})", "invalid"},
        {"a version beyond any integer", R"({"id": 5, "op": "hello", "version": 1e10})", "invalid"},
        {"a path that is a map", R"({"id": 5, "op": "read", "path": {"a": 1}})", "invalid"},
        {"a frame beyond the first ones' size", R"({"id": 5, "op": "read", "path": ")" + longPath + R"("})", "closed"},
        {"a list 400,000 deep", R"({"id": 5, "op": "read", "path": "maintenance_live", "deep": )" + deep + "}",
         "closed"},
    };
    for (const auto& [attack, text, beforeSignIn] : messages) {
        Socket stranger(port, "198.51.100.30");
        EXPECT_EQ(stranger.SendText(text).value("kind", "?"), beforeSignIn) << attack << ", before sign-in";
        if (beforeSignIn != "closed") {
            EXPECT_EQ(stranger.Outcome({{"op", "read"}, {"path", "maintenance_live"}}), "ok") << attack;
        }
        EXPECT_EQ(mallory.socket.SendText(text).value("kind", "?"), "invalid") << attack << ", signed in";
        EXPECT_EQ(mallory.socket.Outcome({{"op", "read"}, {"path", "user_data_live/" + mallory.id}}), "ok") << attack;
    }
    EXPECT_EQ(alice.socket.Outcome({{"op", "read"}, {"path", "user_data_live/" + alice.id}}), "ok");
}

/// A game of an earlier or a later version of the protocol is refused its hello with the version that the server
/// speaks, so that a game older than its server can tell its player to update it; the connection stays as it was.
TEST_F(HostilePlayer, AHelloOfAnotherVersionIsToldTheServersVersion) {
    for (const json& version : {json(protocol::kVersion - 1), json(protocol::kVersion + 1), json("2"), json()}) {
        json hello = {{"op", "hello"}, {"user", alice.id}, {"secret", alice.secret}};
        if (!version.is_null()) hello["version"] = version;
        const json answer = alice.socket.Send(std::move(hello));
        EXPECT_EQ(answer.value("kind", "?"), "invalid") << version;
        EXPECT_EQ(answer.value("version", json()), protocol::kVersion) << version;
        EXPECT_EQ(alice.socket.Outcome({{"op", "read"}, {"path", alice.Record()}}), "ok") << version;
    }
}

/// A compressed message counts as it inflates: a few kilobytes on the wire that inflate past a message's limit end the
/// connection unread, before sign-in and after, one that inflates past 1 MiB and is no update is refused, and what a
/// game sends compressed within the limits is answered.
TEST_F(HostilePlayer, ACompressedMessageIsMeasuredAsItInflates) {
    const auto padded = [](size_t bytes) {
        return json{{"id", 5}, {"op", "read"}, {"path", "maintenance_live"}, {"pad", std::string(bytes, ' ')}}.dump();
    };
    Socket stranger(port, "198.51.100.40", true, 0, true);
    ASSERT_NE(stranger.extensions.find("permessage-deflate"), std::string::npos) << stranger.extensions;
    EXPECT_EQ(stranger.SendText(padded(1'000)).value("ok", false), true) << "within the limit before sign-in";
    EXPECT_EQ(stranger.SendText(padded(1 << 20)).value("kind", "?"), "closed") << "1 MiB before sign-in";

    Socket signedIn(port, "198.51.100.41", true, 0, true);
    const json made = signedIn.Send({{"op", "create_user"}});
    ASSERT_EQ(signedIn.Outcome({{"op", "hello"},
                                {"version", protocol::kVersion},
                                {"user", made.at("user")},
                                {"secret", made.at("secret")}}),
              "ok");
    EXPECT_EQ(signedIn.SendText(padded(200'000)).value("ok", false), true) << "a record's size, signed in";
    // Only an update may be as large as a whole record.
    EXPECT_EQ(signedIn.SendText(padded(1'500'000)).value("kind", "?"), "invalid") << "1.5 MiB of no update";
    EXPECT_EQ(signedIn.SendText(padded(1'000)).value("ok", false), true) << "the connection goes on";
    EXPECT_EQ(signedIn.SendText(padded(8 << 20)).value("kind", "?"), "closed") << "8 MiB, signed in";
    EXPECT_EQ(alice.socket.Outcome({{"op", "read"}, {"path", "user_data_live/" + alice.id}}), "ok");
}

/// Deep texts as fast as the server takes them, from several addresses, leave a game elsewhere saving as usual.
TEST_F(HostilePlayer, AFloodOfDeepTextsLeavesAnotherGameSavingAsUsual) {
    // Two connections of each address's player, as many as one player may hold.
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::unique_ptr<Socket>> flooders;
    for (const char* address : {"203.0.113.70", "203.0.113.71", "203.0.113.72", "203.0.113.73", "203.0.113.74"}) {
        players.push_back(std::make_unique<Player>(port, address));
        flooders.push_back(std::make_unique<Socket>(port, address));
        EXPECT_EQ(flooders.back()->Outcome({{"op", "hello"},
                                            {"version", protocol::kVersion},
                                            {"user", players.back()->id},
                                            {"secret", players.back()->secret}}),
                  "ok");
    }
    const std::string flood = std::string(platform::server_protocol::kMaxRequestBytes - 16, '[');
    std::atomic<bool> flooding = true;
    std::atomic<int> sent = 0, refused = 0;
    std::vector<std::thread> threads;
    const auto floodFrom = [&](Socket* socket) {
        threads.emplace_back([&, socket] {
            for (std::string kind; flooding && (kind = socket->SendText(flood).value("kind", "")) != "closed";) {
                ++sent;
                if (kind == protocol::kInvalid) ++refused;
            }
        });
    };
    for (auto& player : players) floodFrom(&player->socket);
    for (auto& flooder : flooders) floodFrom(flooder.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // How long the saves take beside the flood is measured in the benchmark (`SavesBesideAFloodOfDeepTexts`).
    for (int save = 0; save < 10; ++save) {
        EXPECT_EQ(alice.Write("user_data_live/" + alice.id + "/gold", save), "ok");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    flooding = false;
    for (std::thread& thread : threads) thread.join();
    EXPECT_GT(sent, 0);
    EXPECT_EQ(refused, sent) << "each deep text is refused for its depth";
}

/// A game that asks for a large record again and again and reads none of the answers is cut off, not kept in memory.
TEST_F(HostilePlayer, AGameThatReadsNoAnswersIsCutOff) {
    for (const char* part : {"a", "b", "c"})
        ASSERT_EQ(mallory.Write("user_data_live/" + mallory.id + "/" + part, std::string(400'000, 'x')), "ok");
    Socket deaf(port, "203.0.113.66", true, 4096);
    ASSERT_EQ(deaf.Outcome(
                  {{"op", "hello"}, {"version", protocol::kVersion}, {"user", mallory.id}, {"secret", mallory.secret}}),
              "ok");
    constexpr int kReads = 30;
    for (int read = 0; read < kReads; ++read) deaf.Post({{"op", "read"}, {"path", "user_data_live/" + mallory.id}});
    // Cut off, the connection gives its place among mallory's two back: a game of hers may sign in again.
    Socket again(port, "203.0.113.66");
    const json hello = {
        {"op", "hello"}, {"version", protocol::kVersion}, {"user", mallory.id}, {"secret", mallory.secret}};
    std::string signedIn = again.Outcome(hello);
    for (int tries = 0; signedIn == protocol::kLimit && tries < 600; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        signedIn = again.Outcome(hello);
    }
    ASSERT_EQ(signedIn, "ok") << "the deaf connection was never cut off";
    int answers = 0;
    while (answers < kReads && deaf.Receive().value("ok", false)) ++answers;
    EXPECT_LT(answers, kReads / 2);
    EXPECT_EQ(mallory.socket.Outcome({{"op", "read"}, {"path", "maintenance_live"}}), "ok");
}

/// TCP connections that never speak count toward their address from the start, the one beyond its count is turned
/// away at once, and the others end when the handshake's time is up; a game from elsewhere connects meanwhile.
TEST_F(HostilePlayer, SilentConnectionsAreCountedAndEndSoon) {
    // Of kSettings.
    constexpr double kHandshakeSeconds = 2;
    const auto connected = std::chrono::steady_clock::now();
    std::vector<int> silent;
    for (int connection = 0; connection < 6; ++connection) silent.push_back(SilentConnection(port, "127.0.0.2"));
    const int beyond = SilentConnection(port, "127.0.0.2");
    EXPECT_TRUE(UntilEnded(beyond).starts_with("HTTP/1.1 503")) << "the connection beyond the count";
    EXPECT_EQ(Socket(port, "198.51.100.40").Outcome({{"op", "read"}, {"path", "maintenance_live"}}), "ok");
    for (const int fd : silent) {
        const bool ended = Ended(fd);
        if (SecondsSince(connected) < kHandshakeSeconds) {
            EXPECT_FALSE(ended) << "a silent one, in its handshake's time";
        }
    }
    for (const int fd : silent) EXPECT_EQ(UntilEnded(fd), "") << "a silent one, once its handshake's time is up";
    for (const int fd : silent) close(fd);
    close(beyond);
}

/// A masked text frame of a client, as a game sends it, in its bytes on the wire.
std::string ClientFrame(const std::string& text) {
    std::string frame = "\x81";
    if (text.size() < 126) {
        frame += static_cast<char>(0x80 | text.size());
    } else {
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>(text.size() >> 8);
        frame += static_cast<char>(text.size() & 0xff);
    }
    const std::string mask = "\x12\x34\x56\x78";
    frame += mask;
    for (size_t at = 0; at < text.size(); ++at) frame += static_cast<char>(text[at] ^ mask[at % 4]);
    return frame;
}

/// Sends the bytes in parts of `part` bytes, one each `every`, while the connection lasts; answers whether it lasted.
bool SendSlowly(int fd, const std::string& bytes, size_t part, std::chrono::milliseconds every) {
    for (size_t at = 0; at < bytes.size(); at += part) {
        if (Ended(fd) || send(fd, bytes.data() + at, std::min(part, bytes.size() - at), MSG_NOSIGNAL) <= 0)
            return false;
        std::this_thread::sleep_for(every);
    }
    return true;
}

/// A stranger who trickles a handshake or a message a byte at a time, or says nothing once connected, holds the
/// connection and its place among the address's no longer than the handshake's time, or the idle time since it last
/// said something whole; a phone on a slow line that sends each of its messages whole at a modest rate, for longer in
/// all than that idle time, is answered each.
TEST_F(HostilePlayer, ATricklingConnectionEndsInTimeAndASlowPhoneDoesNot) {
    constexpr int kHandshakeSeconds = 2, kIdleSeconds = 3;
    test::TestGameServer slow{database, fmt::format(R"({{"trusted_proxies": ["127.0.0.1"], "limits":
        {{"handshake_seconds": {}, "idle_seconds": {}}}}})",
                                                    kHandshakeSeconds, kIdleSeconds)};
    const std::string upgrade =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nX-Forwarded-For: 203.0.113.96"
        "\r\nX-Forwarded-Proto: https\r\n\r\n";
    // At a byte each tenth of a second it would come whole only after 20 s.
    const std::string read =
        json{{"id", 1}, {"op", "read"}, {"path", "maintenance_live"}, {"pad", std::string(150, ' ')}}.dump();
    std::vector<std::unique_ptr<Socket>> upgraded;
    const auto upgradedFrom = [&](const char* address) {
        upgraded.push_back(std::make_unique<Socket>(slow.Port(), address));
        return upgraded.back()->Descriptor();
    };
    const struct {
        const char* how;
        std::function<int()> connect;
        std::string trickled;
        int seconds;
    } trickles[] = {
        {"the upgrade a byte at a time", [&] { return SilentConnection(slow.Port(), "127.0.0.3"); }, upgrade,
         kHandshakeSeconds},
        {"a message a byte at a time", [&] { return upgradedFrom("203.0.113.97"); }, ClientFrame(read), kIdleSeconds},
        {"nothing, nor an answer to the server's ping", [&] { return upgradedFrom("203.0.113.98"); }, "", kIdleSeconds},
    };
    for (const auto& [how, connect, trickled, seconds] : trickles) {
        const auto connected = std::chrono::steady_clock::now();
        const int fd = connect();
        std::thread trickling([&, fd] { SendSlowly(fd, trickled, 1, std::chrono::milliseconds(100)); });
        pollfd wait = {fd, POLLIN | POLLRDHUP, 0};
        std::array<char, 4096> part;
        bool ended = false;
        while (!ended && SecondsSince(connected) < 3 * seconds + 2 && poll(&wait, 1, 100) >= 0)
            if (wait.revents)
                ended = recv(fd, part.data(), part.size(), MSG_DONTWAIT) == 0 ||
                        (wait.revents & (POLLRDHUP | POLLHUP | POLLERR));
        EXPECT_TRUE(ended) << how << ": open after " << SecondsSince(connected) << " s";
        EXPECT_GE(SecondsSince(connected), seconds - 0.2) << how;
        EXPECT_LT(SecondsSince(connected), seconds + 2) << how;
        trickling.join();
        if (upgraded.empty() || fd != upgraded.back()->Descriptor()) close(fd);
    }

    Player phone(slow.Port(), "203.0.113.99");
    const std::string padded =
        json{{"id", 7}, {"op", "read"}, {"path", "maintenance_live"}, {"pad", std::string(30'000, ' ')}}.dump();
    const auto started = std::chrono::steady_clock::now();
    for (int message = 0; message < 3; ++message) {
        // 30 kB in two seconds: 15 kB a second.
        ASSERT_TRUE(SendSlowly(phone.socket.Descriptor(), ClientFrame(padded), 1'500, std::chrono::milliseconds(100)))
            << "message " << message;
        EXPECT_EQ(phone.socket.Receive().value("ok", false), true) << "message " << message;
    }
    EXPECT_GT(SecondsSince(started), 2 * kIdleSeconds);
}

/// A connection that holds the turn to change a node and fails a transaction on purpose loses the turn at once: the
/// game that waited for it goes ahead, and the address, which may hold or wait for two turns of the node, holds one,
/// so that a third game of it waits in line rather than being turned away.
TEST_F(HostilePlayer, AFailedTransactionEndsTheTurn) {
    test::TestGameServer queueing{database, R"({"trusted_proxies": ["127.0.0.1"],
        "limits": {"turns_per_address": 2, "connections_per_device": 3}})"};
    const std::string claimed = "user_data_live/" + alice.id + "/claimed";
    const json begin = {{"op", "begin_transact"}, {"path", claimed}};
    const auto game = [&] {
        auto socket = std::make_unique<Socket>(queueing.Port(), "203.0.113.1");
        EXPECT_EQ(socket->Outcome(
                      {{"op", "hello"}, {"version", protocol::kVersion}, {"user", alice.id}, {"secret", alice.secret}}),
                  "ok");
        return socket;
    };
    const auto holding = game(), waiting = game(), later = game();
    ASSERT_EQ(holding->Outcome(begin), "ok");
    waiting->Post(begin);
    EXPECT_EQ(
        holding->Send({{"op", "transact"}, {"path", claimed}, {"expected", 7}, {"value", 8}}).value("written", true),
        false);
    later->Post(begin);
    EXPECT_EQ(waiting->Receive().value("ok", false), true);
    EXPECT_EQ(waiting->Send({{"op", "transact"}, {"path", claimed}, {"expected", nullptr}, {"value", {1}}})
                  .value("written", false),
              true);
    const json answer = later->Receive();
    EXPECT_EQ(answer.value("ok", false) ? "ok" : answer.value("kind", "?"), "ok") << "the third game's turn";
}

/// A stranger who reads a full week's board again and again, from every connection an address may hold, each reading
/// within its share of requests, has no more of it answered than the address's share of answers' bytes: what the
/// server pays for a read grows with the board. A game elsewhere reads as usual meanwhile.
TEST_F(HostilePlayer, ReadingALargeBoardAgainAndAgainIsLimitedByItsBytes) {
    // Of kSettings, six connections of an address; of these, 128 KiB of answers an address a second.
    constexpr double kAddressBytes = 128 * 1024;
    test::TestGameServer narrow{database, R"({"trusted_proxies": ["127.0.0.1"], "limits": {
        "connections_per_address": 6, "answer_bytes_per_second": 65536, "address_answer_bytes_per_second": 131072}})"};
    Admin("INSERT INTO tree.nodes (path, value) SELECT '/" + week +
          "/c_1/u' || lpad(i::text, 19, '0'), jsonb_build_object('nickname', 'player ' || i, 'score', i, 'units', "
          "repeat('x', 2000)) FROM generate_series(1, 50) AS i");
    Socket watching(narrow.Port(), "203.0.113.1");
    const json read = {{"op", "read"}, {"path", week + "/c_1"}};
    const size_t boardBytes = watching.Send(read).dump().size();
    ASSERT_GT(boardBytes, 100'000u);

    // A stranger's connections each read it again and again, or each connects again before every read, which finds
    // a fresh connection's share of answers but not a fresh address's.
    const struct {
        const char* reading;
        const char* from;
        bool connectingAgain;
    } strangers[] = {{"on its connections", "198.51.100.80", false},
                     {"connecting again for each read", "198.51.100.81", true}};
    for (const auto& [reading, from, connectingAgain] : strangers) {
        std::atomic<bool> going = true;
        std::atomic<size_t> answered = 0;
        std::vector<std::thread> connections;
        const auto start = std::chrono::steady_clock::now();
        for (int connection = 0; connection < 6; ++connection)
            connections.emplace_back([&] {
                std::optional<Socket> stranger;
                while (going) {
                    if (!stranger || connectingAgain) stranger.emplace(narrow.Port(), from);
                    const json answer = stranger->Send(read);
                    if (answer.value("ok", false)) answered += answer.dump().size();
                }
            });
        std::this_thread::sleep_for(std::chrono::seconds(3));
        EXPECT_EQ(watching.Outcome({{"op", "read"}, {"path", "maintenance_live"}}), "ok");
        going = false;
        for (std::thread& connection : connections) connection.join();
        const double seconds = SecondsSince(start);
        // Each connection's last answer may go beyond the share, which its next message then waits for.
        EXPECT_LE(answered, kAddressBytes * (2 + seconds) + 6 * boardBytes) << reading << " in " << seconds << " s";
    }
}

/// The most that the system lets a socket keep unread, as net.ipv4.tcp_rmem's last number says.
size_t ReceiveBufferMost() {
    std::ifstream settings("/proc/sys/net/ipv4/tcp_rmem");
    size_t least = 0, usual = 0, most = 0;
    settings >> least >> usual >> most;
    return most;
}

/// A stranger who sends a message as empty frames without end, as fast as the connection takes them, has them read no
/// faster than the connection's share of bytes: each frame costs the server however little it carries, and the
/// message, never whole, is never paced as one. A game elsewhere reads meanwhile.
TEST_F(HostilePlayer, AMessageOfEndlessEmptyFramesIsReadAtTheConnectionsShare) {
    // Of these, 64 KiB of messages a connection a second: its socket reads twice that a second.
    constexpr double kReadPerSecond = 2 * 64 * 1024;
    test::TestGameServer narrow{database,
                                R"({"trusted_proxies": ["127.0.0.1"], "limits": {"bytes_per_second": 65536}})"};
    Socket stranger(narrow.Port(), "198.51.100.90");
    const int fd = stranger.Descriptor();
    const int sendBuffer = 16 * 1024;
    ASSERT_EQ(setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer), 0);
    // The message's first frame, not its last, then empty ones that go on: each masked with a key of zeros.
    const std::string first = std::string("\x01\x89\0\0\0\0", 6) + R"({"id": 1,)";
    ASSERT_EQ(send(fd, first.data(), first.size(), 0), static_cast<ssize_t>(first.size()));
    std::string empty;
    for (int frame = 0; frame < 10'000; ++frame) empty += std::string("\x00\x80\0\0\0\0", 6);
    size_t taken = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        // Where the system took part of the frames, the next go begins with the rest.
        const size_t at = taken % empty.size();
        const ssize_t sent = send(fd, empty.data() + at, empty.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            taken += static_cast<size_t>(sent);
            continue;
        }
        ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << strerror(errno);
        pollfd writable = {fd, POLLOUT, 0};
        poll(&writable, 1, 50);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(Socket(narrow.Port(), "198.51.100.91").Outcome({{"op", "read"}, {"path", "maintenance_live"}}), "ok");
    // Besides what the server reads, the system keeps some unread on either side.
    EXPECT_LE(taken, kReadPerSecond * (1 + seconds) + ReceiveBufferMost() + 2 * sendBuffer) << "in " << seconds << " s";
}

/// A player who holds the turn to change a node of their record and saves meanwhile takes no place ahead of the others:
/// the save waits among theirs, and the database's connection kept for turns and joins stays free for other games.
TEST_F(HostilePlayer, ASaveInATurnWaitsAmongTheOthers) {
    // One connection of the pool for the saves, besides the one kept for turns and joins.
    test::TestGameServer narrow{database, R"({"trusted_proxies": ["127.0.0.1"], "database_connections": 1})"};
    Player hoarder{narrow.Port(), "203.0.113.66"};
    Player carol{narrow.Port(), "203.0.113.7"};
    Socket inTurn(narrow.Port(), "203.0.113.66");
    ASSERT_EQ(inTurn.Outcome(
                  {{"op", "hello"}, {"version", protocol::kVersion}, {"user", hoarder.id}, {"secret", hoarder.secret}}),
              "ok");
    const std::string coins = "user_data_live/" + hoarder.id + "/coins";
    const auto save = [&](int value) {
        return json{{"op", "update"}, {"path", coins}, {"changes", json::array({json::array({"", value})})}};
    };
    // Another write holds the record, so that the hoarder's first save holds the pool's connection for the saves.
    platform::PgConnection writer(cluster.AdminAddress(database.name));
    writer.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {coins});
    hoarder.socket.Post(save(1));
    for (int tries = 0; tries < 500 && LockWaits() == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(LockWaits(), 1) << "the first save waits for the record";

    ASSERT_EQ(inTurn.Outcome({{"op", "begin_transact"}, {"path", "user_data_live/" + hoarder.id + "/claimed"}}), "ok");
    inTurn.Post(save(2));
    // A save that took the connection kept for turns would wait for the record there at once.
    for (int tries = 0; tries < 100 && LockWaits() == 1; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(carol.socket.Outcome({{"op", "begin_transact"}, {"path", "user_data_live/" + carol.id + "/claimed"}}),
              "ok");
    // Her turn came while both saves still wait: the one in the turn in the game server's queue, not in the database.
    EXPECT_FALSE(hoarder.socket.HasArrived() || inTurn.HasArrived()) << "her turn waited for a save";
    EXPECT_EQ(LockWaits(), 1) << "the save in the turn took the connection kept for turns and joins";

    writer.Run("SELECT pg_advisory_unlock(hashtextextended($1, 1967))", {coins});
    EXPECT_TRUE(hoarder.socket.Receive().value("ok", false));
    EXPECT_TRUE(inTurn.Receive().value("ok", false));
    EXPECT_EQ(inTurn.Send({{"op", "read"}, {"path", coins}}).value("value", json()), 2);
}

/// A device names its sign-up by a key of its own and sends it again when the answer was lost. Asked again, the sign-up
/// is answered the player that it made, with a new secret in place of the lost one, and counts as no new player of the
/// address; once the device has said hello with its secret, the key signs nobody up. A sign-up without a key makes a
/// player each time, as it always did.
TEST_F(HostilePlayer, ASignUpAskedAgainIsAnsweredThePlayerItMade) {
    const auto users = [&] { return std::stoi(Admin("SELECT count(*) FROM accounts.users")); };
    const auto hello = [](const json& made) {
        return json{
            {"op", "hello"}, {"version", protocol::kVersion}, {"user", made.at("user")}, {"secret", made.at("secret")}};
    };
    const int before = users();
    const std::string key(64, 'a');
    Socket lost(port, "203.0.113.40");
    const json first = lost.Send({{"op", "create_user"}, {"key", key}});
    Socket again(port, "203.0.113.40");
    const json second = again.Send({{"op", "create_user"}, {"key", key}});
    ASSERT_TRUE(second.value("ok", false)) << second;
    EXPECT_EQ(second.at("user"), first.at("user"));
    EXPECT_NE(second.at("secret"), first.at("secret"));
    EXPECT_EQ(users(), before + 1);
    EXPECT_EQ(again.Outcome(hello(first)), "refused") << "the lost answer's secret";
    EXPECT_EQ(again.Outcome(hello(second)), "ok");
    EXPECT_EQ(Socket(port, "203.0.113.40").Outcome({{"op", "create_user"}, {"key", key}}), "refused")
        << "a sign-up whose player has played";

    // Of kSettings: four players an hour from one address, of which the one above is the first. Beyond them, a sign-up
    // asked again is still answered, and a new one is refused, with a key or without.
    const std::string waitingKey(64, 'c');
    const json waiting = Socket(port, "203.0.113.40").Send({{"op", "create_user"}, {"key", waitingKey}});
    for (int made = 2; made < 4; ++made) EXPECT_EQ(Socket(port, "203.0.113.40").Outcome({{"op", "create_user"}}), "ok");
    EXPECT_EQ(Socket(port, "203.0.113.40").Outcome({{"op", "create_user"}}), "limit");
    EXPECT_EQ(Socket(port, "203.0.113.40").Outcome({{"op", "create_user"}, {"key", std::string(64, 'd')}}), "limit");
    EXPECT_EQ(Socket(port, "203.0.113.40").Send({{"op", "create_user"}, {"key", waitingKey}}).value("user", ""),
              waiting.at("user"));
    EXPECT_EQ(users(), before + 4);

    const std::string otherKey(64, 'e');
    EXPECT_EQ(Socket(port, "203.0.113.41").Outcome({{"op", "create_user"}, {"key", otherKey}}), "ok");
    for (int tries = 0; tries < 2; ++tries)
        EXPECT_EQ(Socket(port, "203.0.113.41").Outcome({{"op", "create_user"}, {"key", otherKey}}), "ok")
            << "asked again, as many times as it takes";
    EXPECT_EQ(users(), before + 5);

    for (const json& badKey : {json(std::string(31, 'a')), json(std::string(129, 'a')), json(std::string(64, 'A')),
                               json(std::string(64, 'g')), json(64)})
        EXPECT_EQ(Socket(port, "203.0.113.42").Outcome({{"op", "create_user"}, {"key", badKey}}), "invalid") << badKey;
    EXPECT_EQ(users(), before + 5);
}

/// One address's players, or one player's games from many addresses, send requests that the database holds up (first
/// joins of a week whose counts another join holds), as many as the pool has connections. They take only their share
/// of the pool: the rest wait in the game server's queue, and carol, elsewhere, has her save and read answered
/// meanwhile, before any of theirs.
TEST_F(HostilePlayer, OneAddressOrPlayerHoldsOnlyItsShareOfTheDatabase) {
    // Four connections of the pool, besides the one kept for turns and joins; a client holds two at most.
    test::TestGameServer narrow{database, R"({"trusted_proxies": ["127.0.0.1"], "database_connections": 4,
        "limits": {"database_connections_per_client": 2, "connections_per_device": 8,
                   "accounts_per_address_per_hour": 20}})"};
    const auto signedIn = [&](const Player& player, const std::string& from) {
        auto socket = std::make_unique<Socket>(narrow.Port(), from);
        EXPECT_EQ(
            socket->Outcome(
                {{"op", "hello"}, {"version", protocol::kVersion}, {"user", player.id}, {"secret", player.secret}}),
            "ok");
        return socket;
    };
    Player carol{narrow.Port(), "203.0.113.7"};
    std::vector<std::unique_ptr<Player>> players;
    for (int made = 0; made < 6; ++made) players.push_back(std::make_unique<Player>(narrow.Port(), "198.51.100.200"));
    const struct {
        const char* flood;
        std::function<std::unique_ptr<Socket>(int)> connect;
    } floods[] = {
        {"six players of one address", [&](int game) { return signedIn(*players[game], "203.0.113.90"); }},
        {"one player's six games from as many addresses",
         [&](int game) { return signedIn(*players[0], fmt::format("198.51.100.{}", 10 + game)); }},
    };
    for (const auto& [flood, connect] : floods) {
        SCOPED_TRACE(flood);
        Admin("DELETE FROM tree.channel_members");
        platform::PgConnection otherJoin(cluster.AdminAddress(database.name));
        otherJoin.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {week + "/channel_state"});
        std::vector<std::unique_ptr<Socket>> games;
        for (int game = 0; game < 6; ++game) games.push_back(connect(game));
        for (const auto& game : games) game->Post({{"op", "join"}, {"path", week + "/channel_state"}, {"channel", 1}});
        EXPECT_EQ(AwaitLockWaits(2), 2) << "two of the joins wait in the database";

        EXPECT_EQ(carol.Write(carol.Record() + "/coins", 5), "ok");
        EXPECT_EQ(carol.socket.Send({{"op", "read"}, {"path", carol.Record() + "/coins"}}).value("value", json()), 5);
        EXPECT_TRUE(std::ranges::none_of(games, [](const auto& game) { return game->HasArrived(); }))
            << "carol was served only once the flood was";
        EXPECT_EQ(LockWaits(), 2) << "the flood took more of the database than its share";

        otherJoin.Run("SELECT pg_advisory_unlock(hashtextextended($1, 1967))", {week + "/channel_state"});
        for (const auto& game : games) EXPECT_EQ(game->Receive().value("channel", 0), 1);
    }
}

/// Saves that wait for the database, as on a disk slow to flush its log, hold every connection of the pool. A read
/// waits for no flush: carol's, and her board's, are answered meanwhile, not after the saves. Before, they waited in
/// the game server's queue until a save was done (at 50 flushes a second and 2,000 games saving, 360 ms for a read that
/// took 1 ms alone).
TEST_F(HostilePlayer, AReadIsAnsweredWhileSavesHoldEveryConnection) {
    // Two connections of the pool, besides the one kept for turns and joins; each address holds one at most.
    test::TestGameServer narrow{database, R"({"trusted_proxies": ["127.0.0.1"], "database_connections": 2})"};
    Player carol{narrow.Port(), "203.0.113.7"};
    ASSERT_EQ(carol.Write(carol.Record() + "/coins", 5), "ok");
    std::vector<std::unique_ptr<Player>> savers;
    for (int made = 0; made < 2; ++made)
        savers.push_back(std::make_unique<Player>(narrow.Port(), fmt::format("198.51.100.{}", 30 + made)));
    // Another write holds each saver's record, so that their saves hold the pool's connections. Each save is sent once
    // the one before waits in the database: saves that wait for a connection together share one.
    platform::PgConnection writer(cluster.AdminAddress(database.name));
    for (size_t each = 0; each < savers.size(); ++each) {
        const auto& saver = savers[each];
        writer.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {saver->Record() + "/coins"});
        saver->socket.Post(
            {{"op", "update"}, {"path", saver->Record() + "/coins"}, {"changes", json::array({json::array({"", 1})})}});
        ASSERT_EQ(AwaitLockWaits(static_cast<int>(each) + 1), static_cast<int>(each) + 1)
            << "each save waits in the database";
    }

    for (const std::string& path : {carol.Record() + "/coins", week + "/c_1"}) {
        carol.socket.Post({{"op", "read"}, {"path", path}});
        bool answered = false;
        for (int tries = 0; tries < 500 && !(answered = carol.socket.HasArrived()); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(answered) << "the read of " << path << " waited for the saves";
        if (answered) {
            EXPECT_TRUE(carol.socket.Receive().value("ok", false)) << path;
        }
    }
    EXPECT_EQ(LockWaits(), 2) << "a save was done meanwhile";

    for (const auto& saver : savers)
        writer.Run("SELECT pg_advisory_unlock(hashtextextended($1, 1967))", {saver->Record() + "/coins"});
    for (const auto& saver : savers) EXPECT_TRUE(saver->socket.Receive().value("ok", false));
}

/// The server's resident size, in MiB, as the system counts it.
double ResidentMib(int pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

/// Strangers on many addresses send the largest requests that parse into the most values, empty maps, each read
/// while the ones before it wait for the database: the server holds no more of them at once than its memory for
/// requests, gives that memory back once they have gone, and answers a game elsewhere all the while.
TEST_F(HostilePlayer, AFloodOfLargeRequestsFromManyAddressesStaysWithinTheServersMemory) {
    constexpr double kBudgetMib = 64;
    // What the server holds beside the requests: its threads, pools and buffers, and what the allocator keeps apart.
    constexpr double kBaseMib = 48;
    test::TestGameServer guarded{database, fmt::format(R"({{"trusted_proxies": ["127.0.0.1"], "limits": {{
        "connections_per_address": 4, "request_memory_bytes": {}}}}})",
                                                       static_cast<size_t>(kBudgetMib * 1024 * 1024))};
    Player honest(guarded.Port(), "203.0.113.2");
    std::vector<std::unique_ptr<Player>> strangers;
    std::vector<std::unique_ptr<Socket>> second;
    for (int address = 0; address < 12; ++address) {
        const std::string from = fmt::format("198.51.100.{}", 100 + address);
        strangers.push_back(std::make_unique<Player>(guarded.Port(), from));
        second.push_back(std::make_unique<Socket>(guarded.Port(), from));
        ASSERT_EQ(second.back()->Outcome({{"op", "hello"},
                                          {"version", protocol::kVersion},
                                          {"user", strangers.back()->id},
                                          {"secret", strangers.back()->secret}}),
                  "ok");
    }
    const double before = ResidentMib(guarded.Pid());
    std::atomic<bool> flooding = true;
    std::vector<std::thread> threads;
    const auto floodFrom = [&](Socket* socket, const std::string& record) {
        threads.emplace_back([&, socket, record] {
            std::string text = fmt::format(R"({{"op":"read","path":"{}","pad":[)", record);
            while (text.size() + 16 < protocol::kMaxRequestBytes) text += "{},";
            text += "{}]";
            for (uint64_t id = 1; flooding; ++id)
                if (socket->SendText(fmt::format("{},\"id\":{}}}", text, id)).value("kind", "") == "closed") break;
        });
    };
    for (size_t each = 0; each < strangers.size(); ++each) {
        floodFrom(&strangers[each]->socket, strangers[each]->Record());
        floodFrom(second[each].get(), strangers[each]->Record());
    }
    double most = before;
    std::vector<double> answerTimes;
    const auto start = std::chrono::steady_clock::now();
    while (SecondsSince(start) < 4) {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(honest.Write(honest.Record() + "/gold", static_cast<int>(answerTimes.size())), "ok");
        answerTimes.push_back(SecondsSince(asked));
        for (int sample = 0; sample < 5; ++sample) {
            most = std::max(most, ResidentMib(guarded.Pid()));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    flooding = false;
    for (std::thread& thread : threads) thread.join();
    strangers.clear();
    second.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double after = ResidentMib(guarded.Pid());
    std::ranges::sort(answerTimes);
    RecordProperty("resident_mib", fmt::format("{:.0f} before, {:.0f} at most, {:.0f} after", before, most, after));
    RecordProperty("honest_answer_seconds", fmt::format("median {:.3f}, slowest {:.3f}",
                                                        answerTimes[answerTimes.size() / 2], answerTimes.back()));
    EXPECT_LT(most, before + kBudgetMib + kBaseMib) << "before " << before;
    EXPECT_LT(after, before + kBaseMib) << "the memory of the flood was kept";
    EXPECT_EQ(honest.Write(honest.Record() + "/gold", 1), "ok");
}

/// A player whose devices the operator revokes, or who deletes themself from one of their connections, hears of no
/// change on any connection of theirs from then on: each is closed, or its next request refused, as a stranger's
/// would be; so too when the game server's feed of notices was cut off as it happened. Another game watching the same
/// board hears of the change.
TEST_F(HostilePlayer, ARevokedOrDeletedPlayerHearsNothingMore) {
    ASSERT_EQ(alice.Join(week, 1), 1);
    const std::string board = week + "/c_1";
    const struct {
        const char* how;
        std::function<void(const Player&, Socket&)> end;
    } endings[] = {
        {"revoked by the operator",
         [&](const Player& player, Socket&) {
             platform::PgConnection(database.operatorAddress).Run("SELECT api.revoke_devices($1, NULL)", {player.id});
         }},
        {"deleted on another of its connections",
         [&](const Player&, Socket& other) {
             EXPECT_EQ(other.Outcome({{"op", "delete_user"}}), "ok");
         }},
        {"revoked while the notices were cut off",
         [&](const Player& player, Socket&) {
             CutTheNoticesAround([&](platform::PgConnection& operating) {
                 operating.Run("SELECT api.revoke_devices($1, NULL)", {player.id});
             });
         }},
        {"removed by the operator while the notices were cut off", [&](const Player& player, Socket&) {
             CutTheNoticesAround(
                 [&](platform::PgConnection& operating) { operating.Run("SELECT api.remove_user($1)", {player.id}); });
         }}};
    int score = 0;
    for (const auto& [how, end] : endings) {
        Player ending(port, "203.0.113.90");
        Socket other(port, "203.0.113.90");
        ASSERT_EQ(
            other.Outcome(
                {{"op", "hello"}, {"version", protocol::kVersion}, {"user", ending.id}, {"secret", ending.secret}}),
            "ok");
        Socket watching(port, "203.0.113.91");
        for (Socket* socket : {&ending.socket, &other, &watching})
            ASSERT_EQ(socket->Outcome({{"op", "subscribe"}, {"path", board}}), "ok") << how;
        end(ending, other);
        // Once the write is heard of, every notice before it has been told: none reaches the next row's connections.
        ASSERT_EQ(alice.Write(board + "/" + alice.id, {{"score", ++score}}), "ok");
        ASSERT_TRUE(watching.AwaitChange(board + "/" + alice.id)) << how;
        for (Socket* socket : {&ending.socket, &other}) {
            json answer;
            EXPECT_FALSE(socket->HearsOfAChangeBefore({{"op", "read"}, {"path", ending.Record()}}, answer)) << how;
            EXPECT_FALSE(answer.value("ok", false)) << how << ": " << answer.dump();
        }
    }
}

/// A game signs in just as the operator revokes its player's devices: its hello is checked before the revocation is
/// committed and answered after the server has closed the player's other connections for it. That connection is closed
/// too, unanswered, rather than left signed in with a secret that no longer holds, hearing of every change it watches.
TEST_F(HostilePlayer, AHelloCheckedBeforeARevocationIsClosedOnceAnswered) {
    Player player(port, "203.0.113.92");
    Socket late(port, "203.0.113.93");
    platform::PgConnection revoking(database.operatorAddress);
    revoking.Run("BEGIN");
    revoking.Run("SELECT api.revoke_devices($1, NULL)", {player.id});
    // The hello finds the device's secret, whose end is not yet committed, notes the device's hello once the
    // revocation is, and then waits for the list of the player's linked accounts.
    platform::PgConnection holding(cluster.AdminAddress(database.name));
    holding.Run("BEGIN");
    holding.Run("LOCK TABLE accounts.links IN ACCESS EXCLUSIVE MODE");
    late.Post({{"op", "hello"}, {"version", protocol::kVersion}, {"user", player.id}, {"secret", player.secret}});
    ASSERT_TRUE(cluster.AwaitAny(database,
                                 "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                 "AND wait_event_type = 'Lock' AND query LIKE '%api.sign_in_device%'"))
        << "the hello waits for the revocation";
    revoking.Run("COMMIT");
    ASSERT_EQ(AwaitLockWaits(1), 1) << "the hello waits for the linked accounts";
    EXPECT_FALSE(player.socket.AwaitChange()) << "the player's connection signed in before is closed";
    holding.Run("ROLLBACK");
    const json answer = late.Receive();
    EXPECT_EQ(answer.value("kind", ""), "closed") << answer.dump();
}

/// A player deletes themself while the operator revokes their devices, and the deletion then fails (the database
/// cancels it here, as its statement timeout would): the connection is closed once the failure is answered, since it
/// still acts for the player, rather than left hearing of every change it watches.
TEST_F(HostilePlayer, ARevocationWhileThePlayersOwnDeletionFailsAnswersTheFailureAndClosesTheConnection) {
    Player player(port, "203.0.113.94");
    Socket other(port, "203.0.113.94");
    ASSERT_EQ(other.Outcome(
                  {{"op", "hello"}, {"version", protocol::kVersion}, {"user", player.id}, {"secret", player.secret}}),
              "ok");
    platform::PgConnection holding(cluster.AdminAddress(database.name));
    holding.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {player.Record()});
    player.socket.Post({{"op", "delete_user"}});
    ASSERT_EQ(AwaitLockWaits(1), 1) << "the deletion waits for the player's record";
    platform::PgConnection(database.operatorAddress).Run("SELECT api.revoke_devices($1, NULL)", {player.id});
    EXPECT_FALSE(other.AwaitChange()) << "the player's other connection is closed";
    Admin(
        "SELECT pg_cancel_backend(pid) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted "
        "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())");
    holding.Run("SELECT pg_advisory_unlock(hashtextextended($1, 1967))", {player.Record()});
    // The game hears that its deletion failed, as it did, and then that the connection has closed.
    const json answer = player.socket.Receive();
    EXPECT_TRUE(answer.contains("error")) << answer.dump();
    EXPECT_NE(answer.value("kind", ""), "closed") << answer.dump();
    EXPECT_EQ(player.socket.Receive().value("kind", ""), "closed");
}

/// A player who plays on two devices (as two sign-ins at once with two linked accounts leave them) has one of them
/// revoked by the operator: that device's connection hears of no change from then on, while the other device's goes on
/// hearing of the changes of the board it watches and is answered as before, rather than thrown out to sign in again.
TEST_F(HostilePlayer, RevokingOneDeviceClosesOnlyThatDevicesConnections) {
    ASSERT_EQ(alice.Join(week, 1), 1);
    const std::string board = week + "/c_1";
    Player player(port, "203.0.113.95");
    const std::string secondSecret = Admin(fmt::format("SELECT accounts.new_device('{}')", player.id));
    Socket second(port, "203.0.113.96");
    ASSERT_EQ(second.Outcome(
                  {{"op", "hello"}, {"version", protocol::kVersion}, {"user", player.id}, {"secret", secondSecret}}),
              "ok");
    for (Socket* socket : {&player.socket, &second})
        ASSERT_EQ(socket->Outcome({{"op", "subscribe"}, {"path", board}}), "ok");
    platform::PgConnection operating(database.operatorAddress);
    const auto first = operating.Run("SELECT min(device) FROM api.devices($1)", {player.id}).at(0).at(0);
    ASSERT_EQ(operating.Run("SELECT api.revoke_devices($1, $2)", {player.id, first}).at(0).at(0), "1");

    // Once the other device hears of the write, every notice before it has been told.
    ASSERT_EQ(alice.Write(board + "/" + alice.id, {{"score", 1}}), "ok");
    EXPECT_TRUE(second.AwaitChange(board + "/" + alice.id, 10)) << "the device not revoked was closed";
    json answer;
    EXPECT_FALSE(player.socket.HearsOfAChangeBefore({{"op", "read"}, {"path", player.Record()}}, answer));
    EXPECT_FALSE(answer.value("ok", false)) << answer.dump();
    EXPECT_EQ(second.Outcome({{"op", "read"}, {"path", player.Record()}}), "ok");
}

/// A player links an account and signs in with it on a second device, which moves the account there: the first
/// device, whose secret has ended, hears of no change from then on, as a revoked one, while the second device's
/// connection is answered its sign-in, says hello with its new secret and goes on hearing of the board it watches.
TEST_F(HostilePlayer, AnAccountSignedInOnAnotherDeviceLeavesTheFirstHearingNothing) {
    ASSERT_EQ(alice.Join(week, 1), 1);
    const std::string board = week + "/c_1";
    Player player(port, "203.0.113.97");
    const json account = {{"provider", "google.com"}, {"account", "Rowan Reed"}, {"secret", "oak-tree-7"}};
    json link = account;
    link["op"] = "link";
    ASSERT_EQ(player.socket.Send(link).value("status", ""), "ok");
    ASSERT_EQ(player.socket.Outcome({{"op", "subscribe"}, {"path", board}}), "ok");

    Socket second(port, "203.0.113.98");
    json signIn = account;
    signIn["op"] = "sign_in_with";
    const json moved = second.Send(signIn);
    ASSERT_EQ(moved.value("status", ""), "ok") << moved.dump();
    ASSERT_EQ(moved.value("user", ""), player.id);
    ASSERT_EQ(second.Outcome({{"op", "hello"},
                              {"version", protocol::kVersion},
                              {"user", player.id},
                              {"secret", moved.value("device_secret", "")}}),
              "ok");
    ASSERT_EQ(second.Outcome({{"op", "subscribe"}, {"path", board}}), "ok");

    ASSERT_EQ(alice.Write(board + "/" + alice.id, {{"score", 1}}), "ok");
    EXPECT_TRUE(second.AwaitChange(board + "/" + alice.id, 10)) << "the device signed in was closed";
    json answer;
    EXPECT_FALSE(player.socket.HearsOfAChangeBefore({{"op", "read"}, {"path", player.Record()}}, answer))
        << "the device that the account left heard of the board";
    EXPECT_FALSE(answer.value("ok", false)) << answer.dump();
    EXPECT_EQ(second.Outcome({{"op", "read"}, {"path", player.Record()}}), "ok");
}

/// What a player's data folder holds opens no connection to the database, whatever role it is tried as.
TEST_F(HostilePlayer, APlayersCredentialsOpenNoDatabaseConnection) {
    const std::string admin = cluster.AdminAddress(database.name);
    const std::string hostAndDatabase = admin.substr(admin.find('@'));
    for (const std::string& user : {alice.id, std::string("brackenfell_player"), std::string("brackenfell_server"),
                                    std::string("brackenfell_operator"), std::string("postgres")}) {
        for (const std::string& password : {alice.secret, std::string()}) {
            EXPECT_THROW(platform::PgConnection(fmt::format("postgresql://{}:{}{}", user, password, hostAndDatabase)),
                         platform::PgError)
                << user;
        }
    }
}

}  // namespace
}  // namespace bf::server
