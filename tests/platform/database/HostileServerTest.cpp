#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "platform/Answers.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/ScratchFolder.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "platform/database/UncheckedRows.h"
#include "platform/sign_in/SignIn.h"

namespace bf::platform {
namespace {

using nlohmann::json;
using Reply = test::ScriptedGameServer::Reply;
using Then = Reply::Then;

/// A call that gets no answer in this long has hung: the game shows its network error after ten seconds.
constexpr auto kPatience = std::chrono::seconds(20);

std::string Answer(const json& request, json fields = json::object()) {
    fields["id"] = request.at("id");
    fields["ok"] = true;
    return fields.dump();
}

/// What a server of the protocol answers, for the calls of these tests.
Reply Honest(const json& request) {
    const std::string op = request.at("op");
    if (op == "read") return {{Answer(request, {{"value", {{"gold", 5}}}})}};
    if (op == "create_user") return {{Answer(request, {{"user", "u_made"}, {"secret", "s_made"}})}};
    return {{Answer(request)}};
}

/// A server that answers each request of `op` as done with `fields` beside, and every other request soundly.
test::ScriptedGameServer::Script AnsweringWith(std::string op, json fields) {
    return [op = std::move(op), fields = std::move(fields)](const std::string& text) {
        const json request = json::parse(text);
        return request.at("op") == op ? Reply{{Answer(request, fields)}} : Honest(request);
    };
}

/// How a faulty or hostile server answers a read, and whether the game then has the value read.
struct Mode {
    const char* name;
    std::function<Reply(const json& read)> answer;
    bool answered = false;
};

const std::string kHonestValue = R"({"gold":5})";

const Mode kModes[] = {
    {"DeepMaps",
     [](const json& read) {
         return Reply{
             {R"({"id":)" + read.at("id").dump() + R"(,"ok":true,"value":)" + test::NestedMaps(200'000) + "}"}};
     }},
    {"DeepLists",
     [](const json& read) {
         return Reply{
             {R"({"id":)" + read.at("id").dump() + R"(,"ok":true,"value":)" + test::NestedLists(200'000) + "}"}};
     }},
    {"DeepNotice",
     [](const json& read) {
         return Reply{{R"({"changed":)" + test::NestedLists(200'000) + "}", Honest(read).messages[0]}};
     }},
    {"Garbage",
     [](const json&) {
         return Reply{{"\xff\xfe{\"id\":", "[1,2", ""}};
     }},
    {"Truncated",
     [](const json& read) {
         const std::string whole = Honest(read).messages[0];
         return Reply{{whole.substr(0, whole.size() / 2)}};
     }},
    {"FieldsOfAnotherKind",
     [](const json& read) {
         return Reply{{json{{"id", read.at("id")}, {"kind", 5}, {"error", {{"a", 1}}}}.dump()}};
     }},
    {"Silent",
     [](const json&) {
         return Reply{{}, Then::Stall};
     }},
    {"HangsUp",
     [](const json&) {
         return Reply{{}, Then::Close};
     }},
    // Notices of many paths ahead of the answer: the game keeps no more of them than it needs.
    {"Flood",
     [](const json& read) {
         json notice = {{"changed", json::array()}};
         for (int path = 0; path < 3'000; ++path) notice["changed"].push_back("shared/p" + std::to_string(path));
         Reply reply{std::vector<std::string>(100, notice.dump())};
         reply.messages.push_back(Honest(read).messages[0]);
         return reply;
     },
     true},
};

/// A game whose server answers reads as the mode has it while `hostile` holds, and as a server of the protocol
/// otherwise.
class HostileServer : public testing::TestWithParam<Mode> {
protected:
    std::atomic<bool> hostile = true;
    test::ScriptedGameServer server{[this](const std::string& text) {
        const json request = json::parse(text);
        return hostile && request.at("op") == "read" ? GetParam().answer(request) : Honest(request);
    }};
    ServerDatabase game{server.Url(), MakeWebSocketTransport(""), [] { return ServerCaller{"u_1", "secret"}; }};

    DatabaseResult Read() {
        test::Answers<DatabaseResult> answers;
        game.Read("shared", answers.Callback());
        return answers.Next(kPatience);
    }
};

INSTANTIATE_TEST_SUITE_P(Modes, HostileServer, testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

/// The read fails as one whose server cannot be reached, within the time a player waits and without harm to the
/// game, which reads again once the server answers soundly.
TEST_P(HostileServer, FailsTheReadAsAnUnreachableServerAndTheGameGoesOn) {
    const DatabaseResult read = Read();
    if (GetParam().answered) {
        EXPECT_FALSE(read.error) << *read.error;
        EXPECT_EQ(read.json, kHonestValue);
    } else {
        EXPECT_TRUE(read.error) << read.json;
    }
    hostile = false;
    const DatabaseResult again = Read();
    EXPECT_FALSE(again.error) << *again.error;
    EXPECT_EQ(again.json, kHonestValue);
}

/// A server that falls silent while the game watches several paths, after telling it that all of them changed: the
/// game's next call fails after one deadline of the refresh under way and one of its own, however many paths it
/// watches.
TEST(HostileServerSilence, FailsTheNextCallWithinTwoDeadlinesHoweverManyPathsAreWatched) {
    std::atomic<bool> silent = false;
    test::ScriptedGameServer server([&](const std::string& text) {
        const json request = json::parse(text);
        return silent ? Reply{{R"({"changed":["a","b","c","d"]})"}, Then::Stall} : Honest(request);
    });
    ServerDatabase game(server.Url(), MakeWebSocketTransport(""), [] { return ServerCaller{"u_1", "secret"}; });
    test::Answers<DatabaseResult> heard;
    for (const char* path : {"a", "b", "c", "d"}) {
        game.Subscribe(path, heard.Callback());
        ASSERT_FALSE(heard.Next(kPatience).error);
    }
    silent = true;
    const auto read = [&] {
        test::Answers<DatabaseResult> answers;
        game.Read("shared", answers.Callback());
        return answers.Next(std::chrono::seconds(90));
    };
    EXPECT_TRUE(read().error);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(read().error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(35));
}

/// The answer to a sign-in whose user or secret is not such as a server gives: the sign-in fails as a network error,
/// and the device keeps no sign-in.
TEST(HostileServerSignIn, AnAnswerWithoutAUsableUserFailsTheSignIn) {
    const json answers[] = {
        {{"user", 5}, {"secret", "s"}},
        {{"user", "u/../x"}, {"secret", "s"}},
        {{"user", "u_2"}, {"secret", json::array({"s"})}},
        {{"user", "u_2"}},
    };
    for (const json& fields : answers) {
        test::ScriptedGameServer server(AnsweringWith("create_user", fields));
        ScratchFolder folder;
        WriteFileAtomically(folder / "settings.json", json{{"server_url", server.Url()}}.dump());
        Platform platform({folder.path});
        test::Answers<AuthResult> signedIn;
        platform.signIn->SignInAnonymously(signedIn.Callback());
        const AuthResult result = signedIn.Next(kPatience);
        ASSERT_FALSE(result.Succeeded()) << fields;
        EXPECT_EQ(result.errors.at(0).code, AuthErrorCode::Network) << fields;
        EXPECT_FALSE(platform.signIn->CurrentUser()) << fields;
    }
}

/// A write that the server answers with an error is taken for refused, as it would be again, only when the server's
/// rules refuse it; one that found the server without its database, or at a limit, may pass when tried again.
TEST(HostileServerWrites, AWriteIsTakenForRefusedOnlyWhenTheRulesRefuseIt) {
    const std::pair<const char*, bool> kinds[] = {
        {"unavailable", false}, {"limit", false}, {"refused", true}, {"invalid", true}};
    for (const auto& [kind, refused] : kinds) {
        test::ScriptedGameServer server([&](const std::string& text) {
            const json request = json::parse(text);
            if (request.at("op") == "update")
                return Reply{{json{{"id", request.at("id")}, {"error", "no"}, {"kind", kind}}.dump()}};
            return Honest(request);
        });
        ScratchFolder folder;
        WriteFileAtomically(folder / "settings.json", json{{"server_url", server.Url()}}.dump());
        Platform platform({folder.path});
        test::Answers<DatabaseResult> written;
        platform.database->Write("ranking/ranking_live/w_9/c_1/u_made", R"({"score": 5})", written.Callback());
        const DatabaseResult result = written.Next(kPatience);
        ASSERT_TRUE(result.error) << kind;
        EXPECT_EQ(result.refused, refused) << kind;
    }
}

/// A game server of a later version of the protocol refuses every hello of this game: a write fails, not as one that
/// the rules refuse (a board entry so refused would be given up), and the game knows that it is older than its server
/// until a server of its own version signs it in again.
TEST(HostileServerWrites, AWriteThatAServerOfALaterVersionRefusesIsNoRefusalOfTheWrite) {
    std::atomic<bool> later = true;
    test::ScriptedGameServer server([&](const std::string& text) {
        const json request = json::parse(text);
        if (later && request.at("op") == "hello")
            return Reply{{json{{"id", request.at("id")},
                               {"error", "this server speaks another version of the protocol"},
                               {"kind", "invalid"},
                               {"version", server_protocol::kVersion + 1}}
                              .dump()}};
        return Honest(request);
    });
    ScratchFolder folder;
    WriteFileAtomically(folder / "settings.json", json{{"server_url", server.Url()}}.dump());
    Platform platform({folder.path});
    const auto write = [&] {
        test::Answers<DatabaseResult> written;
        platform.database->Write("ranking/ranking_live/w_9/c_1/u_made", R"({"score": 5})", written.Callback());
        return written.Next(kPatience);
    };
    const DatabaseResult refused = write();
    ASSERT_TRUE(refused.error);
    EXPECT_FALSE(refused.refused);
    EXPECT_TRUE(platform.OlderThanServer());
    later = false;
    EXPECT_FALSE(write().error);
    EXPECT_FALSE(platform.OlderThanServer());
}

/// The player deletes their account, and the game server refuses the hello of a connection: at once, or only once the
/// deletion has gone out on a connection that was lost before its answer. Only a refusal of the device itself after
/// the deletion went out tells that the deletion is done. Refused before it went out, the device has lost its sign-in
/// to another device of the account, which plays it on: nothing is deleted, and the device knows that it is signed
/// out. A server that cannot reach its database, or that has as many connections of the player as it takes, has
/// deleted nothing, and the deletion fails as a network error with the device still signed in, to be tried again.
TEST(HostileServerSignIn, ADeletionIsTakenForDoneOnlyWhenTheServerRefusesTheDeviceAfterItWentOut) {
    struct Case {
        const char* kind;
        bool refusesOnlyAfterTheDeletion;
        bool deleted;
    };
    const Case cases[] = {
        {"unavailable", false, false}, {"limit", false, false}, {"refused", false, false}, {"refused", true, true}};
    for (const auto& [kind, refusesOnlyAfterTheDeletion, deleted] : cases) {
        const std::string name = fmt::format("{}{}", kind, refusesOnlyAfterTheDeletion ? " after the deletion" : "");
        std::atomic<bool> deletionCame = false;
        test::ScriptedGameServer server([&](const std::string& text) {
            const json request = json::parse(text);
            const bool refuses = !refusesOnlyAfterTheDeletion || deletionCame;
            if (request.at("op") == "hello" && request.contains("user") && refuses)
                return Reply{{json{{"id", request.at("id")}, {"error", "refused"}, {"kind", kind}}.dump()}};
            if (request.at("op") == "delete_user") {
                deletionCame = true;
                return Reply{{}, Then::Close};
            }
            return Honest(request);
        });
        ScratchFolder folder;
        WriteFileAtomically(folder / "settings.json", json{{"server_url", server.Url()}}.dump());
        const std::string kept =
            json{{"user_id", "u_kept"}, {"providers", json::array()}, {"device_secret", "s"}}.dump();
        WriteFileAtomically(folder / "sign_in.json", kept);
        Platform platform({folder.path});
        test::Answers<AuthResult> done;
        platform.signIn->DeleteUser(done.Callback());
        const AuthResult result = done.Next(kPatience);
        EXPECT_EQ(result.Succeeded(), deleted) << name;
        EXPECT_EQ(platform.signIn->CurrentUser().has_value(), !deleted) << name;
        if (deleted) continue;
        EXPECT_EQ(platform.signIn->SignedOut(), std::string_view(kind) == "refused") << name;
        ASSERT_FALSE(result.errors.empty()) << name;
        EXPECT_EQ(result.errors[0].code, AuthErrorCode::Network) << name;
        EXPECT_EQ(ReadFileIfPresent(folder / "sign_in.json"), kept) << name;
    }
}

/// Makes the data folder's game one of the server's, signed in as a player without a linked account.
void SignInAt(const ScratchFolder& folder, const test::ScriptedGameServer& server) {
    WriteFileAtomically(folder / "settings.json", json{{"server_url", server.Url()}}.dump());
    WriteFileAtomically(folder / "sign_in.json",
                        json{{"user_id", "u_kept"}, {"providers", json::array()}, {"device_secret", "s"}}.dump());
}

/// The player deletes their account, and the game server answers that its database could not be reached: it lost the
/// connection as the deletion committed, and the deletion has gone through all the same. The game tells of a failure,
/// and the player asks again: the world now holds no such user, which tells that the deletion is done, and the device
/// keeps no sign-in. Before, each try after failed as a network error, for good.
TEST(HostileServerSignIn, ADeletionAskedAgainOfAUserThatTheWorldNoLongerHoldsIsDone) {
    std::atomic<bool> deleted = false;
    test::ScriptedGameServer server([&](const std::string& text) {
        const json request = json::parse(text);
        const auto refusal = [&](const char* error, const char* kind) {
            return json{{"id", request.at("id")}, {"error", error}, {"kind", kind}};
        };
        if (request.at("op") == "delete_user")
            return Reply{{(deleted.exchange(true) ? refusal("the device is not signed in as this user", "refused")
                                                  : refusal("the database cannot be reached", "unavailable"))
                              .dump()}};
        if (request.at("op") == "hello" && request.contains("user") && deleted) {
            json unknown = refusal("the world holds no such user", "refused");
            unknown[server_protocol::kUnknownUser] = true;
            return Reply{{unknown.dump()}};
        }
        return Honest(request);
    });
    ScratchFolder folder;
    SignInAt(folder, server);
    Platform platform({folder.path});
    test::Answers<AuthResult> done;
    platform.signIn->DeleteUser(done.Callback());
    const AuthResult told = done.Next(kPatience);
    ASSERT_FALSE(told.Succeeded()) << "as the server said";
    platform.signIn->DeleteUser(done.Callback());
    const AuthResult again = done.Next(kPatience);
    EXPECT_TRUE(again.Succeeded()) << (again.errors.empty() ? "" : again.errors[0].message);
    EXPECT_FALSE(platform.signIn->CurrentUser());
}

/// The player deletes their account, and the game server answers that it is done with fields of its own beside it,
/// named as the game's own notes of a refused device are but of other types: the deletion is done, as the server
/// said, and the device keeps no sign-in.
TEST(HostileServerSignIn, ADeletionAnsweredDoneWithStrangeFieldsBesideIsDone) {
    const json answers[] = {
        {{"signed_out", "yes"}},
        {{"signed_out", true}, {"answer_lost", 1}},
        {{"answer_lost", json::array()}, {"signed_out", nullptr}},
    };
    for (const json& fields : answers) {
        test::ScriptedGameServer server(AnsweringWith("delete_user", fields));
        ScratchFolder folder;
        SignInAt(folder, server);
        Platform platform({folder.path});
        test::Answers<AuthResult> done;
        platform.signIn->DeleteUser(done.Callback());
        const AuthResult result = done.Next(kPatience);
        EXPECT_TRUE(result.Succeeded()) << fields;
        EXPECT_FALSE(platform.signIn->CurrentUser()) << fields;
    }
}

}  // namespace
}  // namespace bf::platform
