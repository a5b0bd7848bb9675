#include "platform/database/ServerDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "platform/database/ServerProtocol.h"
#include "platform/database/TreeShape.h"
#include "support/log/Log.h"

namespace bf::platform {
namespace {

using Tree = nlohmann::json;

/// The longest a call waits, from when it is asked for or, when it waits for a connection to be made, from when its
/// request can be sent: the game shows its network error after it, with a retry.
constexpr auto kCallTime = std::chrono::seconds(10);
/// How often a lost connection is tried again while something is subscribed.
constexpr auto kReconnectTime = std::chrono::seconds(1);
/// Within a call, how soon a connection that failed is tried again, on average: a game server restarting, or one that
/// a proxy passes over, takes connections again within a second or two. Each game waits a random time up to twice
/// this, so that the thousands of games of a server that ended do not all knock on the others at the same moments.
constexpr int kReopenMilliseconds = 250;
/// However many changes the server tells of, a watched path is read again at most this often.
constexpr auto kRefreshTime = std::chrono::milliseconds(250);
/// How long a game waits when the server asks it to slow down.
constexpr auto kSlowDownTime = std::chrono::milliseconds(100);
/// A transaction that meets another write waits a random time up to this long before it tries again, twice as long
/// after each further meeting, up to the longest; it gives up at the call's deadline.
constexpr int kTransactSpreadMilliseconds = 4;
/// Tries within one turn, against writes through other game servers, before the game queues again.
constexpr int kTriesInATurn = 8;
constexpr int kLongestTransactWait = 500;
/// Changed paths kept between two reads of the watched ones; past it every watched path is read again, so that a
/// server's flood of notices costs no more memory than this.
constexpr size_t kMostChangedPaths = 1024;

/// The server refused a request: the connection stays. The kind is the answer's (see `server_protocol`).
struct Refused : std::runtime_error {
    Refused(const std::string& what, std::string kind = "", int64_t serverVersion = 0, bool unknownUser = false)
        : std::runtime_error(what), kind(std::move(kind)), serverVersion(serverVersion), unknownUser(unknownUser) {}
    std::string kind;
    /// The version of the protocol that the server speaks, where the answer names one: a hello of another version
    /// is refused so.
    int64_t serverVersion;
    /// A refused hello's user is none that the world holds.
    bool unknownUser;
};

/// The server refused to sign the connection in as the device's user: the user is gone, or the device's secret is.
struct SignInRefused : Refused {
    using Refused::Refused;
    /// The request had gone out before, on a connection lost before its answer.
    bool afterLostAnswer = false;
};

Tree ParseValue(const std::string& path, const std::string& text) {
    Tree value = Tree::parse(text, nullptr, false);
    if (value.is_discarded()) throw std::invalid_argument("the value for \"" + path + "\" is not JSON");
    return value;
}

/// A message of the server as a map. A message that no server of the protocol sends, too deep to walk or not a map,
/// tells of a faulty or hostile server: the connection to it is dropped, and the call fails as one whose server
/// cannot be reached.
Tree ServerMessage(const std::string& text) {
    const char* fault = nullptr;
    Tree message;
    if (!tree_shape::NestsWithin(text, server_protocol::kMaxAnswerDepth))
        fault = "a message nested deeper than any answer";
    else if (message = Tree::parse(text, nullptr, false); !message.is_object())
        fault = "a message that is not a JSON map";
    if (!fault) return message;
    log::Warn("the game server sent {} ({} bytes); the connection to it is dropped", fault, text.size());
    throw TransportError(std::string("the game server sent ") + fault);
}

/// The text of an answer's field, or "" when it has none or something else there.
std::string TextOf(const Tree& answer, const char* field) {
    const auto found = answer.find(field);
    return found != answer.end() && found->is_string() ? found->get<std::string>() : "";
}

/// The whole number of an answer's field, or 0 when it has none or something else there.
int64_t IntegerOf(const Tree& answer, const char* field) {
    const auto found = answer.find(field);
    return found != answer.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

/// The requests that need no signed-in user, and that should not fail when the device's stored user is gone.
bool IsSignUp(const Tree& request) {
    const std::string op = request.value("op", "");
    return op == "create_user" || op == "sign_in_with";
}

}  // namespace

// The coroutines below await only in a statement of its own, `co_await X;` or `T x = co_await X;`, with every lambda
// and braced list named before: GCC 12 destroys a lambda made inside the expression twice, and a value awaited inside
// an aggregate's braces, and refuses a braced list there. No loop holds a `try` that awaits and leaves the loop from
// inside (by `co_return` or `break`): the browser build's clang, optimising, lets an exception awaited there escape the
// coroutine, into the page's event that resumed it, and the calls wait for good.

ServerDatabase::ServerDatabase(std::string serverAddress, std::unique_ptr<ServerTransport> serverTransport,
                               CallerSource callerSource)
    : address(std::move(serverAddress)), transport(std::move(serverTransport)), caller(std::move(callerSource)) {
    StartServing();
}

ServerDatabase::~ServerDatabase() { StopServing(); }

void ServerDatabase::CheckDependencies(Callback done) {
    Post([done = std::move(done)](auto) { return RunNow([done] { done({}); }); });
}

void ServerDatabase::Read(std::string path, Callback done) {
    Post([this, path = std::move(path), done = std::move(done)](auto deadline) {
        return Reply(ReadNode(path, deadline), done);
    });
}

void ServerDatabase::Update(std::string path, std::vector<DatabaseChange> changes, Callback done) {
    // Each job runs once: what it holds moves on into its coroutine.
    Post([this, path = std::move(path), changes = std::move(changes), done = std::move(done)](auto deadline) mutable {
        return Reply(Attempt([this, path = std::move(path), changes = std::move(changes)](
                                 auto deadline) { return WriteChanges(path, changes, deadline); },
                             deadline),
                     std::move(done));
    });
}

Pending<std::string> ServerDatabase::WriteChanges(std::string path, std::vector<DatabaseChange> changes,
                                                  Clock::time_point deadline) {
    if (beforeEachWrite) beforeEachWrite();
    Tree list = Tree::array();
    for (const DatabaseChange& change : changes) {
        tree_shape::Names(change.path);
        list.push_back({change.path, tree_shape::ToStored(ParseValue(JoinPath(path, change.path), change.json()))});
    }
    // One update, which the server commits whole or not at all: a save split in several would leave a record half
    // new where the server or its database stopped between them.
    Tree update = {{"op", "update"}, {"path", path}, {"changes", std::move(list)}};
    co_await Request(std::move(update), deadline);
    co_return std::string("null");
}

void ServerDatabase::Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) {
    Post([this, path = std::move(path), change = std::move(change), done = std::move(done)](auto deadline) mutable {
        return Reply(Attempt([this, path = std::move(path), change = std::move(change)](
                                 auto deadline) { return TransactNow(path, change, deadline); },
                             deadline),
                     std::move(done));
    });
}

/// The server cannot run the change, so it is made here of the value read and written only if the node still holds
/// that value; a write of another game in between makes it try again with what that wrote.
Pending<std::string> ServerDatabase::TransactNow(std::string path,
                                                 std::function<std::string(const std::string&)> change,
                                                 Clock::time_point deadline) {
    if (beforeEachWrite) beforeEachWrite();
    // The server queues the games that change the node; another game server's write may still come between.
    Tree stored = co_await BeginTransaction(path, deadline);
    for (int attempt = 0;; ++attempt) {
        const std::string written = change(ReadableText(stored));
        const Tree next = tree_shape::ToStored(ParseValue(path, written));
        Tree request = {{"op", "transact"}, {"path", path}, {"expected", stored}, {"value", next}};
        bool askedAgain = false;
        Tree answer = co_await Request(std::move(request), deadline, &askedAgain);
        if (answer.value("written", false)) co_return written;
        // Asked again, its answer lost with the connection, a transaction that was written finds the node holding
        // what it wrote: making the change once more would make it twice.
        if (askedAgain && answer.contains("current") && answer["current"] == next) co_return written;
        // A game of another game server wrote in between; this one still holds its turn here.
        if (answer.contains("current") && attempt < kTriesInATurn) {
            stored = std::move(answer["current"]);
            continue;
        }
        const int spread = std::min(kTransactSpreadMilliseconds << std::min(attempt, 8), kLongestTransactWait);
        const auto wait = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, spread)(random));
        if (Clock::now() + wait >= Due(deadline))
            throw std::runtime_error("the node \"" + path + "\" kept changing under the transaction");
        co_await Paused(Clock::now() + wait, false);
        stored = co_await BeginTransaction(path, deadline);
    }
}

void ServerDatabase::JoinChannel(std::string path, int channel, int, Callback done) {
    Post([this, path = std::move(path), channel, done = std::move(done)](auto deadline) mutable {
        return Reply(
            Attempt([this, path = std::move(path), channel](auto deadline) { return JoinNow(path, channel, deadline); },
                    deadline),
            std::move(done));
    });
}

/// A join asked again, its answer lost with the connection, is answered the channel that the first made.
Pending<std::string> ServerDatabase::JoinNow(std::string path, int channel, Clock::time_point deadline) {
    tree_shape::Names(path);
    Tree request = {{"op", "join"}, {"path", path}};
    if (channel > 0) request["channel"] = channel;
    const Tree answer = co_await Request(std::move(request), deadline);
    const auto joined = answer.find("channel");
    if (joined == answer.end() || !joined->is_number_unsigned() || *joined == 0 ||
        *joined > server_protocol::kMostChannels)
        throw std::runtime_error("the game server answered the join of \"" + path + "\" without a channel");
    co_return std::to_string(joined->get<uint64_t>());
}

Database::SubscriptionId ServerDatabase::Subscribe(std::string path, Callback listener) {
    const SubscriptionId id = nextId++;
    Post([this, id, path = std::move(path), listener = std::move(listener)](auto deadline) mutable {
        return SubscribeNow(id, std::move(path), std::move(listener), deadline);
    });
    return id;
}

Pending<> ServerDatabase::SubscribeNow(SubscriptionId id, std::string path, Callback listener,
                                       Clock::time_point deadline) {
    watched[id] = path;
    // Should the server be down, the subscription is sent again with the next connection.
    Operation subscribe = [this, path](auto deadline) { return Ask({{"op", "subscribe"}, {"path", path}}, deadline); };
    const DatabaseResult subscribed = co_await Attempt(std::move(subscribe), deadline);
    subscriptions.Add(id, path, std::move(listener));
    // A server found gone is told to the subscription at once; the next connection reads its node.
    if (subscribed.error && !transport->IsOpen()) {
        subscriptions.Report(id, subscribed);
        co_return;
    }
    const DatabaseResult first = co_await ReadNode(path, deadline);
    subscriptions.Report(id, first);
}

void ServerDatabase::Unsubscribe(SubscriptionId id) {
    Post([this, id](auto deadline) { return UnsubscribeNow(id, deadline); });
}

Pending<> ServerDatabase::UnsubscribeNow(SubscriptionId id, Clock::time_point deadline) {
    subscriptions.Remove(id);
    const auto found = watched.find(id);
    if (found == watched.end()) co_return;
    const std::string path = found->second;
    watched.erase(found);
    for (const auto& [other, otherPath] : watched)
        if (otherPath == path) co_return;
    if (!transport->IsOpen()) co_return;
    Operation unsubscribe = [this, path](auto deadline) {
        return Ask({{"op", "unsubscribe"}, {"path", path}}, deadline);
    };
    co_await Attempt(std::move(unsubscribe), deadline);
}

void ServerDatabase::Call(Tree request, CallDone done) {
    Post([this, request = std::move(request), done = std::move(done)](auto deadline) mutable {
        return CallNow(std::move(request), std::move(done), deadline);
    });
}

Pending<> ServerDatabase::CallNow(Tree request, CallDone done, Clock::time_point deadline) {
    Tree answer;
    std::optional<std::string> error;
    try {
        Tree answered = co_await Request(std::move(request), deadline);
        answer = std::move(answered);
    } catch (const SignInRefused& refused) {
        error = refused.what();
        answer = {{"signed_out", true}, {"answer_lost", refused.afterLostAnswer}};
    } catch (const Refused& refused) {
        error = refused.what();
        answer = {{"kind", refused.kind}};
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    done(error, std::move(answer));
}

void ServerDatabase::Post(Job job) {
    {
        std::lock_guard lock(mutex);
        // A call's time runs from when it is asked for, however long it waits behind others.
        jobs.push_back({std::move(job), Clock::now() + kCallTime});
    }
    transport->Wake();
}

void ServerDatabase::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return finishing || (jobs.empty() && !busy); });
}

Pending<> ServerDatabase::Serve() {
    while (true) {
        Asked asked;
        {
            std::lock_guard lock(mutex);
            if (finishing) break;
            busy = !jobs.empty();
            if (busy) {
                asked = std::move(jobs.front());
                jobs.pop_front();
            }
        }
        if (asked.job) {
            Waiting(false);
            // A caller's answer that throws must not end the calls of all the others.
            try {
                co_await asked.job(asked.deadline);
            } catch (const std::exception& error) {
                log::Error("an answer of the game server failed: {}", error.what());
            }
        } else {
            idle.notify_all();
            Waiting(true);
            co_await WaitForWork();
        }
        co_await RefreshDue();
    }
    transport->Close();
    idle.notify_all();
}

bool ServerDatabase::HasWork() {
    std::lock_guard lock(mutex);
    return finishing || !jobs.empty();
}

/// Waits for a call to be asked for or the server to tell of a change; with the connection lost while something is
/// subscribed, connects again now and then.
Pending<> ServerDatabase::WaitForWork() {
    if (transport->IsOpen()) {
        const auto until = ChangesWaiting() ? refreshAllowedAt : Clock::now() + std::chrono::hours(1);
        try {
            const std::optional<std::string> message = co_await Received(until);
            if (message) NoteChanges(ServerMessage(*message));
        } catch (const TransportError&) {
            transport->Close();
            signedInAs.reset();
        }
        co_return;
    }
    const bool reconnecting = !subscriptions.IsEmpty();
    const auto until = Clock::now() + (reconnecting ? kReconnectTime : std::chrono::hours(24));
    while (!HasWork() && Clock::now() < until) co_await Paused(until, true);
    if (!reconnecting || HasWork()) co_return;
    // A call asked for meanwhile takes the place of this connection being made, which might keep it waiting.
    Operation reconnect = [this](auto deadline) -> Pending<std::string> {
        co_await OpenAndSignIn(deadline, true);
        co_return std::string("null");
    };
    co_await Attempt(std::move(reconnect), Clock::now() + kCallTime);
}

bool ServerDatabase::ChangesWaiting() const { return everythingChanged || !changedPaths.empty(); }

bool ServerDatabase::NoteChanges(const Tree& message) {
    const auto paths = message.find("changed");
    if (paths == message.end() || !paths->is_array()) return false;
    for (const Tree& path : *paths) {
        if (everythingChanged) break;
        if (!path.is_string()) continue;
        changedPaths.push_back(path.get<std::string>());
        if (changedPaths.size() > kMostChangedPaths) {
            everythingChanged = true;
            changedPaths.clear();
        }
    }
    return true;
}

/// Only on an open connection: after a call that lost it, the game hears of the failure first, and the reads wait for
/// the next connection, which the next call or the reconnection makes.
Pending<> ServerDatabase::RefreshDue() {
    if (!transport->IsOpen()) co_return;
    if (std::exchange(missedChanges, false)) {
        changedPaths.clear();
        everythingChanged = false;
        co_await Refresh(subscriptions.All());
        refreshAllowedAt = Clock::now() + kRefreshTime;
    } else if (ChangesWaiting() && Clock::now() >= refreshAllowedAt) {
        const std::vector<std::string> changed = std::exchange(changedPaths, {});
        std::vector<Subscriptions::Due> due =
            std::exchange(everythingChanged, false) ? subscriptions.All() : subscriptions.Touched(changed);
        co_await Refresh(std::move(due));
        refreshAllowedAt = Clock::now() + kRefreshTime;
    }
}

/// The reads share one call's time, so that a call asked for meanwhile waits for one deadline at most before its own.
/// The first signs the connection in where it needs it; the others go out together after it, as a slow line could not
/// carry them one after another within the time. Once a read finds the server gone, the others are left to the next
/// connection, which reads them all again.
Pending<> ServerDatabase::Refresh(std::vector<Subscriptions::Due> due) {
    const auto deadline = Clock::now() + kCallTime;
    if (due.empty()) co_return;
    const DatabaseResult first = co_await ReadNode(due.front().path, deadline);
    subscriptions.Report(due.front().id, first);
    if (due.size() == 1 || !transport->IsOpen() || !signedInAs) co_return;
    std::vector<Tree> reads;
    for (size_t index = 1; index < due.size(); ++index) reads.push_back({{"op", "read"}, {"path", due[index].path}});
    std::vector<Tree> answers;
    std::optional<std::string> failure;
    try {
        std::vector<Tree> answered = co_await ExchangeAll(std::move(reads), deadline);
        answers = std::move(answered);
    } catch (const TransportError& lost) {
        transport->Close();
        signedInAs.reset();
        failure = lost.what();
    }
    if (failure) {
        subscriptions.Report(due[1].id, DatabaseResult{failure});
        co_return;
    }
    for (size_t index = 0; index < answers.size(); ++index) {
        const Subscriptions::Due& each = due[index + 1];
        if (!answers[index].contains("error")) {
            Tree stored = answers[index].contains("value") ? std::move(answers[index]["value"]) : Tree();
            subscriptions.Report(each.id, DatabaseResult{std::nullopt, ReadableText(std::move(stored))});
            continue;
        }
        // A refusal, or a request to wait, is asked again alone, as any read.
        const DatabaseResult again = co_await ReadNode(each.path, deadline);
        subscriptions.Report(each.id, again);
        if (again.error && !transport->IsOpen()) break;
    }
}

/// A connection lost before or during the call (the server restarted, or a proxy moved the game to another) is made
/// again, and the call made once more, until the call's deadline: a game rides through a restart that it meets.
/// Every request may be repeated: a write replaces its nodes whole, and a transaction written already finds the node
/// holding what it wrote.
Pending<Tree> ServerDatabase::Request(Tree request, Clock::time_point deadline, bool* askedAgain) {
    bool sent = false;
    for (int attempt = 0;; ++attempt) {
        Tried tried = co_await RequestOnce(request, deadline, sent);
        if (!tried.lost) {
            if (askedAgain) *askedAgain = sent;
            co_return std::move(tried.answer);
        }
        sent = sent || tried.sent;
        if (Clock::now() + std::chrono::milliseconds(kReopenMilliseconds) >= deadline)
            std::rethrow_exception(tried.lost);
        // A connection found lost is made again at once; a server that is not back yet is given a moment.
        if (attempt == 0) continue;
        const auto wait =
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 2 * kReopenMilliseconds)(random));
        co_await Paused(std::min(Clock::now() + wait, deadline), false);
    }
}

Pending<ServerDatabase::Tried> ServerDatabase::RequestOnce(Tree request, Clock::time_point deadline, bool sentBefore) {
    bool sending = false;
    try {
        if (!transport->IsOpen()) co_await OpenAndSignIn(deadline);
        ServerCaller who = caller && !IsSignUp(request) ? caller() : ServerCaller{};
        if (!signedInAs || signedInAs->userId != who.userId || signedInAs->secret != who.secret)
            co_await SignInAs(who, deadline);
        std::optional<Refused> refusal;
        sending = true;
        try {
            Tree answer = co_await Exchange(std::move(request), deadline);
            co_return Tried{std::move(answer), nullptr};
        } catch (const Refused& refused) {
            if (refused.kind != server_protocol::kRefused || who.userId.empty()) throw;
            refusal = refused;
        }
        sending = false;
        // The rules refuse every request of a connection whose device has lost its sign-in since the connection
        // signed in, as when the account moved to another device: signing in again tells that from any other
        // refusal, as it does for a new connection.
        co_await SignInAs(who, deadline);
        throw *refusal;
    } catch (const TransportError&) {
        transport->Close();
        signedInAs.reset();
        co_return Tried{Tree(), std::current_exception(), sending};
    } catch (SignInRefused& refused) {
        refused.afterLostAnswer = sentBefore;
        throw;
    }
}

Pending<> ServerDatabase::SignInAs(ServerCaller who, Clock::time_point deadline) {
    // The server forgets what a connection watched when it signs in as another user.
    const bool forgetsWatched = !signedInAs || signedInAs->userId != who.userId;
    signedInAs.reset();
    Tree hello = {{"op", "hello"}, {"version", server_protocol::kVersion}};
    if (!who.userId.empty()) {
        hello["user"] = who.userId;
        hello["secret"] = who.secret;
    }
    const auto began = Clock::now();
    Tree answer;
    try {
        answer = co_await Exchange(std::move(hello), deadline);
    } catch (const Refused& refused) {
        // Nothing but a newer game passes there, however often this one tries.
        if (refused.kind == server_protocol::kInvalid && refused.serverVersion > server_protocol::kVersion)
            olderThanServer = true;
        // A server without its database, or with as many connections of the player as it takes, has said nothing of
        // the device.
        if (refused.kind != server_protocol::kRefused) throw;
        if (!who.userId.empty()) {
            userUnknown = refused.unknownUser;
            deviceRefused = true;
        }
        throw SignInRefused(refused.what());
    }
    olderThanServer = false;
    if (!who.userId.empty()) {
        deviceRefused = false;
        userUnknown = false;
        if (afterSignIn) afterSignIn(answer);
    }
    signedInAs = std::move(who);
    grantedUntil = Clock::now() + kCallTime;
    if (!forgetsWatched) co_return;
    std::set<std::string> paths;
    for (const auto& [id, path] : watched) paths.insert(path);
    std::vector<Tree> subscribes;
    for (const std::string& path : paths) subscribes.push_back({{"op", "subscribe"}, {"path", path}});
    if (subscribes.empty()) co_return;
    grantedUntil = NextStepBy(deadline, began);
    // A path refused stays unwatched; one that the server asks to wait for is asked again alone.
    const std::vector<Tree> answers = co_await ExchangeAll(subscribes, deadline);
    grantedUntil = Clock::now() + kCallTime;
    for (size_t index = 0; index < answers.size(); ++index) try {
            if (TextOf(answers[index], "kind") == server_protocol::kSlowDown)
                co_await Exchange(std::move(subscribes[index]), deadline);
        } catch (const Refused&) {
        }
}

/// A new connection has missed whatever changed while there was none, so every subscription looks again.
Pending<> ServerDatabase::OpenAndSignIn(Clock::time_point deadline, bool wakeable) {
    const auto began = Clock::now();
    co_await Opened(deadline, wakeable);
    grantedUntil = NextStepBy(deadline, began);
    signedInAs.reset();
    missedChanges = true;
}

ServerDatabase::Clock::time_point ServerDatabase::Due(Clock::time_point deadline) const {
    return std::max(deadline, grantedUntil);
}

Pending<Tree> ServerDatabase::Exchange(Tree request, Clock::time_point deadline) {
    std::vector<Tree> one;
    one.push_back(request);
    std::vector<Tree> answers = co_await ExchangeAll(std::move(one), deadline);
    Tree answer = std::move(answers.front());
    if (TextOf(answer, "kind") == server_protocol::kSlowDown && Clock::now() + kSlowDownTime < Due(deadline)) {
        co_await Paused(Clock::now() + kSlowDownTime, false);
        Tree again = co_await Exchange(std::move(request), deadline);
        co_return again;
    }
    if (answer.contains("error")) {
        const std::string error = TextOf(answer, "error");
        const auto unknown = answer.find(server_protocol::kUnknownUser);
        throw Refused(error.empty() ? "refused" : error, TextOf(answer, "kind"), IntegerOf(answer, "version"),
                      unknown != answer.end() && *unknown == true);
    }
    co_return answer;
}

/// The requests go out one after another without waiting for an answer, as the server answers a connection's requests
/// in turn: a slow line pays one round trip for all of them.
Pending<std::vector<Tree>> ServerDatabase::ExchangeAll(std::vector<Tree> requests, Clock::time_point deadline) {
    std::map<uint64_t, size_t> waiting;
    std::vector<Tree> answers(requests.size());
    for (size_t index = 0; index < requests.size(); ++index) {
        const uint64_t id = nextRequest++;
        Tree sent = std::move(requests[index]);
        sent["id"] = id;
        std::string text = sent.dump();
        co_await Sent(std::move(text), Due(deadline));
        waiting[id] = index;
    }
    while (!waiting.empty()) {
        // However fast the server sends what is not an answer, the call ends at its deadline.
        if (Clock::now() >= Due(deadline)) throw TransportError("the game server did not answer in time");
        const auto message = co_await Received(Due(deadline));
        if (!message) continue;
        Tree answer = ServerMessage(*message);
        if (NoteChanges(answer)) continue;
        const Tree id = answer.value("id", Tree());
        const auto found =
            std::find_if(waiting.begin(), waiting.end(), [&](const auto& each) { return id == Tree(each.first); });
        if (found == waiting.end()) continue;
        answers[found->second] = std::move(answer);
        waiting.erase(found);
    }
    co_return answers;
}

Pending<DatabaseResult> ServerDatabase::Attempt(Operation operation, Clock::time_point deadline) {
    try {
        std::string json = co_await operation(deadline);
        co_return DatabaseResult{std::nullopt, std::move(json)};
    } catch (const Refused& refusal) {
        // A hello refused for its version says nothing of the request, which a game of the server's version may make.
        const bool byTheRules =
            (refusal.kind == server_protocol::kRefused || refusal.kind == server_protocol::kInvalid) &&
            refusal.serverVersion == 0;
        co_return DatabaseResult{refusal.what(), "null", byTheRules};
    } catch (const std::exception& failure) {
        co_return DatabaseResult{failure.what()};
    }
}

Pending<std::string> ServerDatabase::Ask(Tree request, Clock::time_point deadline) {
    co_await Request(std::move(request), deadline);
    co_return std::string("null");
}

Pending<Tree> ServerDatabase::BeginTransaction(std::string path, Clock::time_point deadline) {
    tree_shape::Names(path);
    Tree request = {{"op", "begin_transact"}, {"path", path}};
    Tree answer = co_await Request(std::move(request), deadline);
    co_return answer.contains("value") ? std::move(answer["value"]) : Tree();
}

Pending<Tree> ServerDatabase::ReadStored(std::string path, Clock::time_point deadline) {
    tree_shape::Names(path);
    Tree request = {{"op", "read"}, {"path", path}};
    Tree answer = co_await Request(std::move(request), deadline);
    co_return answer.contains("value") ? std::move(answer["value"]) : Tree();
}

Pending<DatabaseResult> ServerDatabase::ReadNode(std::string path, Clock::time_point deadline) {
    return Attempt([this, path](auto deadline) { return ReadText(path, deadline); }, deadline);
}

Pending<std::string> ServerDatabase::ReadText(std::string path, Clock::time_point deadline) {
    Tree stored = co_await ReadStored(std::move(path), deadline);
    co_return ReadableText(std::move(stored));
}

Reported<Nothing> ServerDatabase::Opened(Clock::time_point deadline, bool wakeable) {
    return Reported<>([this, deadline = Due(deadline), wakeable](auto report) {
        transport->Open(address, deadline, wakeable, [report](std::exception_ptr failure) { report(failure, {}); });
    });
}

Reported<Nothing> ServerDatabase::Sent(std::string text, Clock::time_point deadline) {
    return Reported<>([this, text = std::move(text), deadline](auto report) {
        transport->Send(text, deadline, [report](std::exception_ptr failure) { report(failure, {}); });
    });
}

Reported<std::optional<std::string>> ServerDatabase::Received(Clock::time_point deadline) {
    return Reported<std::optional<std::string>>(
        [this, deadline](auto report) { transport->Receive(deadline, report); });
}

Reported<Nothing> ServerDatabase::Paused(Clock::time_point until, bool wakeable) {
    return Reported<>(
        [this, until, wakeable](auto report) { transport->Pause(until, wakeable, [report] { report(nullptr, {}); }); });
}

Pending<> ServerDatabase::Reply(Pending<DatabaseResult> result, Callback done) {
    const DatabaseResult answer = co_await result;
    done(answer);
}

Pending<> ServerDatabase::RunNow(std::function<void()> job) {
    job();
    co_return;
}

std::string ServerDatabase::ReadableText(Tree stored) {
    tree_shape::RestoreLists(stored);
    return stored.dump();
}

}  // namespace bf::platform
