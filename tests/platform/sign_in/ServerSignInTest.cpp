/*
 * Checks that the identity a player has in one world stays with that world when the game is
 * pointed at another server. Each step writes settings.json with PointAt, builds a Platform on the
 * same scratch folder and lets it go out of scope before the next step, so what carries over is
 * what the folder holds. One test reads the raw messages that two scripted servers received, to
 * show where a secret went. Another uses a TestGameServer and stored coins to show that the player
 * and their record come back.
 */
#include "platform/sign_in/ServerSignIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Answers.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/ScratchFolder.h"
#include "platform/database/TestServer.h"
#include "support/text/Strings.h"

namespace bf::platform {
namespace {

using nlohmann::json;
using test::Await;
using Reply = test::ScriptedGameServer::Reply;

// Passed to Next wherever an answer has to come by way of a scripted server.
constexpr auto kPatience = std::chrono::seconds(20);

// The rows fix the rule: the host must be the same, compared without regard to case, while port
// and path may differ. Going from ws to wss is allowed and from wss to ws is not. An unknown
// giver, or an address without a scheme, proves nothing.
TEST(ServerSignIn, ADeviceSecretProvesTheDeviceOnlyOnTheHostThatGaveIt) {
    struct Case {
        const char* givenBy;
        const char* server;
        bool proves;
    };
    const Case cases[] = {
        {"ws://127.0.0.1:8790", "ws://127.0.0.1:8790", true},
        // The world moved to another port, or behind nginx under the same name.
        {"ws://127.0.0.1:8790", "ws://127.0.0.1:9100", true},
        {"wss://play.example.org/world", "wss://PLAY.example.org:8443/", true},
        {"ws://play.example.org:8790", "wss://play.example.org/world", true},
        {"ws://[::1]:8790", "ws://[::1]:9100", true},
        // Another world's server, or one in the clear for a secret given over TLS.
        {"ws://127.0.0.1:8790", "ws://localhost:8790", false},
        {"wss://play.example.org/", "wss://play.example.org.evil.example/", false},
        {"wss://play.example.org/", "wss://evil.example/play.example.org", false},
        {"wss://play.example.org/", "ws://play.example.org/", false},
        {"ws://[::1]:8790", "ws://[::2]:8790", false},
        {"", "ws://127.0.0.1:8790", false},
        {"ws://127.0.0.1:8790", "127.0.0.1:8790", false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ServerSignIn::MayProveAt(each.givenBy, each.server), each.proves)
            << each.givenBy << " -> " << each.server;
    }
}

/// A game server that answers as a server of the protocol does, and keeps what the games sent it.
struct RecordingServer {
    // `made` is the id that this server gives to a new user, so each world's players can be told
    // apart.
    explicit RecordingServer(std::string made)
        : made(std::move(made)), server([this](const std::string& text) { return Answer(text); }) {}

    // Answers with the request's own id and ok. For create_user with made "u_club" it adds the
    // user "u_club" and the secret "u_club_secret"; for read it adds a small value. The text is
    // stored as it came, before the answer is built, so a message is on record by the time its
    // sender hears back.
    Reply Answer(const std::string& text) {
        const json request = json::parse(text);
        {
            std::lock_guard lock(mutex);
            received.push_back(text);
        }
        json answer = {{"id", request.at("id")}, {"ok", true}};
        if (request.at("op") == "create_user") answer.update({{"user", made}, {"secret", made + "_secret"}});
        if (request.at("op") == "read") answer["value"] = {{"gold", 5}};
        return {{answer.dump()}};
    }

    // Looks for the text anywhere in the raw messages, so a secret is found whatever member
    // carries it.
    bool Received(const std::string& text) {
        std::lock_guard lock(mutex);
        return std::ranges::any_of(received,
                                   [&](const std::string& one) { return one.find(text) != std::string::npos; });
    }

    const std::string made;
    std::mutex mutex;
    std::vector<std::string> received;
    // Declared last, so it is built after the mutex and the list that Answer uses, and destroyed
    // before them.
    test::ScriptedGameServer server;
};

// An empty server writes settings without a server_url, which is how these tests play alone. The
// tests call this before they build the Platform that is to use it.
void PointAt(const ScratchFolder& folder, const std::string& server) {
    WriteFileAtomically(folder / "settings.json", server.empty() ? "{}" : json{{"server_url", server}}.dump());
}

// Answers the account prompt at once, so linking and switching need no player.
struct PicksAda : Prompts {
    void PickAccount(const std::string&, Choice answer) override { answer("ada"); }
};

/// A player of an earlier version, signed in at their club's world, points the game at another world's server (on
/// another host: here the same machine under another name). That server never sees the club's secret: the game signs
/// up a new player there, and once pointed back it is the club's player again.
TEST(ServerSignIn, AnotherWorldsServerNeverGetsTheSecretThatTheFirstWorldGave) {
    RecordingServer club("u_club"), other("u_other");
    const std::string clubUrl = club.server.Url();
    // The port stays the same and only the host name changes, so it is the name that makes this
    // another world.
    const std::string otherUrl = ReplaceAll(other.server.Url(), "127.0.0.1", "localhost");
    const ScratchFolder folder;
    // This file has no "server" member, as nothing yet says which world gave the secret.
    WriteFileAtomically(
        folder / "sign_in.json",
        json{{"user_id", "u_player"}, {"providers", json::array()}, {"device_secret", "s_player"}}.dump());
    PointAt(folder, clubUrl);
    {
        Platform platform({folder.path});
        test::Answers<DatabaseResult> read;
        // Reading as the stored player makes the game prove who it is, which sends s_player to the
        // club.
        platform.database->Read("user_data_live/u_player", read.Callback());
        EXPECT_FALSE(read.Next(kPatience).error);
    }
    ASSERT_TRUE(club.Received("s_player"));
    // A missing member reads as "" here, so the check fails with a message instead of throwing.
    EXPECT_EQ(json::parse(*ReadFileIfPresent(folder / "sign_in.json")).value("server", ""), clubUrl)
        << "the file does not name the server that took the secret";

    PointAt(folder, otherUrl);
    {
        Platform platform({folder.path});
        // The stored player belongs to the club, so at this address nobody is signed in until the
        // sign-in below.
        EXPECT_FALSE(platform.signIn->CurrentUser());
        test::Answers<AuthResult> signedIn;
        platform.signIn->SignInAnonymously(signedIn.Callback());
        ASSERT_TRUE(signedIn.Next(kPatience).Succeeded());
        EXPECT_EQ(platform.signIn->CurrentUser().value().id, "u_other");
        test::Answers<DatabaseResult> read;
        platform.database->Read("user_data_live/u_other", read.Callback());
        EXPECT_FALSE(read.Next(kPatience).error);
    }
    // Both the secret and the id are looked for, since neither may reach the other world.
    EXPECT_FALSE(other.Received("s_player"));
    EXPECT_FALSE(other.Received("u_player"));
    EXPECT_EQ(std::filesystem::status(folder / "sign_in.json").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // No sign-in is asked for from here on: each Platform must find its world's player in the
    // folder alone, so both identities have to be kept side by side.
    PointAt(folder, clubUrl);
    EXPECT_EQ(Platform({folder.path}).signIn->CurrentUser().value().id, "u_player");
    PointAt(folder, otherUrl);
    EXPECT_EQ(Platform({folder.path}).signIn->CurrentUser().value().id, "u_other");
}

/// A player plays alone, then in their club's world, then alone again, where the game writes who is signed in in each
/// of its ways, and then in the world again: each time they are the player they were there, with the record they left.
TEST(ServerSignIn, APlayerWhoPlaysAloneBetweenTimesInAWorldIsThemselvesInEach) {
    // One club serves every way, while each way gets a folder of its own and so new players.
    const test::TestGameServer club;
    const auto signIn = [](Platform& platform) {
        return Await<AuthResult>(*platform.signIn, &SignIn::SignInAnonymously).Succeeded();
    };
    // Gives a failure back as text, so a failed read shows its reason in the comparison with "7"
    // or "5".
    const auto coins = [](Platform& platform, const std::string& user) {
        const DatabaseResult read =
            Await<DatabaseResult>(*platform.database, &Database::Read, "user_data_live/" + user + "/coins");
        return read.error ? "failed: " + *read.error : read.json;
    };
    const auto save = [](Platform& platform, const std::string& user, const std::string& value) {
        return !Await<DatabaseResult>(*platform.database, &Database::Write, "user_data_live/" + user + "/coins", value)
                    .error;
    };
    struct Way {
        const char* name;
        std::function<AuthResult(Platform&)> write;
    };
    const Way ways[] = {
        {"links an account",
         [](Platform& platform) {
             return Await<AuthResult>(*platform.signIn, &SignIn::Link, Credential{"google.com"});
         }},
        {"switches to an account",
         [](Platform& platform) {
             return Await<AuthResult>(*platform.signIn, &SignIn::SignInWith, Credential{"google.com"});
         }},
        {"deletes the player and starts anew",
         [](Platform& platform) {
             const AuthResult deleted = Await<AuthResult>(*platform.signIn, &SignIn::DeleteUser);
             // A failed deletion is returned as it is, so the sign-in after it cannot hide the
             // failure.
             return deleted.Succeeded() ? Await<AuthResult>(*platform.signIn, &SignIn::SignInAnonymously) : deleted;
         }},
        {"keeps who is signed in again",
         [](Platform& platform) {
             // With the file gone, what the next Platform finds is what KeepAgain wrote. That must
             // include the club's player and not just the one who is signed in now.
             std::filesystem::remove(platform.DataFile("sign_in.json"));
             platform.signIn->KeepAgain();
             return AuthResult{};
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const ScratchFolder folder;
        std::string alone, member;
        PointAt(folder, "");
        {
            Platform platform({folder.path});
            ASSERT_TRUE(signIn(platform));
            alone = platform.signIn->CurrentUser().value().id;
            // The two records hold different values, 7 alone and 5 in the club, so a mix-up of
            // players shows in the coins as well as in the id.
            ASSERT_TRUE(save(platform, alone, "7"));
        }
        PointAt(folder, club.Url());
        {
            Platform platform({folder.path});
            ASSERT_TRUE(signIn(platform));
            member = platform.signIn->CurrentUser().value().id;
            ASSERT_TRUE(save(platform, member, "5"));
        }
        PointAt(folder, "");
        {
            Platform platform({folder.path});
            // Set before the way runs, because linking and switching ask the player to pick an
            // account.
            platform.prompts = std::make_unique<PicksAda>();
            ASSERT_TRUE(signIn(platform));
            EXPECT_EQ(platform.signIn->CurrentUser().value().id, alone);
            EXPECT_EQ(coins(platform, alone), "7");
            // The way may change who plays alone, so nothing is checked about that player
            // afterwards; what must survive is the club's player.
            ASSERT_TRUE(way.write(platform).Succeeded());
        }
        PointAt(folder, club.Url());
        Platform platform({folder.path});
        ASSERT_TRUE(signIn(platform));
        EXPECT_EQ(platform.signIn->CurrentUser().value().id, member);
        EXPECT_EQ(coins(platform, member), "5");
    }
}

}  // namespace
}  // namespace bf::platform
