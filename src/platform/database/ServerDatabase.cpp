#include "platform/database/ServerDatabase.h"

#include <fmt/format.h>

#include <random>
#include <set>

#include "platform/database/ServerProtocol.h"
#include "platform/database/TreeShape.h"

namespace bf::platform {
namespace {

using Tree = nlohmann::json;

/// The longest a call waits, including connecting and signing the connection in: the game shows its network error
/// after it, with a retry.
constexpr auto kCallTime = std::chrono::seconds(10);
/// How often a lost connection is tried again while something is subscribed.
constexpr auto kReconnectTime = std::chrono::seconds(1);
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

/// The server refused a request: the connection stays.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Tree ParseValue(const std::string& path, const std::string& text) {
    Tree value = Tree::parse(text, nullptr, false);
    if (value.is_discarded()) throw std::invalid_argument("the value for \"" + path + "\" is not JSON");
    return value;
}

/// The requests that need no signed-in user, and that should not fail when the device's stored user is gone.
bool IsSignUp(const Tree& request) {
    const std::string op = request.value("op", "");
    return op == "create_user" || op == "sign_in_with";
}

}  // namespace

ServerDatabase::ServerDatabase(std::string serverAddress, std::unique_ptr<ServerTransport> serverTransport,
                               CallerSource callerSource)
    : address(std::move(serverAddress)), transport(std::move(serverTransport)), caller(std::move(callerSource)) {
    thread = std::thread([this] { Serve(); });
}

/// Finishes the calls already asked for, so that a write on its way is not lost at exit.
ServerDatabase::~ServerDatabase() {
    Post([this] {
        std::lock_guard lock(mutex);
        finishing = true;
    });
    thread.join();
}

void ServerDatabase::CheckDependencies(Callback done) {
    Post([done = std::move(done)] { done({}); });
}

void ServerDatabase::Read(std::string path, Callback done) {
    Post([this, path = std::move(path), done = std::move(done)] { done(readNode(path)); });
}

void ServerDatabase::Update(std::string path, std::vector<DatabaseChange> changes, Callback done) {
    Post([this, path = std::move(path), changes = std::move(changes), done = std::move(done)] {
        done(Attempt([&](Clock::time_point deadline) {
            Tree list = Tree::array();
            for (const DatabaseChange& change : changes) {
                tree_shape::Names(change.path);
                list.push_back(
                    {change.path, tree_shape::ToStored(ParseValue(JoinPath(path, change.path), change.json()))});
            }
            if (!list.empty()) Request({{"op", "update"}, {"path", path}, {"changes", std::move(list)}}, deadline);
            return "null";
        }));
    });
}

/// The server cannot run the change, so it is made here of the value read and written only if the node still holds
/// that value; a write of another game in between makes it try again with what that wrote.
void ServerDatabase::Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) {
    Post([this, path = std::move(path), change = std::move(change), done = std::move(done)] {
        done(Attempt([&](Clock::time_point deadline) {
            // The server queues the games that change the node; another game server's write may still come between.
            Tree stored = BeginTransaction(path, deadline);
            for (int attempt = 0;; ++attempt) {
                const std::string written = change(ReadableText(stored));
                const Tree next = tree_shape::ToStored(ParseValue(path, written));
                Tree answer =
                    Request({{"op", "transact"}, {"path", path}, {"expected", stored}, {"value", next}}, deadline);
                if (answer.value("written", false)) return written;
                // A game of another game server wrote in between; this one still holds its turn here.
                if (answer.contains("current") && attempt < kTriesInATurn) {
                    stored = std::move(answer["current"]);
                    continue;
                }
                const int spread = std::min(kTransactSpreadMilliseconds << std::min(attempt, 8), kLongestTransactWait);
                const auto wait = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, spread)(random));
                if (Clock::now() + wait >= deadline)
                    throw std::runtime_error("the node \"" + path + "\" kept changing under the transaction");
                std::this_thread::sleep_for(wait);
                stored = BeginTransaction(path, deadline);
            }
        }));
    });
}

Database::SubscriptionId ServerDatabase::Subscribe(std::string path, Callback listener) {
    const SubscriptionId id = nextId++;
    Post([this, id, path = std::move(path), listener = std::move(listener)] {
        watched[id] = path;
        // Should the server be down, the subscription is sent again with the next connection.
        Attempt([&](Clock::time_point deadline) {
            Request({{"op", "subscribe"}, {"path", path}}, deadline);
            return "null";
        });
        subscriptions.Add(id, path, listener, readNode);
    });
    return id;
}

void ServerDatabase::Unsubscribe(SubscriptionId id) {
    Post([this, id] {
        subscriptions.Remove(id);
        const auto found = watched.find(id);
        if (found == watched.end()) return;
        const std::string path = found->second;
        watched.erase(found);
        for (const auto& [other, otherPath] : watched)
            if (otherPath == path) return;
        if (transport->IsOpen())
            Attempt([&](Clock::time_point deadline) {
                Request({{"op", "unsubscribe"}, {"path", path}}, deadline);
                return "null";
            });
    });
}

void ServerDatabase::Call(Tree request, CallDone done) {
    Post([this, request = std::move(request), done = std::move(done)] {
        Tree answer;
        const DatabaseResult result = Attempt([&](Clock::time_point deadline) {
            answer = Request(request, deadline);
            return "null";
        });
        done(result.error, std::move(answer));
    });
}

void ServerDatabase::Post(Job job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_all();
    transport->Wake();
}

void ServerDatabase::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return finishing || (jobs.empty() && !busy); });
}

void ServerDatabase::Serve() {
    while (true) {
        Job job;
        {
            std::lock_guard lock(mutex);
            if (finishing) break;
            busy = !jobs.empty();
            if (busy) {
                job = std::move(jobs.front());
                jobs.pop_front();
            }
        }
        if (job) {
            job();
        } else {
            idle.notify_all();
            WaitForWork();
        }
        RefreshDue();
    }
    transport->Close();
    idle.notify_all();
}

/// Waits for a call to be asked for or the server to tell of a change; with the connection lost while something is
/// subscribed, connects again now and then.
void ServerDatabase::WaitForWork() {
    if (transport->IsOpen()) {
        const auto until = changedPaths.empty() ? Clock::now() + std::chrono::hours(1) : refreshAllowedAt;
        try {
            if (const auto message = transport->Receive(until)) {
                const Tree pushed = Tree::parse(*message, nullptr, false);
                if (pushed.is_object() && pushed.contains("changed") && pushed["changed"].is_array())
                    for (const Tree& path : pushed["changed"])
                        if (path.is_string()) changedPaths.push_back(path.get<std::string>());
            }
        } catch (const TransportError&) {
            signedInAs.reset();
        }
        return;
    }
    std::unique_lock lock(mutex);
    const auto waiting = [this] { return finishing || !jobs.empty(); };
    if (subscriptions.IsEmpty()) return wake.wait(lock, waiting);
    if (wake.wait_for(lock, kReconnectTime, waiting)) return;
    lock.unlock();
    Attempt([this](Clock::time_point deadline) {
        OpenAndSignIn(deadline);
        return "null";
    });
}

void ServerDatabase::RefreshDue() {
    if (std::exchange(missedChanges, false)) {
        changedPaths.clear();
        subscriptions.RefreshAll(readNode);
        refreshAllowedAt = Clock::now() + kRefreshTime;
    } else if (!changedPaths.empty() && Clock::now() >= refreshAllowedAt) {
        const std::vector<std::string> changed = std::exchange(changedPaths, {});
        subscriptions.RefreshTouched(changed, readNode);
        refreshAllowedAt = Clock::now() + kRefreshTime;
    }
}

/// A connection that was open before the call may have been lost since (the server restarted, or a proxy moved the
/// game to another): then the call is made once more on a new one. Every request may be repeated: a write replaces
/// its nodes whole, and a transaction written already is read back and finds nothing to change.
Tree ServerDatabase::Request(const Tree& request, Clock::time_point deadline) {
    const bool wasOpen = transport->IsOpen();
    try {
        return RequestOnce(request, deadline);
    } catch (const TransportError&) {
        if (!wasOpen || Clock::now() >= deadline) throw;
    }
    return RequestOnce(request, deadline);
}

Tree ServerDatabase::RequestOnce(const Tree& request, Clock::time_point deadline) {
    try {
        if (!transport->IsOpen()) OpenAndSignIn(deadline);
        ServerCaller who = caller && !IsSignUp(request) ? caller() : ServerCaller{};
        if (!signedInAs || signedInAs->userId != who.userId || signedInAs->secret != who.secret) {
            Tree hello = {{"op", "hello"}, {"version", server_protocol::kVersion}};
            if (!who.userId.empty()) {
                hello["user"] = who.userId;
                hello["secret"] = who.secret;
            }
            Exchange(hello, deadline);
            signedInAs = std::move(who);
            // The server forgets what a connection watched when it signs in as another user.
            std::set<std::string> paths;
            for (const auto& [id, path] : watched) paths.insert(path);
            for (const std::string& path : paths) try {
                    Exchange({{"op", "subscribe"}, {"path", path}}, deadline);
                } catch (const Refused&) {
                }
        }
        return Exchange(request, deadline);
    } catch (const TransportError&) {
        transport->Close();
        signedInAs.reset();
        throw;
    }
}

/// A new connection has missed whatever changed while there was none, so every subscription looks again.
void ServerDatabase::OpenAndSignIn(Clock::time_point deadline) {
    transport->Open(address, deadline);
    signedInAs.reset();
    missedChanges = true;
}

Tree ServerDatabase::Exchange(const Tree& request, Clock::time_point deadline) {
    const uint64_t id = nextRequest++;
    Tree sent = request;
    sent["id"] = id;
    transport->Send(sent.dump(), deadline);
    while (true) {
        const auto message = transport->Receive(deadline);
        if (!message) {
            if (Clock::now() < deadline) continue;
            throw TransportError("the game server did not answer in time");
        }
        Tree answer = Tree::parse(*message, nullptr, false);
        if (!answer.is_object()) continue;
        if (answer.contains("changed") && answer["changed"].is_array()) {
            for (const Tree& path : answer["changed"])
                if (path.is_string()) changedPaths.push_back(path.get<std::string>());
            continue;
        }
        if (answer.value("id", Tree()) != id) continue;
        if (answer.value("kind", "") == server_protocol::kSlowDown && Clock::now() + kSlowDownTime < deadline) {
            std::this_thread::sleep_for(kSlowDownTime);
            return Exchange(request, deadline);
        }
        if (answer.contains("error"))
            throw Refused(answer["error"].is_string() ? answer["error"].get<std::string>() : "refused");
        return answer;
    }
}

DatabaseResult ServerDatabase::Attempt(const std::function<std::string(Clock::time_point deadline)>& operation) {
    try {
        return {std::nullopt, operation(Clock::now() + kCallTime)};
    } catch (const std::exception& failure) {
        return {failure.what()};
    }
}

Tree ServerDatabase::BeginTransaction(const std::string& path, Clock::time_point deadline) {
    tree_shape::Names(path);
    Tree answer = Request({{"op", "begin_transact"}, {"path", path}}, deadline);
    return answer.contains("value") ? std::move(answer["value"]) : Tree();
}

Tree ServerDatabase::ReadStored(const std::string& path, Clock::time_point deadline) {
    tree_shape::Names(path);
    Tree answer = Request({{"op", "read"}, {"path", path}}, deadline);
    return answer.contains("value") ? std::move(answer["value"]) : Tree();
}

std::string ServerDatabase::ReadableText(Tree stored) {
    tree_shape::RestoreLists(stored);
    return stored.dump();
}

}  // namespace bf::platform
