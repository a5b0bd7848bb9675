#include "platform/database/SqliteDatabase.h"

#include <sqlite3.h>

#include "platform/Files.h"
#include "platform/Worker.h"
#include "platform/database/TreeFile.h"
#include "support/log/Log.h"

namespace bf::platform {

SqliteDatabase::SqliteDatabase(std::filesystem::path path, Worker& databaseWorker)
    : file(std::move(path)), worker(databaseWorker) {
    worker.SetTick([this] { WatchOtherProcesses(); });
}

SqliteDatabase::~SqliteDatabase() {
    worker.SetTick(nullptr);
    // A game that ends before its next write would lose all that it wrote with the open file of a removed name.
    try {
        if (const auto failure = PutBackWhenRemoved()) log::Warn("{}", *failure);
    } catch (const std::exception& error) {
        log::Warn("the record could not be put back: {}", error.what());
    }
}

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
    for (DatabaseChange& change : changes) change.path = JoinPath(path, change.path);
    worker.Post([this, changes = std::move(changes), done = std::move(done)] {
        AnswerWhenStored(Write([&](TreeFile& opened) {
                             opened.Apply(changes);
                             return "null";
                         }),
                         done);
        std::vector<std::string> paths;
        for (const DatabaseChange& change : changes) paths.push_back(change.path);
        subscriptions.RefreshTouched(paths, readNode);
    });
}

void SqliteDatabase::Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) {
    worker.Post([this, path = std::move(path), change = std::move(change), done = std::move(done)] {
        AnswerWhenStored(Write([&](TreeFile& opened) { return opened.Transact(path, change); }), done);
        subscriptions.RefreshTouched({path}, readNode);
    });
}

Database::SubscriptionId SqliteDatabase::Subscribe(std::string path, Callback listener) {
    const SubscriptionId id = nextId++;
    worker.Post([this, id, path = std::move(path), listener = std::move(listener)] {
        subscriptions.Add(id, path, listener, readNode);
    });
    return id;
}

void SqliteDatabase::Unsubscribe(SubscriptionId id) {
    worker.Post([this, id] { subscriptions.Remove(id); });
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

DatabaseResult SqliteDatabase::Write(const std::function<std::string(TreeFile&)>& operation) {
    if (auto failure = PutBackWhenRemoved()) return {std::move(failure)};
    if (beforeEachWrite) beforeEachWrite();
    return Attempt(operation);
}

/// What the game writes into a file whose name is gone is acknowledged and then lost with the program, while the
/// open file still holds every write acknowledged so far: it goes back under its name, whole, before the next. A file
/// put in its place meanwhile is the one written to from then on. Where the record cannot be put back, the open file
/// is kept, since it is then the only copy, and each write fails until it can.
std::optional<std::string> SqliteDatabase::PutBackWhenRemoved() {
    if (!tree || tree->StillNamed()) return std::nullopt;
    try {
        if (onRemoved) onRemoved();
    } catch (const std::exception& failure) {
        return std::string("the record cannot be put back: ") + failure.what();
    }
    std::error_code unseen;
    if (std::filesystem::exists(file, unseen)) {
        tree.reset();
        return std::nullopt;
    }
    try {
        if (file.has_parent_path()) MakePrivateFolder(file.parent_path());
        tree->CopyTo(file);
        tree = std::make_unique<TreeFile>(file);
    } catch (const std::exception& failure) {
        // A copy cut short is no record.
        std::filesystem::remove(file, unseen);
        return std::string("the record cannot be put back: ") + failure.what();
    }
    log::Warn("The record was removed while the game ran, and is back at {}", file.string());
    if (afterPutBack) afterPutBack();
    return std::nullopt;
}

/// A write is acknowledged only once the system keeps it, which a browser does some time after the file is written.
void SqliteDatabase::AnswerWhenStored(DatabaseResult result, const Callback& done) {
    if (result.error || file.empty()) return done(std::move(result));
    AfterStored([result = std::move(result), done](std::optional<std::string> refusal) mutable {
        if (refusal) result = {std::move(refusal)};
        done(std::move(result));
    });
}

DatabaseResult SqliteDatabase::ReadNow(const std::string& path) {
    return Attempt([&](TreeFile& opened) { return opened.Read(path); });
}

void SqliteDatabase::WatchOtherProcesses() {
    if (subscriptions.IsEmpty()) return;
    bool changed = false;
    Attempt([&](TreeFile& opened) {
        changed = opened.TakeOutsideChange();
        return "null";
    });
    if (changed) subscriptions.RefreshAll(readNode);
}

}  // namespace bf::platform
