#include "data/cloud/BFNetworkManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "harness/NetworkErrorTest.h"
#include "platform/Files.h"
#include "platform/database/TestServer.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using Enums::ItemIndex;

/// A game on a server of the test's own, which the test stops and starts under it.
class ServerFaults : public NetworkErrorTest {
protected:
    ServerFaults() {
        PointAt(database.playerAddress);
        Restart();
    }

    void PointAt(const std::string& address) {
        platform::WriteFileAtomically(dataFolder / "settings.json", Json{{"database_url", address}}.dump());
    }
    static void Earn(int gold) { WalletDataArchive::Of(ItemIndex::Gold).Add(gold, "test"); }
    static Json StoredGold() { return DbGet("user_data_live/$user/player/coin"); }

    std::unique_ptr<test::TestServer> server = test::TestServer::Own();
    test::TestServer::Database database = server->NewDatabase();
};

TEST_F(ServerFaults, AServerStoppedInPlayIsError302AtTheSaveAndTheRetryOnceItIsBackLosesNothing) {
    StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
    WaitForSaves();
    server->Stop();
    Earn(5);
    BFNetworkManager::Instance()->SaveData(
        Object(), [] {}, true);
    EXPECT_EQ(AwaitError(), 302);
    Earn(7);
    Retry();
    EXPECT_EQ(AwaitError(), 302) << "still down";

    server->Start();
    Retry();
    WaitForSaves();
    EXPECT_EQ(StoredGold(), 112);
    Restart();
    WaitForPanel("MainMenuUIController");
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 112);
}

TEST_F(ServerFaults, AServerDownAtLaunchIsError102AndTheGameStartsOnceItIsBack) {
    server->Stop();
    Restart();
    TapWhenReady("ConsentSheet/accept");
    EXPECT_EQ(AwaitError(), 102);
    server->Start();
    Retry();
    // A new player begins in the first battle.
    WaitForPanel("ChoiceUIController_AB", 60);
    EXPECT_NE(User(), "");
}

/// A refused password is the sign-in error; the password of the address reaches neither the screen nor the analytics.
TEST_F(ServerFaults, ARefusedConnectionIsError102AndShowsNoPassword) {
    const std::string wrong = "wrongpassword9000";
    std::string address = database.playerAddress;
    address.replace(address.find(':', address.find("://") + 3) + 1,
                    address.find('@') - address.find(':', address.find("://") + 3) - 1, wrong);
    PointAt(address);
    Restart();
    TapWhenReady("ConsentSheet/accept");
    EXPECT_EQ(AwaitError(), 102);
    for (const auto& item : Items()) EXPECT_EQ(item.text.find(wrong), std::string::npos) << item.text;
    const auto analytics = platform::ReadFileIfPresent(dataFolder / "analytics.jsonl");
    EXPECT_EQ(analytics.value_or("").find(wrong), std::string::npos);
}

}  // namespace
}  // namespace bf
