#include "harness/GameTest.h"
#include "platform/Files.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"
#include "services/account/FirebaseAuthMgr.h"
#include "support/record/Json.h"

namespace bf {
namespace {

/// The player copied the data folder to a second computer, and the game is open on the first while they link the
/// player there with Google's stand-in account "Yew Root". The copy holds the same device's secret, and speaks to
/// the server as a game does.
class CopiedFolderInPlay : public GameTest {
protected:
    CopiedFolderInPlay() {
        platform::WriteFileAtomically(dataFolder / "settings.json", Json{{"server_url", server.Url()}}.dump());
        StartAt({.chapter = 1, .stage = 2});
        const Json signIn = ParseJson(*platform::ReadFileIfPresent(dataFolder / "sign_in.json"));
        platform::TestGame copy(server.Url(), {signIn.at("user_id"), signIn.at("device_secret")});
        const Json linked =
            copy.Call({{"op", "link"}, {"provider", "google.com"}, {"account", "Yew Root"}, {"secret", "oak-tree"}});
        if (linked.value("status", "") != "ok") throw std::runtime_error("the copy did not link: " + linked.dump());
    }

    /// Links Google's stand-in account of that name from the open lobby.
    void LinkGoogle(const std::string& account) {
        for (const char* control : {"menu/open", "menu/settings", "account", "Google"}) TapWhenReady(control);
        TapWhenReady("AccountPickerSheet/name");
        Type(account);
        Tap("AccountPickerSheet/ok");
        TapWhenReady("AccountSecretSheet/secret");
        Type("oak-tree");
        Tap("AccountSecretSheet/ok");
    }

    test::TestGameServer server;
};

/// The player links another Google account on the first computer: the game says that the player is linked with a
/// Google account already and shows it linked, as the world holds it, where it said nothing and left its button to
/// fail the same way at every try, the player none the wiser that the account they named was never linked.
TEST_F(CopiedFolderInPlay, LinkingAnotherAccountSaysThatThePlayerIsLinkedAlready) {
    LinkGoogle("Fir Cone");
    ASSERT_TRUE(WaitUntil([] { return Shows("This player is linked with another Google account already."); }))
        << testing::PrintToString(Panels());
    EXPECT_TRUE(WaitUntil([] { return !IsOpen("LoadingPopup"); }));
    EXPECT_TRUE(FirebaseAuthMgr::IsLinked(Enums::ProviderType::Google));
    EXPECT_TRUE(Shows("Linked with Google"));
}

}  // namespace
}  // namespace bf
