#include "platform/sign_in/SignIn.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <thread>

#include "platform/Answers.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/ScratchFolder.h"
#include "platform/sign_in/IdentityProvider.h"

namespace bf::platform {
namespace {

using test::Await;

struct PicksAda : Prompts {
    void PickAccount(const std::string&, Choice answer) override { answer("ada"); }
};

AuthErrorCode CodeOf(const AuthResult& result) { return result.errors.at(0).code; }

TEST(SignIn, TheAnonymousUserArrivesOnAWorkerAndPersistsInAPrivateFile) {
    platform::ScratchFolder folder;
    std::string id;
    {
        Platform platform({folder.path});
        test::Answers<std::thread::id> thread;
        platform.signIn->SignInAnonymously(
            [report = thread.Callback()](AuthResult) { report(std::this_thread::get_id()); });
        EXPECT_NE(thread.Next(), std::this_thread::get_id());
        id = platform.signIn->CurrentUser().value().id;
    }
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder / "sign_in.json").permissions(), perms::owner_read | perms::owner_write);
    EXPECT_EQ(Platform({folder.path}).signIn->CurrentUser().value().id, id);
}

// The stored sign-in is read before the network is asked, by the device's own sign-in as by a shared world's, so that a
// damaged one is told as such while the network is away too.
TEST(SignIn, ADamagedStoredSignInIsAStorageFailureWhetherOrNotTheNetworkIsThere) {
    for (const bool sharedWorld : {false, true}) {
        for (const bool reachable : {true, false}) {
            const std::string what = fmt::format("{}, {}", sharedWorld ? "a shared world" : "this device alone",
                                                 reachable ? "online" : "offline");
            platform::ScratchFolder folder;
            // Nothing answers there: the sign-in must fail before it calls.
            if (sharedWorld) WriteFileAtomically(folder / "settings.json", R"({"server_url": "ws://127.0.0.1:9"})");
            WriteFileAtomically(folder / "sign_in.json", R"({"user_id": "u1)");
            Platform platform({folder.path});
            platform.reachable = reachable;
            const AuthResult result = Await<AuthResult>(*platform.signIn, &SignIn::SignInAnonymously);
            ASSERT_FALSE(result.Succeeded()) << what;
            EXPECT_EQ(CodeOf(result), AuthErrorCode::Storage) << what;
            EXPECT_EQ(ReadFileIfPresent(folder / "sign_in.json"), R"({"user_id": "u1)") << what;
            if (sharedWorld || !reachable) continue;
            // Nor does an account that the player picks write over it.
            platform.prompts = std::make_unique<PicksAda>();
            const AuthResult switched =
                Await<AuthResult>(*platform.signIn, &SignIn::SignInWith, Credential{"google.com"});
            ASSERT_FALSE(switched.Succeeded()) << what;
            EXPECT_EQ(CodeOf(switched), AuthErrorCode::Storage) << what;
            EXPECT_EQ(ReadFileIfPresent(folder / "sign_in.json"), R"({"user_id": "u1)") << what;
        }
    }
}

TEST(SignIn, ATokenIsOnlyGoodWithItsNonceAndNeitherShowsInAnError) {
    Platform platform({});
    platform.prompts = std::make_unique<PicksAda>();
    SignIn& service = *platform.signIn;
    Await<AuthResult>(service, &SignIn::SignInAnonymously);
    const std::string token =
        Await<IdentityResult>(*platform.identityProvider, &IdentityProvider::RequestToken,
                              IdentityRequest{.providerId = "apple.com", .hashedNonce = Sha256Hex("right")})
            .idToken;

    const auto refused = Await<AuthResult>(service, &SignIn::Link, Credential{"apple.com", token, "wrong"});
    EXPECT_EQ(CodeOf(refused), AuthErrorCode::InvalidCredential);
    EXPECT_THAT(refused.errors[0].message, testing::Not(testing::ContainsRegex("wrong|token:")));
    EXPECT_TRUE(Await<AuthResult>(service, &SignIn::Link, Credential{"apple.com", token, "right"}).Succeeded());
    EXPECT_THAT(service.CurrentUser()->providerIds, testing::ElementsAre("apple.com"));
}

/// Deleting a linked account asks for a proof of identity of the last five minutes by the device's clock, however the
/// clock has been set since the proof: set back an hour or a year, it makes no old proof recent.
TEST(SignIn, DeletingALinkedAccountAsksForAProofOfTheLastFiveMinutesWhereverTheClockWasSetSince) {
    using std::chrono::hours, std::chrono::minutes;
    for (const auto& [since, isDeleted] : {std::pair(minutes(4), true),
                                           {minutes(6), false},
                                           {minutes(-4), true},
                                           {hours(-1), false},
                                           {hours(-24 * 365), false}}) {
        SCOPED_TRACE(since.count());
        WallTime now = WallTime() + hours(24 * 365 * 57);
        Platform platform({.wallClock = [&] { return now; }});
        platform.prompts = std::make_unique<PicksAda>();
        Await<AuthResult>(*platform.signIn, &SignIn::SignInAnonymously);
        ASSERT_TRUE(Await<AuthResult>(*platform.signIn, &SignIn::Link, Credential{"google.com"}).Succeeded());
        now += since;
        const AuthResult deleted = Await<AuthResult>(*platform.signIn, &SignIn::DeleteUser);
        const std::optional<AuthErrorCode> refusal =
            deleted.Succeeded() ? std::nullopt : std::optional(CodeOf(deleted));
        EXPECT_EQ(refusal, isDeleted ? std::nullopt : std::optional(AuthErrorCode::RequiresRecentLogin));
    }
}

}  // namespace
}  // namespace bf::platform
