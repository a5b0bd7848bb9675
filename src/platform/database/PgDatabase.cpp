#include "platform/database/PgDatabase.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/database/TreeShape.h"

namespace bf::platform {
namespace {

using Tree = nlohmann::json;

/// How often a lost connection is tried again while something is subscribed.
constexpr int kReconnectMilliseconds = 1000;
/// How often the notices of changes are read while something is subscribed.
constexpr int kFeedMilliseconds = 20;

Tree ParseValue(const std::string& path, const std::string& text) {
    Tree value = Tree::parse(text, nullptr, false);
    if (value.is_discarded()) throw std::invalid_argument("the value for \"" + path + "\" is not JSON");
    return value;
}

}  // namespace

PgDatabase::PgDatabase(std::string databaseAddress, CallerSource callerSource)
    : address(std::move(databaseAddress)), caller(std::move(callerSource)), wakeFd(eventfd(0, EFD_CLOEXEC)) {
    if (wakeFd < 0) throw std::runtime_error("cannot create the database thread's wake-up");
    thread = std::thread([this] { Serve(); });
}

/// Finishes the calls already asked for, so that a write on its way is not lost at exit.
PgDatabase::~PgDatabase() {
    Post([this] {
        std::lock_guard lock(mutex);
        finishing = true;
    });
    thread.join();
    close(wakeFd);
}

/// The library is linked in, so nothing is missing; a server that cannot be reached fails each call.
void PgDatabase::CheckDependencies(Callback done) {
    Post([done = std::move(done)] { done({}); });
}

void PgDatabase::Read(std::string path, Callback done) {
    Post([this, path = std::move(path), done = std::move(done)] {
        done(Attempt([&](PgConnection& opened) { return ReadNow(opened, path); }));
    });
}

void PgDatabase::Update(std::string path, std::vector<DatabaseChange> changes, Callback done) {
    Post([this, path = std::move(path), changes = std::move(changes), done = std::move(done)] {
        done(Attempt([&](PgConnection& opened) {
            Tree list = Tree::array();
            for (const DatabaseChange& change : changes) {
                tree_shape::Names(change.path);
                list.push_back(
                    {change.path, tree_shape::ToStored(ParseValue(JoinPath(path, change.path), change.json()))});
            }
            if (!list.empty()) opened.Run("SELECT api.update($1, $2, $3, $4)", WithCaller({path, list.dump()}));
            return "null";
        }));
    });
}

/// The server cannot run the change, so the node is read under the server's lock on it, changed here and written back
/// in the same transaction, which the server writes only if the node still holds what was read.
void PgDatabase::Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) {
    Post([this, path = std::move(path), change = std::move(change), done = std::move(done)] {
        done(Attempt([&](PgConnection& opened) {
            opened.Run("BEGIN");
            try {
                std::string stored;
                const std::string written = change(ReadNow(opened, path, &stored, "api.read_for_change"));
                const Tree next = tree_shape::ToStored(ParseValue(path, written));
                const auto rows =
                    opened.Run("SELECT api.transact($1, $2, $3, $4, $5)", WithCaller({path, stored, next.dump()}));
                if (rows.at(0).at(0) != "t")
                    throw std::runtime_error("the node \"" + path + "\" changed under the transaction");
                opened.Run("COMMIT");
                return written;
            } catch (const PgError& failure) {
                if (!failure.lost) opened.Run("ROLLBACK");
                throw;
            } catch (...) {
                opened.Run("ROLLBACK");
                throw;
            }
        }));
    });
}

Database::SubscriptionId PgDatabase::Subscribe(std::string path, Callback listener) {
    const SubscriptionId id = nextId++;
    Post([this, id, path = std::move(path), listener = std::move(listener)] {
        subscriptions.Add(id, path, listener, readNode);
    });
    return id;
}

void PgDatabase::Unsubscribe(SubscriptionId id) {
    Post([this, id] { subscriptions.Remove(id); });
}

void PgDatabase::Post(Job job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof one);
}

void PgDatabase::Serve() {
    while (true) {
        Job job;
        {
            std::lock_guard lock(mutex);
            if (finishing) break;
            if (!jobs.empty()) {
                job = std::move(jobs.front());
                jobs.pop_front();
            }
        }
        if (job)
            job();
        else
            WaitForWork();
        TakeChanges();
    }
}

/// Sleeps until a call is asked for; while something is subscribed, wakes now and then to read the notices, or to
/// connect again when the connection is lost.
void PgDatabase::WaitForWork() {
    pollfd waits[1] = {{wakeFd, POLLIN, 0}};
    const bool reconnect = !connection && !subscriptions.IsEmpty();
    const int timeout = subscriptions.IsEmpty() ? -1 : reconnect ? kReconnectMilliseconds : kFeedMilliseconds;
    if (poll(waits, 1, timeout) < 0) return;
    if (waits[0].revents & POLLIN) {
        uint64_t count = 0;
        [[maybe_unused]] const auto got = read(wakeFd, &count, sizeof count);
    }
    if (reconnect) Attempt([](PgConnection&) { return "null"; });
}

PgConnection& PgDatabase::Connected() {
    if (!connection) {
        connection = std::make_unique<PgConnection>(address);
        following = false;
    }
    return *connection;
}

DatabaseResult PgDatabase::Attempt(const std::function<std::string(PgConnection&)>& operation) {
    try {
        return {std::nullopt, operation(Connected())};
    } catch (const PgError& failure) {
        if (failure.lost) connection.reset();
        return {failure.what()};
    } catch (const std::exception& failure) {
        return {failure.what()};
    }
}

std::vector<std::optional<std::string>> PgDatabase::WithCaller(
    std::vector<std::optional<std::string>> parameters) const {
    const PgCaller who = caller ? caller() : PgCaller{};
    std::vector<std::optional<std::string>> all;
    all.push_back(who.userId.empty() ? std::nullopt : std::optional(who.userId));
    all.push_back(who.userId.empty() ? std::nullopt : std::optional(who.secret));
    all.insert(all.end(), std::make_move_iterator(parameters.begin()), std::make_move_iterator(parameters.end()));
    return all;
}

/// Answers the node's JSON text as the game reads it, and, when asked, as it is stored.
std::string PgDatabase::ReadNow(PgConnection& opened, const std::string& path, std::string* stored,
                                const std::string& function) {
    tree_shape::Names(path);
    std::vector<std::pair<std::string, Tree>> rows;
    for (const auto& row : opened.Run("SELECT path, value FROM " + function + "($1, $2, $3)", WithCaller({path})))
        if (auto value = tree_shape::ReadRow(path, row.at(0).value_or(""), row.at(1).value_or("null")))
            rows.emplace_back(row.at(0).value_or(""), std::move(*value));
    Tree value = tree_shape::Assemble(std::move(rows));
    if (stored) *stored = value.dump();
    tree_shape::RestoreLists(value);
    return value.dump();
}

/// A feed that begins has missed whatever changed before, so every subscription looks again.
void PgDatabase::TakeChanges() {
    if (subscriptions.IsEmpty() || !connection) return;
    std::vector<std::string> changed;
    bool missed = false;
    try {
        if (!following) {
            connection->FollowChanges();
            following = missed = true;
        }
        changed = connection->TakeChanges();
    } catch (const PgError&) {
        connection.reset();
        return;
    }
    if (missed)
        subscriptions.RefreshAll(readNode);
    else if (!changed.empty())
        subscriptions.RefreshTouched(changed, readNode);
}

}  // namespace bf::platform
