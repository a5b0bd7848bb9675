#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/database/Database.h"
#include "platform/database/PgConnection.h"
#include "platform/database/Subscriptions.h"

namespace bf::platform {

/// Who a call to the server acts for: a user and the secret that proves this device signed in as them.
/// Without a user, the call can only read what everyone may read, unless the address is the operator's.
struct PgCaller {
    std::string userId;
    std::string secret;
};

/// The shared database on a PostgreSQL server, as the operator's tools reach it (games reach it through the game
/// server). The server keeps the tree as rows, one per node written whole,
/// and decides through its functions who may read and write each path; this side only turns values into
/// that stored form and back. One connection on a thread of its own does all the work and, while anything is
/// subscribed, also reads the server's notices of changed paths, which refresh the subscriptions that a path touches.
class PgDatabase : public Database {
public:
    using CallerSource = std::function<PgCaller()>;

    /// Connects only when first needed, so that a server that is down fails calls, which can be retried.
    PgDatabase(std::string address, CallerSource caller);
    ~PgDatabase() override;

    void CheckDependencies(Callback done) override;
    void Read(std::string path, Callback done) override;
    void Update(std::string path, std::vector<DatabaseChange> changes, Callback done) override;
    void Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) override;
    void JoinChannel(std::string path, int channel, int capacity, Callback done) override {
        JoinByTransaction(std::move(path), channel, capacity, {}, std::move(done));
    }
    SubscriptionId Subscribe(std::string path, Callback listener) override;
    void Unsubscribe(SubscriptionId id) override;

private:
    using Job = std::function<void()>;

    void Post(Job job);
    void Serve();
    void WaitForWork();
    PgConnection& Connected();
    DatabaseResult Attempt(const std::function<std::string(PgConnection&)>& operation);
    std::vector<std::optional<std::string>> WithCaller(std::vector<std::optional<std::string>> parameters) const;
    /// By default through the read that anyone may make; a transaction reads through the one that locks the node.
    std::string ReadNow(PgConnection& connection, const std::string& path, std::string* stored = nullptr,
                        const std::string& function = "api.read");
    void TakeChanges();

    const std::string address;
    const CallerSource caller;
    std::atomic<SubscriptionId> nextId = 1;

    std::mutex mutex;
    std::deque<Job> jobs;
    bool finishing = false;
    int wakeFd = -1;

    // Touched on the connection's thread only.
    std::unique_ptr<PgConnection> connection;
    /// Whether the connection keeps the notices of changes, which it begins to do once something is subscribed.
    bool following = false;
    Subscriptions subscriptions;
    const Subscriptions::Read readNode = [this](const std::string& path) {
        return Attempt([&](PgConnection& opened) { return ReadNow(opened, path); });
    };

    std::thread thread;
};

}  // namespace bf::platform
