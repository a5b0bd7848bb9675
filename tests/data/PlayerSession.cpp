/*
 * Runs the game's data layer without screens, on a platform that moves only when it is stepped.
 * Starting builds the platform, then the managers, then signs in and loads the record. Closing
 * tears these down but keeps the data folder, the clock's time and the analytics list in the
 * fixture, so a restart continues from them. Requests are asynchronous: a callback sets a flag and
 * the session runs frames until it sees it.
 */
#include "data/PlayerSession.h"

#include "config/GameConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/cloud/FirebaseDBMgr.h"
#include "data/cloud/MainThreadDispatcher.h"
#include "data/record/SaveKeys.h"
#include "data/stage/StageDataArchive.h"
#include "data/startup/ConfigAndDataManager.h"
#include "data/time/ServerTimeManager.h"
#include "data/time/TimeEventManager.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "platform/Platform.h"
#include "platform/database/Database.h"
#include "platform/publisher/Analytics.h"
#include "services/account/FirebaseAuthMgr.h"

namespace bf::test {
namespace {

// Writes into the fixture's vector rather than its own, because a platform and its recorder are
// replaced at each restart while the list must go on.
class AnalyticsList : public platform::Analytics {
public:
    explicit AnalyticsList(std::vector<Json>& calls) : calls(calls) {}
    void Record(const platform::AnalyticsCall& call) override { calls.push_back(ParseJson(call.ToJson())); }
    void SetAllowed(bool) override {}

private:
    std::vector<Json>& calls;
};

void AddManagers(Node& root) {
    root.AddChild().Add<MainThreadDispatcher>();
    root.AddChild().Add<FirebaseDBMgr>();
    root.AddChild().Add<ServerTimeManager>();
    root.AddChild().Add<TimeEventManager>();
    root.AddChild().Add<BFNetworkManager>();
    root.AddChild().Add<ConfigAndDataManager>();
}

}  // namespace

// Each test builds its own fixture, so the seed gives it the same random sequence whichever tests
// ran before.
PlayerSession::PlayerSession() { Random::Seed(1); }

PlayerSession::~PlayerSession() { Close(); }

void PlayerSession::Start() {
    services =
        std::make_unique<platform::Platform>(platform::PlatformOptions{.dataFolder = folder.path, .stepped = true});
    // Set before the scene loads, so that calls made during start-up are recorded too.
    services->analytics = std::make_unique<AnalyticsList>(analytics);
    scene::LoadNow("start-up", AddManagers);
    // The managers must exist by now, and the clock must be right before sign-in, since the load
    // that follows runs at the test's time.
    ServerTimeManager::Instance()->SetClock(startedAt);

    // The callbacks hold this flag and each other by reference, which works because RunUntil keeps
    // this function on the stack until the record is loaded.
    bool isLoaded = false;
    const auto distribute = [&](const GameData::ResponseUserData& record) {
        BFNetworkManager::Instance()->AdoptSignedInUser();
        GameData::InitGameData(record);
        isLoaded = true;
    };
    const auto load = [&] {
        GameConfig::InitConfig(GameConfig::PackagedDocument());
        // Between design data and record: the tables are loaded afresh at each start, so changes
        // are made again here, before the player's data is set up from them.
        if (adjustTables) adjustTables();
        BFNetworkManager::Instance()->RetrieveUserData(Owner::Process(), distribute);
    };
    // A failed sign-in never sets the flag, so the failure noted here is followed by the exception
    // from RunUntil.
    FirebaseAuthMgr::AnonySignIn(Owner::Process(), load, [](const auto& failure) { ADD_FAILURE() << failure.text; });
    RunUntil(isLoaded);
    scene::LoadNow(GameData::GameSceneName, [](Node&) {});
}

void PlayerSession::Close() {
    // Read before the shutdown, which takes the manager away. If the game was never started there
    // is no clock, and the time already set stays.
    if (const auto clock = ServerTimeManager::Instance()) startedAt = clock->UniversalNow();
    scene::Shutdown();
    services.reset();
}

void PlayerSession::Restart(TimeSpan closedFor) {
    Close();
    // Close has just stored the closing time, so a game closed at 09:30 for two hours starts at
    // 11:30.
    startedAt += closedFor;
    Start();
}

/// These frames take no time, so that loading and saving leave the clock where the test put it.
void PlayerSession::RunUntil(const bool& isDone) {
    // The flag is a reference, read again each round as callbacks change it. One that is already
    // true runs no frame; one that stays false ends in an exception after 200 rounds.
    for (int frame = 0; !isDone; ++frame) {
        if (frame == 200) throw std::runtime_error("the game did not answer");
        services->Step(std::chrono::seconds(1));
        scene::RunFrame(0);
    }
}

void PlayerSession::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) scene::RunFrame(0);
}

void PlayerSession::Pass(TimeSpan span) {
    const auto clock = ServerTimeManager::Instance();
    // Stops one second short and lets a real frame cover the rest: an hour from 09:30 sets
    // 10:29:59, and the frame reaches 10:30:00. Code that counts frame time thus sees some pass.
    clock->SetClock(clock->UniversalNow() + span - TimeSpan::FromSeconds(1));
    scene::RunFrame(1);
    RunFrames(2);
}

void PlayerSession::Save() {
    bool isSaved = false;
    // The callback comes even when no key is marked, so this wait also ends with nothing to
    // commit.
    BFNetworkManager::Instance()->SaveData(
        Owner::Process(), [&] { isSaved = true; }, false);
    RunUntil(isSaved);
}

void PlayerSession::SaveEveryKey() {
    BFNetworkManager::PrepareForSave(AllSaveKeys());
    Save();
}

std::string PlayerSession::RecordPath() { return FirebaseDBMgr::rootPath + "/" + FirebaseAuthMgr::UserId(); }

Json PlayerSession::Stored() {
    Json record;
    bool isRead = false;
    // Reads the database directly, so the result is what was committed, not what the game holds in
    // memory.
    services->database->Read(RecordPath(), [&](const platform::DatabaseResult& result) {
        record = ParseJson(result.json);
        isRead = true;
    });
    RunUntil(isRead);
    return record;
}

void PlayerSession::StartWith(const Json& record) {
    Save();  // A new player's first load queues a commit, which must not land on top of this record.
    bool isWritten = false;
    // Only a write without error sets the flag; a failed one ends in the exception from RunUntil.
    services->database->Write(RecordPath(), record.dump(),
                              [&](const platform::DatabaseResult& result) { isWritten = !result.error; });
    RunUntil(isWritten);
    // Restarting saves nothing, so the state still in memory does not replace the record just
    // written.
    Restart();
}

void PlayerSession::EditRecord(const std::function<void(Json& record)>& edit) {
    // Marks all keys first, so that the edited copy is complete; it replaces the whole stored
    // record.
    SaveEveryKey();
    Json record = Stored();
    edit(record);
    StartWith(record);
}

std::vector<std::string> PlayerSession::DirtyKeys() { return BFNetworkManager::Instance()->DirtyKeys(); }

void PlayerSession::SetBalance(Enums::ItemIndex currency, int balance) {
    // The wallet takes differences: going from 30 to 100 adds 70, and from 100 to 30 adds -70.
    WalletDataArchive::Of(currency).Add(balance - Balance(currency), "test");
}

void PlayerSession::ClearThrough(const Stage& last) {
    const auto stages = StageDataArchive::Instance();
    for (auto& [chapter, stagesOfChapter] : stages->TotalStageDict(last.difficulty)) {
        for (auto& [number, stage] : stagesOfChapter) {
            // Pairs compare by chapter, then by stage. With 2-3 as the last, 1-9 and 2-3 are
            // cleared and 2-4 ends the whole walk, which relies on both tables being in ascending
            // order.
            if (std::pair(chapter, number) > std::pair(last.chapter_id, last.stage_id)) return;
            stage.PlayedStage();
            stages->SetBestStageIndex({last.difficulty, chapter, number});
            stage.ClearStage();
            stage.ReceiveOneTimeReward();
        }
    }
}

}  // namespace bf::test
