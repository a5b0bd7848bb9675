#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/database/Database.h"
#include "platform/database/Subscriptions.h"

namespace bf::platform {

class TreeFile;
class Worker;

/// The embedded database: one SQLite file, which several games may share. All work happens on the
/// worker, which also looks for other processes' writes while anything is subscribed.
class SqliteDatabase : public Database {
public:
    /// With an empty path the tree is only held in memory. The worker must have at most one thread
    /// and be finished before this object is destroyed.
    SqliteDatabase(std::filesystem::path file, Worker& worker);
    ~SqliteDatabase() override;

    void CheckDependencies(Callback done) override;
    void Read(std::string path, Callback done) override;
    void Update(std::string path, std::vector<DatabaseChange> changes, Callback done) override;
    void Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) override;
    void JoinChannel(std::string path, int channel, int capacity, Callback done) override {
        JoinByTransaction(std::move(path), channel, capacity, member ? member() : std::string(), std::move(done));
    }
    SubscriptionId Subscribe(std::string path, Callback listener) override;
    void Unsubscribe(SubscriptionId id) override;
    /// Called on the worker once the file was found removed, before anything is written where it was, for what must
    /// stand there first; what it throws fails the write.
    void WhenRemoved(std::function<void()> takeBack) { onRemoved = std::move(takeBack); }
    /// Who a join counts: the signed-in player's id, asked on the caller's thread.
    void JoinsAs(std::function<std::string()> signedIn) { member = std::move(signedIn); }
    /// Called on the worker once the record has been put back in a folder made anew, for what else the folder kept.
    void WhenPutBack(std::function<void()> putBackBeside) { afterPutBack = std::move(putBackBeside); }
    /// Called on the worker before each write, for what the folder should hold beside the record.
    void WhenWriting(std::function<void()> beforeWrite) { beforeEachWrite = std::move(beforeWrite); }

private:
    /// Before a write: the record back under its name when the file or its folder was removed meanwhile, or the
    /// reason it cannot be.
    std::optional<std::string> PutBackWhenRemoved();
    DatabaseResult Write(const std::function<std::string(TreeFile&)>& operation);
    DatabaseResult Attempt(const std::function<std::string(TreeFile&)>& operation);
    DatabaseResult ReadNow(const std::string& path);
    void AnswerWhenStored(DatabaseResult result, const Callback& done);
    void WatchOtherProcesses();

    std::filesystem::path file;
    Worker& worker;
    std::function<void()> onRemoved;
    std::function<void()> afterPutBack;
    std::function<void()> beforeEachWrite;
    std::function<std::string()> member;
    std::atomic<SubscriptionId> nextId = 1;

    // Touched on the worker only.
    std::unique_ptr<TreeFile> tree;
    Subscriptions subscriptions;
    const Subscriptions::Read readNode = [this](const std::string& path) { return ReadNow(path); };
};

}  // namespace bf::platform
