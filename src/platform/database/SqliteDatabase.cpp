#include "platform/database/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/Worker.h"
#include "platform/database/TreeFile.h"

namespace bf::platform {
namespace {

std::string Join(const std::string& parent, const std::string& child) {
    return parent.empty() || child.empty() ? parent + child : parent + "/" + child;
}

bool Contains(const std::string& ancestor, const std::string& path) {
    return ancestor.empty() || path == ancestor || path.starts_with(ancestor + "/");
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path path, Worker& databaseWorker)
    : file(std::move(path)), worker(databaseWorker) {
    worker.SetTick([this] { WatchOtherProcesses(); });
}

SqliteDatabase::~SqliteDatabase() { worker.SetTick(nullptr); }

/// The state of the file is not a dependency: a damaged one fails each read, which can be retried.
void SqliteDatabase::CheckDependencies(Callback done) {
    worker.Post([done = std::move(done)] {
        DatabaseResult result;
        if (const int status = sqlite3_initialize(); status != SQLITE_OK) result.error = sqlite3_errstr(status);
        done(std::move(result));
    });
}

void SqliteDatabase::Read(std::string path, Callback done) {
    worker.Post([this, path = std::move(path), done = std::move(done)] { done(ReadNow(path)); });
}

void SqliteDatabase::Update(std::string path, std::vector<DatabaseChange> changes, Callback done) {
    for (DatabaseChange& change : changes) change.path = Join(path, change.path);
    worker.Post([this, changes = std::move(changes), done = std::move(done)] {
        done(Attempt([&](TreeFile& opened) {
            opened.Apply(changes);
            return "null";
        }));
        std::vector<std::string> paths;
        for (const DatabaseChange& change : changes) paths.push_back(change.path);
        RefreshTouched(paths);
    });
}

void SqliteDatabase::Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) {
    worker.Post([this, path = std::move(path), change = std::move(change), done = std::move(done)] {
        done(Attempt([&](TreeFile& opened) { return opened.Transact(path, change); }));
        RefreshTouched({path});
    });
}

void SqliteDatabase::RefreshTouched(const std::vector<std::string>& changedPaths) {
    for (auto& entry : subscriptions) {
        const std::string& watched = entry.second.path;
        const auto touches = [&](const std::string& changed) {
            return Contains(watched, changed) || Contains(changed, watched);
        };
        if (std::ranges::any_of(changedPaths, touches)) Refresh(entry.second);
    }
}

Database::SubscriptionId SqliteDatabase::Subscribe(std::string path, Callback listener) {
    const SubscriptionId id = nextId++;
    worker.Post([this, id, path = std::move(path), listener = std::move(listener)] {
        Refresh(subscriptions[id] = {path, listener, std::nullopt});
    });
    return id;
}

void SqliteDatabase::Unsubscribe(SubscriptionId id) {
    worker.Post([this, id] { subscriptions.erase(id); });
}

/// After a failure the file is opened and checked afresh, so a retry sees a restored file.
DatabaseResult SqliteDatabase::Attempt(const std::function<std::string(TreeFile&)>& operation) {
    try {
        if (!tree) tree = std::make_unique<TreeFile>(file);
        return {std::nullopt, operation(*tree)};
    } catch (const std::invalid_argument& refusal) {
        return {refusal.what()};
    } catch (const std::exception& failure) {
        if (!file.empty()) tree.reset();
        return {failure.what()};
    }
}

DatabaseResult SqliteDatabase::ReadNow(const std::string& path) {
    return Attempt([&](TreeFile& opened) { return opened.Read(path); });
}

void SqliteDatabase::Refresh(Subscription& subscription) {
    const DatabaseResult result = ReadNow(subscription.path);
    const auto& last = subscription.lastReported;
    if (last && last->error == result.error && last->json == result.json) return;
    subscription.lastReported = result;
    subscription.listener(result);
}

void SqliteDatabase::WatchOtherProcesses() {
    if (subscriptions.empty()) return;
    bool changed = false;
    Attempt([&](TreeFile& opened) {
        changed = opened.TakeOutsideChange();
        return "null";
    });
    if (!changed) return;
    for (auto& entry : subscriptions) Refresh(entry.second);
}

}  // namespace bf::platform
