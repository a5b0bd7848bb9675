#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/database/PgConnection.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using namespace std::chrono_literals;

/// A player on a train: a game whose line to the game server is slow.
struct BadNetwork : testing::Test {
    test::TestGameServer server;
    test::CuttingRelay line{server.Port()};
};

/// The line takes three seconds each way, and a few tenths more now and then, while the player's connection is quiet,
/// as during a battle. The game pings its server, whose answer takes six seconds and more; the save made meanwhile goes
/// over the connection it had, without a network error. Taken for lost, the connection could not have been made again
/// in a call's time on that line.
TEST_F(BadNetwork, AQuietConnectionOnASlowLineIsKeptAndTheNextSaveGoesThrough) {
    TestGame game(line.Url());
    ASSERT_EQ(game.Write(game.Record() + "/player", R"({"coin": 100})"), std::nullopt);
    line.Delay(3s, 300ms);
    ASSERT_TRUE(line.AwaitPings(1)) << "the game never pinged its quiet server";
    EXPECT_EQ(game.Write(game.Record() + "/player", R"({"coin": 250})"), std::nullopt);
    EXPECT_EQ(line.Connections(), 1);
}

/// How the player's connection is lost on the slow line.
struct Drop {
    const char* name;
    std::function<void(BadNetwork&)> drop;
};

const Drop kDrops[] = {
    // The line fails just as the save's answer comes back: the game connects again within the save.
    {"AsTheSavesAnswerComes", [](BadNetwork& network) { network.line.CutAfterRequest(R"("coin":250)"); }},
    // The game server restarted while the player was in a battle: the save finds the connection gone.
    {"WhileQuiet",
     [](BadNetwork& network) {
         network.server.Stop();
         network.server.Start();
     }},
};

struct DroppedOnASlowLine : BadNetwork, testing::WithParamInterface<Drop> {};

/// On a line of three seconds each way, a new connection takes three round trips before the save can go (the upgrade,
/// the hello, the save itself): the save waits for them, as each is answered in turn, and goes through without a
/// network error, on the new connection.
TEST_P(DroppedOnASlowLine, TheSaveConnectsAgainAndGoesThrough) {
    TestGame game(line.Url());
    ASSERT_EQ(game.Write(game.Record() + "/player", R"({"coin": 100})"), std::nullopt);
    line.Delay(3s, 300ms);
    GetParam().drop(*this);
    EXPECT_EQ(game.Write(game.Record() + "/player", R"({"coin": 250})"), std::nullopt);
    EXPECT_EQ(line.Connections(), 2);
    EXPECT_EQ(game.Write(game.Record() + "/player/gem", "3"), std::nullopt) << "on the connection made again";
    EXPECT_EQ(line.Connections(), 2);
    line.Delay(0ms);
    EXPECT_EQ(game.Read(game.Record() + "/player"), nlohmann::json({{"coin", 250}, {"gem", 3}}));
}

INSTANTIATE_TEST_SUITE_P(BadNetwork, DroppedOnASlowLine, testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

/// A train passes one tunnel after another, each of which the line outlasts silently: the save in each fails into the
/// network error within its call's time, and the player's retry after the last goes through, though the server has
/// not yet heard that the game's connections in the tunnels have ended.
TEST_F(BadNetwork, AfterTunnelsOneAfterAnotherTheRetryGoesThrough) {
    TestGame game(line.Url());
    for (int tunnel = 0; tunnel < 3; ++tunnel) {
        line.CutBeforeRequest(R"("op":"update")", test::CuttingRelay::Cut::Silent);
        EXPECT_NE(game.Write(game.Record() + "/player", R"({"coin": 100})"), std::nullopt) << "in tunnel " << tunnel;
    }
    EXPECT_EQ(game.Write(game.Record() + "/player", R"({"coin": 250})"), std::nullopt);
    EXPECT_EQ(game.Read(game.Record() + "/player"), nlohmann::json({{"coin", 250}}));
}

/// How the line fails just as the mail to everyone is told of, and how it comes back.
struct NoticeCut {
    const char* name;
    void (*cut)(test::CuttingRelay& line);
    /// Once the line was cut; none when it is good at once.
    void (*mend)(test::CuttingRelay& line);
};

const NoticeCut kNoticeCuts[] = {
    // The game hears nothing more, and leaves the silent connection once its ping goes unanswered.
    {"Silent", [](auto& line) { line.CutAt(R"("changed")", test::CuttingRelay::Cut::Silent); }, nullptr},
    // A frame's header and the first bytes of the notice.
    {"PartwayThroughTheNotice",
     [](auto& line) {
         line.PassBytes(6);
         line.CutAt(R"("changed")", test::CuttingRelay::Cut::Partway);
     },
     nullptr},
    {"ByAReset", [](auto& line) { line.CutAt(R"("changed")", test::CuttingRelay::Cut::Resets); }, nullptr},
    // The game's first connections again reach a machine that takes them and never answers.
    {"IntoALineThatAnswersNothing",
     [](auto& line) {
         line.Deafen(true);
         line.CutAt(R"("changed")");
     },
     [](auto& line) {
         while (line.Connections() < 2) std::this_thread::sleep_for(10ms);
         line.Deafen(false);
     }},
};

struct MailToldOfAsTheLineFails : BadNetwork, testing::WithParamInterface<NoticeCut> {};

/// The player waits in the lobby, watching the mailbox, and the train enters a tunnel just as the mail to everyone is
/// told of: the game connects again by itself and reads the mailbox again, so that the mail shows with nothing done
/// by the player, once, as the next mail does.
TEST_P(MailToldOfAsTheLineFails, TheMailReachesTheWatchingGame) {
    TestGame game(line.Url());
    test::Answers<DatabaseResult> heard;
    game.database.Subscribe("user_data_live/mail_data", heard.Callback());
    ASSERT_EQ(heard.Next().json, "null");
    GetParam().cut(line);
    PgConnection operatorConnection(server.Db().operatorAddress);
    const auto send = [&](const std::string& mail) {
        operatorConnection.Run("SELECT api.update(NULL, NULL, 'user_data_live/mail_data', '[[\"" + mail +
                               "\", {\"id\": \"" + mail + "\"}]]')");
    };
    send("gift");
    const auto began = std::chrono::steady_clock::now();
    if (GetParam().mend) {
        while (line.Cuts() == 0) std::this_thread::sleep_for(10ms);
        GetParam().mend(line);
    }
    DatabaseResult mailbox = heard.Next();
    // Whatever the game told of the connection it lost on the way.
    while (mailbox.error) mailbox = heard.Next();
    EXPECT_EQ(nlohmann::json::parse(mailbox.json), nlohmann::json({{"gift", {{"id", "gift"}}}}));
    EXPECT_EQ(line.Cuts(), 1) << "the line was never cut";
    EXPECT_LT(std::chrono::steady_clock::now() - began, 60s) << "the game never left the failed connection";
    send("letter");
    EXPECT_EQ(nlohmann::json::parse(heard.Next().json),
              nlohmann::json({{"gift", {{"id", "gift"}}}, {"letter", {{"id", "letter"}}}}));
}

INSTANTIATE_TEST_SUITE_P(BadNetwork, MailToldOfAsTheLineFails, testing::ValuesIn(kNoticeCuts),
                         [](const auto& info) { return std::string(info.param.name); });

/// A request that a player's game makes, and what the world holds once it has gone through, once.
struct Request {
    const char* name;
    /// A text of the request alone, to cut at.
    const char* text;
    std::function<std::optional<std::string>(TestGame&)> make;
    /// The node that it changes, and what that holds then; none for a read.
    std::function<std::string(const TestGame&)> node;
    nlohmann::json landed;
};

const std::string kWeek = "ranking/ranking_live/w_9";

/// A count of claims that each transaction raises by one.
std::string Claimed(const std::string& count) { return std::to_string(count == "null" ? 1 : std::stoi(count) + 1); }

const Request kRequests[] = {
    // The game's first request signs its connection in as the player.
    {"TheSignIn", R"("op":"hello")",
     [](TestGame& game) {
         const nlohmann::json record = game.Read(game.Record());
         return record.is_string() ? std::optional<std::string>(record) : std::nullopt;
     },
     nullptr, nullptr},
    {"TheSave",
     R"("op":"update")",
     [](TestGame& game) { return game.Write(game.Record() + "/player", R"({"coin": 250})"); },
     [](const TestGame& game) { return game.Record() + "/player"; },
     {{"coin", 250}}},
    // A witness joined the week's first channel before: the player, asking for it, is its second.
    {"TheRaidsJoin", R"("op":"join")", [](TestGame& game) { return game.Join(kWeek + "/channel_state", 1).error; },
     [](const TestGame&) { return kWeek + "/channel_state"; }, nlohmann::json::array({{{"user", 2}}, {{"user", 0}}})},
    {"TheRaidsScore",
     R"("score":)",
     [](TestGame& game) {
         if (const auto error = game.Join(kWeek + "/channel_state", 1).error) return error;
         return game.Write(kWeek + "/c_1/" + game.caller.userId, R"({"nickname": "Ann", "score": 1200})");
     },
     [](const TestGame& game) { return kWeek + "/c_1/" + game.caller.userId; },
     {{"nickname", "Ann"}, {"score", 1200}}},
    {"TheRankingBoard", R"("op":"read")",
     [](TestGame& game) {
         const nlohmann::json board = game.Read(kWeek + "/c_1");
         return board.is_string() ? std::optional<std::string>(board) : std::nullopt;
     },
     nullptr, nullptr},
};

/// A transaction is made of what the node held: one whose call failed is not made again as it was, but anew.
const Request kTransaction = {"AClaimByTransaction", R"("op":"transact")",
                              [](TestGame& game) { return game.Transact(game.Record() + "/claims", Claimed); },
                              [](const TestGame& game) { return game.Record() + "/claims"; }, 1};

/// Where, on a request's way to the server and back, the line fails.
struct LineFault {
    const char* name;
    void (*cut)(test::CuttingRelay& line, const std::string& request);
    /// The line closes, so that the call connects again and goes through within its time.
    bool closes;
};

using Cut = test::CuttingRelay::Cut;

const LineFault kClosingFaults[] = {
    {"BeforeItReachesTheServer", [](auto& line, const auto& request) { line.CutBeforeRequest(request); }, true},
    {"AfterTheServerActed", [](auto& line, const auto& request) { line.CutAfterRequest(request); }, true},
    {"HalfwayThroughTheAnswer",
     [](auto& line, const auto& request) { line.CutAfterRequest(request, false, Cut::Halfway); }, true},
    // A frame's first byte alone, and its header alone, which announces a body that never comes.
    {"AfterTheAnswersFirstByte",
     [](auto& line, const auto& request) {
         line.PassBytes(1);
         line.CutAfterRequest(request, false, Cut::Partway);
     },
     true},
    {"AfterTheAnswersHeader",
     [](auto& line, const auto& request) {
         line.PassBytes(2);
         line.CutAfterRequest(request, false, Cut::Partway);
     },
     true},
    {"ByAResetBeforeItReachesTheServer",
     [](auto& line, const auto& request) { line.CutBeforeRequest(request, Cut::Resets); }, true},
    {"ByAResetAfterTheServerActed",
     [](auto& line, const auto& request) { line.CutAfterRequest(request, false, Cut::Resets); }, true},
    // Not cut: the network carries the request to the server twice, and the game hears both answers.
    {"RepeatedOnItsWay", [](auto& line, const auto& request) { line.CutBeforeRequest(request, Cut::Twice); }, true},
};

const LineFault kSilentFaults[] = {
    {"SilentBeforeItReachesTheServer",
     [](auto& line, const auto& request) { line.CutBeforeRequest(request, Cut::Silent); }, false},
    {"SilentAfterTheServerActed",
     [](auto& line, const auto& request) { line.CutAfterRequest(request, false, Cut::Silent); }, false},
    // The answer comes, whole, once the game has given up on it.
    {"AnsweredAfterTheGameGaveUp",
     [](auto& line, const auto& request) {
         line.HoldFor(15s);
         line.CutAfterRequest(request, false, Cut::Late);
     },
     false},
};

struct LineFails : BadNetwork, testing::WithParamInterface<std::tuple<Request, LineFault>> {};

/// The line fails at one point of a request's way. A line that closes is made again at once and the request goes
/// through within its call, without a network error; a line gone silent holds the call no longer than its time, and
/// the player's retry from the network error goes through. Either way the world holds what the request makes, once.
TEST_P(LineFails, TheRequestLandsOnceAndNoCallHangs) {
    const auto& [request, fault] = GetParam();
    TestGame witness(server.Url());
    ASSERT_EQ(witness.Join(kWeek + "/channel_state", 1).json, "1");
    TestGame game(line.Url());
    fault.cut(line, request.text);
    const auto began = std::chrono::steady_clock::now();
    const std::optional<std::string> error = request.make(game);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 20s) << "the call held the game";
    EXPECT_EQ(line.Cuts(), 1) << "the line was never cut";
    if (fault.closes) {
        EXPECT_EQ(error, std::nullopt);
    } else {
        EXPECT_NE(error, std::nullopt) << "a call that nobody answered succeeded";
        EXPECT_EQ(request.make(game), std::nullopt) << "the player's retry";
    }
    if (request.node) {
        EXPECT_EQ(game.Read(request.node(game)), request.landed);
    }
}

std::string NameOf(const testing::TestParamInfo<LineFails::ParamType>& info) {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Closing, LineFails,
                         testing::Combine(testing::ValuesIn(kRequests), testing::ValuesIn(kClosingFaults)), NameOf);
INSTANTIATE_TEST_SUITE_P(Silent, LineFails,
                         testing::Combine(testing::ValuesIn(kRequests), testing::ValuesIn(kSilentFaults)), NameOf);
INSTANTIATE_TEST_SUITE_P(Transaction, LineFails,
                         testing::Combine(testing::Values(kTransaction), testing::ValuesIn(kClosingFaults)), NameOf);

}  // namespace
}  // namespace bf::platform
