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
#include "platform/database/Pending.h"
#include "platform/database/ServerTransport.h"
#include "platform/database/Subscriptions.h"

namespace bf::platform {

/// Who the game server's calls act for: a user and the secret that proves this device signed in as them.
struct ServerCaller {
    std::string userId;
    std::string secret;
};

/// The shared world through the game server, which checks every request and alone holds the database. One coroutine
/// makes the calls in turn, each within a deadline, over one WebSocket that it opens again whenever it was lost; the
/// server tells it which watched paths changed, and it reads those again, each at most once a short interval. On the
/// desktop it runs on a thread of its own, through a transport that blocks; in a browser, which has one thread, it
/// goes on from the events of the page's WebSocket and answers there.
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
    /// The game server's database chooses the channel.
    void JoinChannel(std::string path, int channel, int capacity, Callback done) override;
    SubscriptionId Subscribe(std::string path, Callback listener) override;
    void Unsubscribe(SubscriptionId id) override;

    /// Sends one request of the protocol on the connection's thread, for the sign-in that shares it. A call that
    /// fails because the server no longer signs the device in as its user (the user deleted, or the account moved to
    /// another device) answers `{"signed_out": true}` beside its error, and `"answer_lost": true` when the request
    /// had gone out before on a connection that was lost before its answer, so that it may have been carried out; one
    /// that the server refused answers the refusal's kind, as `{"kind": "refused"}`.
    void Call(nlohmann::json request, CallDone done);
    /// Runs the job on the connection's thread after the calls asked for before it.
    void Defer(std::function<void()> job) {
        Post([job = std::move(job)](auto) { return RunNow(job); });
    }
    /// Waits until every call asked for has answered, for a game that steps its services frame by frame.
    void WaitUntilIdle();
    /// Whether the server refused, when last asked, to sign the device in as its user: the user is gone, or the
    /// device's secret, as when the account moved to another device.
    bool DeviceRefused() const { return deviceRefused; }
    /// Whether that refusal said that the world holds no such user at all, as one restored from a dump made before the
    /// user's sign-up: no device can sign in as the user any more.
    bool UserUnknown() const { return deviceRefused && userUnknown; }
    /// Whether the server, when last asked, refused to sign a connection in because it speaks a later version of the
    /// protocol than this game: only an update of the game can reach it.
    bool OlderThanServer() const { return olderThanServer; }
    /// Called on the connection's thread before each update and transaction is sent, for what the device keeps beside
    /// the record; what it throws fails the write. Set before the first call.
    void WhenWriting(std::function<void()> beforeWrite) { beforeEachWrite = std::move(beforeWrite); }
    /// Called on the connection's thread each time the server has signed a connection in as the device's user, with
    /// the server's answer. Set before the first call.
    void WhenSignedIn(std::function<void(const nlohmann::json& answer)> signedIn) { afterSignIn = std::move(signedIn); }

private:
    using Clock = ServerTransport::Clock;
    /// A call, made by the call's deadline.
    using Job = std::function<Pending<>(Clock::time_point deadline)>;
    struct Asked {
        Job job;
        Clock::time_point deadline;
    };
    using Operation = std::function<Pending<std::string>(Clock::time_point deadline)>;

    void Post(Job job);
    /// Starts the coroutine that makes the calls, and ends it having made those asked for, as the platform allows.
    void StartServing();
    void StopServing();
    /// Marks the serving thread as waiting for calls, or as serving one: a thread that a call wakes must not take its
    /// caller's core, while one that serves a call is woken by the server's answers as promptly as any.
    static void Waiting(bool waiting);
    Pending<> Serve();
    Pending<> WaitForWork();
    bool HasWork();
    /// One try of a request: the fields of its answer, or the failure of the connection, which is then closed.
    struct Tried {
        nlohmann::json answer;
        std::exception_ptr lost;
        /// The request had gone out on the connection that was lost.
        bool sent = false;
    };

    /// Answers the fields of the answer; throws `TransportError` or, for a refusal, `std::runtime_error`. Where given,
    /// `askedAgain` tells whether the answer is to the request sent again after a connection that was lost before the
    /// answer, so that the server may have carried it out already.
    Pending<nlohmann::json> Request(nlohmann::json request, Clock::time_point deadline, bool* askedAgain = nullptr);
    /// `sentBefore`: an earlier try had sent the request on a connection lost before its answer.
    Pending<Tried> RequestOnce(nlohmann::json request, Clock::time_point deadline, bool sentBefore);
    /// When `wakeable`, a call asked for meanwhile ends the opening, as a failure.
    Pending<> OpenAndSignIn(Clock::time_point deadline, bool wakeable = false);
    /// The deadline of a call, later for one that waited for a connection to be made.
    Clock::time_point Due(Clock::time_point deadline) const;
    /// Signs the connection in as the caller, or as nobody for an empty user; throws `SignInRefused` when the server
    /// refuses the device.
    Pending<> SignInAs(ServerCaller who, Clock::time_point deadline);
    Pending<nlohmann::json> Exchange(nlohmann::json request, Clock::time_point deadline);
    /// Sends the requests together and answers the server's answer to each, in their order, refusals among them.
    Pending<std::vector<nlohmann::json>> ExchangeAll(std::vector<nlohmann::json> requests, Clock::time_point deadline);
    Pending<DatabaseResult> Attempt(Operation operation, Clock::time_point deadline);
    /// Makes the request and answers "null".
    Pending<std::string> Ask(nlohmann::json request, Clock::time_point deadline);
    Pending<std::string> WriteChanges(std::string path, std::vector<DatabaseChange> changes,
                                      Clock::time_point deadline);
    Pending<std::string> TransactNow(std::string path, std::function<std::string(const std::string&)> change,
                                     Clock::time_point deadline);
    Pending<std::string> JoinNow(std::string path, int channel, Clock::time_point deadline);
    Pending<> SubscribeNow(SubscriptionId id, std::string path, Callback listener, Clock::time_point deadline);
    Pending<> UnsubscribeNow(SubscriptionId id, Clock::time_point deadline);
    Pending<> CallNow(nlohmann::json request, CallDone done, Clock::time_point deadline);
    Pending<nlohmann::json> ReadStored(std::string path, Clock::time_point deadline);
    Pending<DatabaseResult> ReadNode(std::string path, Clock::time_point deadline);
    Pending<std::string> ReadText(std::string path, Clock::time_point deadline);
    /// The node's stored value, once the server has given this game the turn to change it.
    Pending<nlohmann::json> BeginTransaction(std::string path, Clock::time_point deadline);
    bool ChangesWaiting() const;
    /// Keeps the paths that the message says have changed, and tells whether it is such a notice.
    bool NoteChanges(const nlohmann::json& message);
    Pending<> RefreshDue();
    Pending<> Refresh(std::vector<Subscriptions::Due> due);
    Reported<Nothing> Opened(Clock::time_point deadline, bool wakeable);
    Reported<Nothing> Sent(std::string text, Clock::time_point deadline);
    Reported<std::optional<std::string>> Received(Clock::time_point deadline);
    Reported<Nothing> Paused(Clock::time_point until, bool wakeable);
    static Pending<> Reply(Pending<DatabaseResult> result, Callback done);
    static Pending<> RunNow(std::function<void()> job);
    static std::string ReadableText(nlohmann::json stored);

    const std::string address;
    const std::unique_ptr<ServerTransport> transport;
    const CallerSource caller;
    std::function<void()> beforeEachWrite;
    std::function<void(const nlohmann::json& answer)> afterSignIn;
    std::atomic<SubscriptionId> nextId = 1;
    std::atomic<bool> deviceRefused = false;
    std::atomic<bool> userUnknown = false;
    std::atomic<bool> olderThanServer = false;

    std::mutex mutex;
    std::deque<Asked> jobs;
    bool busy = false;
    std::condition_variable idle;
    bool finishing = false;

    // Touched by the serving coroutine only.
    uint64_t nextRequest = 1;
    std::optional<ServerCaller> signedInAs;
    bool missedChanges = false;
    /// How long the steps of making the connection may take, each by the one before (see `NextStepBy`), and the
    /// request, once the connection is made and signed in, a call's time from then.
    Clock::time_point grantedUntil;
    std::vector<std::string> changedPaths;
    /// More paths changed than are kept: every watched one is read again.
    bool everythingChanged = false;
    Clock::time_point refreshAllowedAt;
    std::minstd_rand random{std::random_device()()};
    Subscriptions subscriptions;
    std::map<SubscriptionId, std::string> watched;

    std::optional<Pending<>> serving;
    std::thread thread;
};

}  // namespace bf::platform
