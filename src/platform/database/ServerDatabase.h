#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include "platform/database/Database.h"
#include "platform/database/ServerTransport.h"
#include "platform/database/Subscriptions.h"

namespace bf::platform {

/// Who the game server's calls act for: a user and the secret that proves this device signed in as them.
struct ServerCaller {
    std::string userId;
    std::string secret;
};

/// The shared world through the game server, which checks every request and alone holds the database. One thread
/// makes the calls in turn, each within a deadline, over one WebSocket that it opens again whenever it was lost; the
/// server tells it which watched paths changed, and it reads those again, each at most once a short interval.
class ServerDatabase : public Database {
public:
    using CallerSource = std::function<ServerCaller()>;
    using CallDone = std::function<void(std::optional<std::string> error, nlohmann::json answer)>;

    /// Connects only when first needed, so that a server that is down fails calls, which can be retried.
    ServerDatabase(std::string address, std::unique_ptr<ServerTransport> transport, CallerSource caller);
    ~ServerDatabase() override;

    void CheckDependencies(Callback done) override;
    void Read(std::string path, Callback done) override;
    void Update(std::string path, std::vector<DatabaseChange> changes, Callback done) override;
    void Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) override;
    SubscriptionId Subscribe(std::string path, Callback listener) override;
    void Unsubscribe(SubscriptionId id) override;

    /// Sends one request of the protocol on the connection's thread, for the sign-in that shares it.
    void Call(nlohmann::json request, CallDone done);
    /// Runs the job on the connection's thread after the calls asked for before it.
    void Defer(std::function<void()> job) { Post(std::move(job)); }
    /// Waits until every call asked for has answered, for a game that steps its services frame by frame.
    void WaitUntilIdle();

private:
    using Job = std::function<void()>;
    using Clock = ServerTransport::Clock;

    void Post(Job job);
    void Serve();
    void WaitForWork();
    /// Answers the fields of the answer; throws `TransportError` or, for a refusal, `std::runtime_error`.
    nlohmann::json Request(const nlohmann::json& request, Clock::time_point deadline);
    nlohmann::json RequestOnce(const nlohmann::json& request, Clock::time_point deadline);
    void OpenAndSignIn(Clock::time_point deadline);
    nlohmann::json Exchange(const nlohmann::json& request, Clock::time_point deadline);
    DatabaseResult Attempt(const std::function<std::string(Clock::time_point deadline)>& operation);
    nlohmann::json ReadStored(const std::string& path, Clock::time_point deadline);
    /// The node's stored value, once the server has given this game the turn to change it.
    nlohmann::json BeginTransaction(const std::string& path, Clock::time_point deadline);
    void RefreshDue();

    const std::string address;
    const std::unique_ptr<ServerTransport> transport;
    const CallerSource caller;
    std::atomic<SubscriptionId> nextId = 1;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool busy = false;
    std::condition_variable idle;
    bool finishing = false;

    // Touched on the connection's thread only.
    uint64_t nextRequest = 1;
    std::optional<ServerCaller> signedInAs;
    bool missedChanges = false;
    std::vector<std::string> changedPaths;
    Clock::time_point refreshAllowedAt;
    std::minstd_rand random{std::random_device()()};
    Subscriptions subscriptions;
    std::map<SubscriptionId, std::string> watched;
    const Subscriptions::Read readNode = [this](const std::string& path) {
        return Attempt([&](Clock::time_point deadline) {
            nlohmann::json value = ReadStored(path, deadline);
            return ReadableText(std::move(value));
        });
    };
    static std::string ReadableText(nlohmann::json stored);

    std::thread thread;
};

}  // namespace bf::platform
