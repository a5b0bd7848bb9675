#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "core/Stage.h"
#include "data/wallet/WalletDataArchive.h"
#include "platform/ScratchFolder.h"
#include "support/record/Json.h"

namespace bf::platform {
class Platform;
}

namespace bf::test {

/// A signed-in player with the packaged design data and a database on disk, but no screens. A test starts as a new
/// player on Monday 2026-03-02 at 09:30 UTC.
class PlayerSession : public testing::Test {
protected:
    PlayerSession();
    ~PlayerSession() override;
    void SetUp() override { Start(); }

    /// The first start, for a fixture whose `SetUp` leaves it to the test.
    void StartAt(DateTime time) {
        startedAt = time;
        Start();
    }
    /// Closes the game without saving, lets time pass, and starts it again.
    void Restart(TimeSpan closedFor = {});
    /// Replaces the stored record and restarts.
    void StartWith(const Json& record);
    void StartWith(const char* recordText) { StartWith(ParseJson(recordText)); }
    /// Saves everything, lets the test change the stored record, and restarts.
    void EditRecord(const std::function<void(Json& record)>& edit);
    /// Commits the keys that are marked.
    void Save();
    void SaveEveryKey();
    /// The player's node as the database holds it.
    Json Stored();

    /// Lets time pass in the running game, with a few frames at its end.
    void Pass(TimeSpan span);
    void RunFrames(int count);

    static std::vector<std::string> DirtyKeys();
    static int Balance(Enums::ItemIndex currency) { return WalletDataArchive::Of(currency).Value(); }
    static void SetBalance(Enums::ItemIndex currency, int balance);
    /// Wins every stage of the difficulty up to this one, and takes the first-clear rewards.
    static void ClearThrough(const Stage& last);
    /// The analytics calls since the last time, each as an object of "call" and its arguments.
    std::vector<Json> TakeAnalytics() { return std::exchange(analytics, {}); }

    /// Runs after each load of the design data, for tests that need particular rows.
    std::function<void()> adjustTables;

private:
    void Start();
    void Close();
    void RunUntil(const bool& isDone);
    static std::string RecordPath();

    platform::ScratchFolder folder;
    DateTime startedAt{2026, 3, 2, 9, 30, 0, DateTime::Zone::Utc};
    std::vector<Json> analytics;
    std::unique_ptr<platform::Platform> services;
};

}  // namespace bf::test
