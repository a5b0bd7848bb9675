#include <fmt/format.h>

#include <functional>
#include <thread>

#include "data/cloud/BFNetworkManager.h"
#include "data/mail/MailDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "harness/GameTest.h"
#include "platform/Files.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"
#include "services/account/FirebaseAuthMgr.h"
#include "support/record/Json.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {
namespace {

using Enums::ItemIndex;

/// The player's game is open on the first device, a linked player in the lobby, when the player signs in with the
/// account on a second device and plays there. The second device speaks to the server as a game does.
class AccountMovedInPlay : public GameTest {
protected:
    AccountMovedInPlay() {
        platform::WriteFileAtomically(dataFolder / "settings.json", Json{{"server_url", server.Url()}}.dump());
        StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
        for (const char* control : {"menu/open", "menu/settings", "account", "Google"}) TapWhenReady(control);
        ProveAlder();
        if (!WaitUntil([] { return !IsOpen("ConnectAccountUIController"); }))
            throw std::runtime_error("the account was not linked");
        EXPECT_TRUE(FirebaseAuthMgr::IsLinked(Enums::ProviderType::Google));
        account = User();
    }

    /// Names Google's stand-in account "Alder Ash" in its sheet and types its secret.
    void ProveAlder() {
        TapWhenReady("AccountPickerSheet/name");
        Type("Alder Ash");
        Tap("AccountPickerSheet/ok");
        TapWhenReady("AccountSecretSheet/secret");
        Type("oak-tree");
        Tap("AccountSecretSheet/ok");
    }

    /// The second device signs in with the account and saves the player with this much gold.
    void PlayOnTheSecondDevice(int gold) {
        const Json signedIn = platform::TestGame(server.Url())
                                  .Call({{"op", "sign_in_with"},
                                         {"provider", "google.com"},
                                         {"account", "Alder Ash"},
                                         {"secret", "oak-tree"}});
        ASSERT_EQ(signedIn.value("user", ""), account) << signedIn;
        second.emplace(server.Url(), platform::ServerCaller{signedIn.at("user"), signedIn.at("device_secret")});
        Json player = second->Read(Player());
        player["coin"] = gold;
        ASSERT_EQ(second->Write(Player(), player.dump()), std::nullopt);
    }

    /// The first device earns gold and saves, and the game says that the account is played on another device, where
    /// it said that the progress was not saved, with a retry that could never succeed.
    void EarnAndSaveOnTheFirstDevice() {
        WalletDataArchive::Of(ItemIndex::Gold).Add(5, "test");
        BFNetworkManager::Instance()->SaveData(
            Object(), [] {}, true);
        EXPECT_TRUE(WaitUntil([] { return Shows("Played on Another Device") || IsOpen("NetworkErrorUIController"); }));
        EXPECT_TRUE(Shows("Played on Another Device")) << testing::PrintToString(Panels());
        EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    }

    std::string Player() const { return "user_data_live/" + account + "/player"; }

    /// The operator mails the player, as the world's operator does, past the game server.
    void MailThePlayer(const std::string& id) {
        const Json mail = {{"id", id},
                           {"title", "text_rewards"},
                           {"created_at", "2026-03-01T00:00:00Z"},
                           {"send_at", "2026-03-01T00:00:00Z"},
                           {"expired_at", "2026-03-09T00:00:00Z"},
                           {"reward", Json::array({{{"idx", 3}, {"cnt", 30}}})}};
        test::TestServer::Shared().AdminQuery(
            server.Db().name,
            fmt::format("SELECT api.update(NULL, NULL, 'user_data_live/{}/mail_data/mail_list', '{}')", account,
                        Json::array({Json::array({id, mail})}).dump()));
    }
    /// The world tells of a change in its own time, not in the game's frames: each frame waits a little of it.
    bool InTheWorldsTime(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return condition();
        });
    }
    bool Arrives(const std::string& id) {
        return InTheWorldsTime(
            [&] { return MailDataArchive::Instance() && MailDataArchive::Instance()->GetMail(id) != nullptr; });
    }

    test::TestGameServer server;
    std::string account;
    std::optional<platform::TestGame> second;
};

/// Signing in there with the account brings it back with what the second device saved, and the game saves on.
TEST_F(AccountMovedInPlay, TheGameSaysSoAndSignsInAgainWithWhatTheOtherDeviceSaved) {
    PlayOnTheSecondDevice(7777);
    EarnAndSaveOnTheFirstDevice();
    EXPECT_EQ(second->Read(Player()).at("coin"), 7777) << "the device that the account left overwrote its progress";

    const Ref<MainMenuUIController> leftBehind = MainMenuUIController::Instance();
    const auto signIn = [&] { return platform::ReadFileIfPresent(dataFolder / "sign_in.json"); };
    const auto signedOut = signIn();
    TapWhenReady("DefaultPopup/ok");
    ProveAlder();
    ASSERT_TRUE(WaitUntil([&] { return signIn() != signedOut; }));
    // As the sign-in is kept, and before the game starts again, what the game left behind holds is committed once more,
    // outside the queue of saves, as a mail's claim is.
    WalletDataArchive::Of(ItemIndex::Gold).Add(50, "test");
    BFNetworkManager::Instance()->PostDataArchive(Object(), [] {});
    ASSERT_TRUE(WaitUntil([&] { return !leftBehind; }, 60)) << "the game did not start again";
    WaitForPanel("MainMenuUIController", 60);
    EXPECT_EQ(User(), account);
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 7777);
    WalletDataArchive::Of(ItemIndex::Gold).Add(3, "test");
    BFNetworkManager::Instance()->SaveData(
        Object(), [] {}, true);
    WaitForSaves();
    EXPECT_EQ(DbGet("user_data_live/$user/player/coin"), 7780);
    EXPECT_TRUE(second->Read(Player()).is_string()) << "the second device, which the account left in turn, still reads";
}

/// The first device is left in the lobby when the account moves, and saves nothing: the operator's mail comes, which
/// its watch is refused. The game says that the account is played on another device, and signing in there again
/// brings the mail. The game said nothing, heard no mail nor anything else for as long as it was left open, and its
/// player had no way to know why.
TEST_F(AccountMovedInPlay, AMailToTheDeviceThatTheAccountLeftSaysSoAndArrivesOnceSignedInAgain) {
    PlayOnTheSecondDevice(7777);
    MailThePlayer("gift");
    // The refusal of the mail's watch comes from the world, in its own time.
    ASSERT_TRUE(InTheWorldsTime([] { return Shows("Played on Another Device"); })) << testing::PrintToString(Panels());

    TapWhenReady("DefaultPopup/ok");
    ProveAlder();
    WaitForPanel("MainMenuUIController", 60);
    EXPECT_TRUE(Arrives("gift"));
    MailThePlayer("later");
    EXPECT_TRUE(Arrives("later"));
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 7777);
}

/// The player is in a battle on the first device when they sign in with the account on the second and play there. The
/// battle won, the first device's save is refused: the game says that the account is played on another device, and
/// that notice takes the player's tap, so that signing in there again brings back what the second device saved. The
/// result waits for its save behind the loading popup, which lay over the notice and kept every tap from it for good.
TEST_F(AccountMovedInPlay, ABattleWonAfterTheAccountMovedLeavesTheNoticeAnswerable) {
    StartBattle({Enums::StageDifficulty::Normal, 1, 3});
    PlayOnTheSecondDevice(7777);
    EndBattle(true);
    ASSERT_TRUE(WaitUntil([] { return Shows("Played on Another Device"); }));
    Wait(5);

    TapWhenReady("DefaultPopup/ok", 10);
    ProveAlder();
    WaitForPanel("MainMenuUIController", 60);
    EXPECT_EQ(User(), account);
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 7777);
    EXPECT_FALSE(IsOpen("LoadingPopup"));
}

/// The player, back on the first device, asks it to delete the account, which has moved to the second meanwhile. The
/// first device says that the account is played on another device; the account and what the second device saved stay.
/// The server's refusal of the device was taken for a deletion that had gone through, and the game said that the
/// account was deleted.
TEST_F(AccountMovedInPlay, ADeletionAskedOnTheDeviceThatTheAccountLeftDeletesNothing) {
    PlayOnTheSecondDevice(7777);
    for (const char* control : {"account", "ConnectAccountUIController/delete", "DeleteAccountUIController/check",
                                "DeleteAccountUIController/delete"})
        TapWhenReady(control);

    EXPECT_TRUE(WaitUntil([] { return Shows("Played on Another Device") || Shows("Account Deleted"); }));
    EXPECT_TRUE(Shows("Played on Another Device")) << testing::PrintToString(Panels());
    EXPECT_FALSE(Shows("Account Deleted"));
    EXPECT_EQ(second->Read(Player()).at("coin"), 7777);
}

/// Back on the first device, the player links a second way of signing in, while the account has moved to the second
/// device. The game says that the account is played on another device, where the link failed without a word.
TEST_F(AccountMovedInPlay, ALinkAskedOnTheDeviceThatTheAccountLeftSaysWhy) {
    PlayOnTheSecondDevice(7777);
    TapWhenReady("account");
    TapWhenReady("Apple");
    ProveAlder();

    EXPECT_TRUE(WaitUntil([] { return Shows("Played on Another Device"); })) << testing::PrintToString(Panels());
    EXPECT_FALSE(FirebaseAuthMgr::IsLinked(Enums::ProviderType::Apple));
}

/// Starting as a new player leaves the account's progress with the account, and nothing of it on this device.
TEST_F(AccountMovedInPlay, TheGameSaysSoAndStartsAsANewPlayer) {
    PlayOnTheSecondDevice(7777);
    EarnAndSaveOnTheFirstDevice();

    TapWhenReady("DefaultPopup/second");
    WaitForPanel("ChoiceUIController_AB", 60);
    EXPECT_NE(User(), account);
    EXPECT_NE(User(), "");
    EXPECT_NE(WalletDataArchive::Of(ItemIndex::Gold).Value(), 7777);
    EXPECT_EQ(second->Read(Player()).at("coin"), 7777);
}

}  // namespace
}  // namespace bf
