#include <filesystem>
#include <thread>

#include "core/localization/LocalizationManager.h"
#include "core/popups/LoadingPopup.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/cloud/FirebaseDBMgr.h"
#include "data/cloud/MainThreadDispatcher.h"
#include "data/player/PlayerDataArchive.h"
#include "data/time/ServerTimeManager.h"
#include "data/time/TimeEventManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "harness/GameTest.h"
#include "harness/NetworkErrorTest.h"
#include "platform/Files.h"
#include "platform/FullDisk.h"
#include "platform/Platform.h"
#include "platform/database/TestServer.h"
#include "platform/device/DataFolder.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using testing::ElementsAre;

class Saving : public NetworkErrorTest {
protected:
    void SetUp() override {
        StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
        WaitForSaves();
        network = BFNetworkManager::Instance();
    }

    static void Earn(int gold) { WalletDataArchive::Of(ItemIndex::Gold).Add(gold, "test"); }
    static Json StoredGold() { return DbGet("user_data_live/$user/player/coin"); }
    Action Note(int step) {
        return [this, step] { steps.push_back(step); };
    }

    Object screen;
    Ref<BFNetworkManager> network;
    std::vector<int> steps;
};

TEST_F(Saving, RequestsAreServedInOrderEachWithOneUpdateEvenWhenNothingIsDirty) {
    const int updatesBefore = updatesSent;
    Earn(1);
    Earn(2);
    Wait(1);
    EXPECT_EQ(StoredGold(), 100) << "marking writes nothing";
    LoadingPopup::Instance()->SetOnUI();
    for (const int step : {1, 2, 3}) network->SaveData(screen, Note(step), false);
    WaitForSaves();
    EXPECT_THAT(steps, ElementsAre(1, 2, 3));
    EXPECT_EQ(updatesSent - updatesBefore, 3);
    EXPECT_EQ(StoredGold(), 103);
    EXPECT_FALSE(LoadingPopup::Instance()->IsOpen()) << "any commit releases the popup";
}

TEST_F(Saving, ACommitOutlivesItsScreenButItsCallbackDoesNot) {
    Earn(5);
    network->SaveData(Object(), Note(1), true);
    WaitForSaves();
    EXPECT_EQ(StoredGold(), 105);
    EXPECT_TRUE(steps.empty());
}

TEST_F(Saving, AnOutageIsError301AndTheRetryWritesTheCurrentState) {
    SetReachable(false);
    Earn(5);
    network->SaveData(screen, Note(1), true);
    EXPECT_EQ(AwaitError(), 301);
    EXPECT_TRUE(network->isWaitingForSaveData());
    Earn(7);
    SetReachable(true);
    Retry();
    WaitForSaves();
    EXPECT_THAT(steps, ElementsAre(1));
    EXPECT_EQ(StoredGold(), 112);
}

TEST_F(Saving, AFullDiskIsError302AndTheRetryLosesNothing) {
    Earn(5);
    network->SaveData(screen, Note(1), true);
    EXPECT_EQ((test::FullDisk(), AwaitError()), 302);
    EXPECT_EQ(StoredGold(), 100);
    Retry();
    WaitForSaves();
    EXPECT_THAT(steps, ElementsAre(1));
    Restart();
    Launch();
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 105);
}

/// The settings popup's choices are the device's, written on their own; one that the disk had no room for goes along
/// with the next save that has, wherever the record is kept, so the player who freed space meanwhile finds them at the
/// next start.
void ChooseSettingsOnAFullDiskThenSaveAndStartAgain(Driver& game) {
    {
        const test::FullDisk full;
        LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::German);
        PlayerDataArchive::SetBgmMute(true);
    }
    WalletDataArchive::Of(ItemIndex::Gold).Add(5, "test");
    BFNetworkManager::Instance()->SaveData(
        Object(), [] {}, true);
    game.WaitForSaves();
    game.Restart();
    game.Launch();
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage(), LocalizationManager::LanguageType::German);
    EXPECT_TRUE(PlayerDataArchive::IsBgmMute());
}

TEST_F(Saving, ALanguageAndSoundChosenOnAFullDiskAreKeptByTheNextSaveOnceThereIsRoom) {
    ChooseSettingsOnAFullDiskThenSaveAndStartAgain(*this);
}

TEST_F(Saving, AFolderRemovedWhileThePlayerPlaysComesBackWithTheRecordAndTheSignIn) {
    Earn(5);
    network->SaveData(screen, Note(1), false);
    WaitForSaves();
    std::filesystem::remove_all(dataFolder.path);
    Earn(7);
    network->SaveData(screen, Note(2), true);
    WaitForSaves();
    EXPECT_THAT(steps, ElementsAre(1, 2));
    EXPECT_EQ(StoredGold(), 112);
    EXPECT_TRUE(std::filesystem::exists(dataFolder.path / "sign_in.json"))
        << "without it the next start signs a new player in beside the record";
    Restart();
    Launch();
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 112);
}

/// A player who quits before the next save still finds the folder, with who they are and all that was saved before it
/// was removed, at the next start, rather than starting as a new player.
void RemoveTheFolderSinceTheLastSaveAndStartAgain(GameTest& game, const platform::ScratchFolder& folder) {
    const std::string player = game.User();
    WalletDataArchive::Of(ItemIndex::Gold).Add(7, "test");
    BFNetworkManager::Instance()->SaveData(
        Object(), [] {}, true);
    game.WaitForSaves();
    std::filesystem::remove_all(folder.path);
    game.Restart();
    game.Launch();
    EXPECT_EQ(game.User(), player);
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 107);
}

TEST_F(Saving, AFolderRemovedSinceTheLastSaveComesBackWhenTheGameEnds) {
    RemoveTheFolderSinceTheLastSaveAndStartAgain(*this, dataFolder);
}

/// The folder made again is this game's as the first one was: held, so that another game started on it is refused
/// rather than opening the record beside this one, and with the settings that the game was started with, such as the
/// world it plays in, as they were written; the preferences come back too, and nothing that the game never read.
TEST_F(Saving, AFolderRemovedWhileThePlayerPlaysComesBackHeldAndWithTheSettingsAndPreferences) {
    namespace fs = std::filesystem;
    const std::string settings = "{\"store_page\": \"https://example.org/store\"}\n";
    platform::WriteFileAtomically(dataFolder / "settings.json", settings);
    Restart();
    Launch();
    network = BFNetworkManager::Instance();
    const platform::DataFolderLock held(dataFolder.path);
    fs::remove_all(dataFolder.path);
    Earn(7);
    network->SaveData(screen, Note(1), true);
    WaitForSaves();
    EXPECT_THAT(steps, ElementsAre(1));
    EXPECT_THAT([&] { platform::DataFolderLock(dataFolder.path); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("another game is running")));
    EXPECT_EQ(platform::ReadFileIfPresent(dataFolder / "settings.json"), settings);
    EXPECT_EQ(fs::status(dataFolder / "settings.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::exists(dataFolder / "preferences.json"));
    EXPECT_FALSE(fs::exists(dataFolder / "remote_config.json"));
    Restart();
    Launch();
    EXPECT_EQ(platform::Platform::Current().settings.storePage, "https://example.org/store");
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 107);
}

/// A player of a shared world, whose record is kept there and whose folder holds the world's address and who they are.
class SavingOnAServer : public GameTest {
protected:
    SavingOnAServer() {
        platform::WriteFileAtomically(dataFolder / "settings.json", Json{{"server_url", server.Url()}}.dump());
        StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
        WaitForSaves();
    }

    test::TestGameServer server;
};

/// Nothing of the record is in the folder, so the next save is what finds it removed: it makes the folder again, held,
/// with the settings and who is signed in, and the next start plays on as that player in that world rather than as a
/// new player on this computer alone.
TEST_F(SavingOnAServer, AFolderRemovedWhileThePlayerPlaysComesBackHeldWithTheWorldAndTheSignIn) {
    namespace fs = std::filesystem;
    const auto settings = platform::ReadFileIfPresent(dataFolder / "settings.json");
    const auto signedIn = platform::ReadFileIfPresent(dataFolder / "sign_in.json");
    const std::string player = User();
    const platform::DataFolderLock held(dataFolder.path);
    fs::remove_all(dataFolder.path);
    WalletDataArchive::Of(ItemIndex::Gold).Add(7, "test");
    BFNetworkManager::Instance()->SaveData(
        Object(), [] {}, true);
    WaitForSaves();
    EXPECT_THAT([&] { platform::DataFolderLock(dataFolder.path); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("another game is running")));
    EXPECT_EQ(platform::ReadFileIfPresent(dataFolder / "settings.json"), settings);
    EXPECT_EQ(platform::ReadFileIfPresent(dataFolder / "sign_in.json"), signedIn);
    EXPECT_TRUE(fs::exists(dataFolder / "preferences.json"));
    Restart();
    Launch();
    EXPECT_EQ(User(), player);
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 107);
}

TEST_F(SavingOnAServer, ALanguageAndSoundChosenOnAFullDiskAreKeptByTheNextSaveOnceThereIsRoom) {
    ChooseSettingsOnAFullDiskThenSaveAndStartAgain(*this);
}

TEST_F(SavingOnAServer, AFolderRemovedSinceTheLastSaveComesBackWhenTheGameEnds) {
    RemoveTheFolderSinceTheLastSaveAndStartAgain(*this, dataFolder);
}

TEST_F(Saving, OneRetryResumesEveryStepThatFailed) {
    failReads = failWrites = true;
    Earn(5);
    network->SaveData(screen, Note(1), false);
    Frames(1);
    network->PostData(screen, "board/me", 9, Note(2));
    network->RetrieveData(screen, "board", [this](const DataSnapshot&) { steps.push_back(3); });
    Wait(1);
    failReads = failWrites = false;
    Retry();
    WaitForSaves();
    Wait(1);
    EXPECT_THAT(steps, testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_EQ(StoredGold(), 105);
    EXPECT_EQ(DbGet("board/me"), 9);
}

TEST_F(Saving, SubscriptionsAndTimedEventsEndWithTheirOwner) {
    auto archive = std::make_unique<Object>();
    FirebaseDBMgr::Instance()->AddValueChanged(*archive, "news", [this](const ValueChangedEventArgs& change) {
        steps.push_back(change.Snapshot.Exists() ? change.Snapshot.Value().get<int>() : 0);
    });
    TimeEventManager::Instance()->AddEvent(*archive, ServerTimeManager::Instance()->UniversalNow().AddSeconds(5),
                                           Note(9));
    Frames(2);
    DbSet("news", 1);
    Frames(2);
    DbSet("news", 2);
    archive.reset();
    Wait(10);
    EXPECT_THAT(steps, ElementsAre(0, 1));
}

TEST_F(Saving, DueEventsFireNewestFirstAndOneAddedMeanwhileWaitsAFrame) {
    const auto events = TimeEventManager::Instance();
    const DateTime soon = ServerTimeManager::Instance()->UniversalNow().AddHours(1).WithZone(DateTime::Zone::Unmarked);
    events->AddEvent(screen, soon, Note(1));
    events->AddEvent(screen, DateTime::Min(), Note(2));
    events->AddEvent(screen, DateTime::Min(), [&] {
        steps.push_back(3);
        events->AddEvent(screen, DateTime::Min(), Note(4));
    });
    Frames(1);
    EXPECT_THAT(steps, ElementsAre(3, 2));
    Skip(3590);
    EXPECT_THAT(steps, ElementsAre(3, 2, 4));
    Wait(11);
    EXPECT_THAT(steps, ElementsAre(3, 2, 4, 1));
}

using Dispatcher = GameTest;

TEST_F(Dispatcher, KeepsEachThreadsOrderAndRunsNestedActionsInTheSameFrame) {
    std::array<std::vector<int>, 4> received;
    {
        std::vector<std::jthread> threads;
        for (auto& list : received) {
            threads.emplace_back([&list] {
                for (int i = 0; i < 2000; ++i) MainThreadDispatcher::EnqueueAction([&list, i] { list.push_back(i); });
            });
        }
        Frames(3);
    }
    bool nested = false;
    MainThreadDispatcher::EnqueueAction([&] { MainThreadDispatcher::EnqueueAction([&] { nested = true; }); });
    Frames(1);
    EXPECT_TRUE(nested);
    for (const auto& list : received) EXPECT_TRUE(list.size() == 2000 && std::ranges::is_sorted(list));
}

}  // namespace
}  // namespace bf
