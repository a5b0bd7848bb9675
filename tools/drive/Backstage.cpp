/*
 * Puts wrappers around the game's analytics and database, so that a driver can log the calls of
 * the one and make the other fail. `Attach` installs them in the current platform, and the static
 * switches of `Backstage` steer them while the game runs. The operator's own reads and writes go
 * round the failing wrapper through `RealDatabase`, and `Await` blocks on them while it keeps the
 * platform stepping.
 */
#include "drive/Backstage.h"

#include <deque>
#include <future>

#include "drive/OperatorDatabase.h"
#include "platform/Platform.h"
#include "platform/database/Database.h"
#include "platform/publisher/Analytics.h"
#include "services/account/FirebaseAuthMgr.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using namespace platform;

/// A long run that never looks keeps only the newest.
constexpr size_t kMostEventsKept = 20'000;

// Filled by `WatchedAnalytics` and emptied by `TakeEvents` and `ForgetEvents`. `Attach` leaves it
// alone, so events from before a restart can still be taken after it.
std::deque<AnalyticsCall> events;

class WatchedAnalytics : public Analytics {
public:
    explicit WatchedAnalytics(std::unique_ptr<Analytics> real) : real(std::move(real)) {}

    void Record(const AnalyticsCall& call) override {
        // Comparing for equality is enough, because the log grows by one call at a time and drops
        // its oldest first.
        if (events.size() == kMostEventsKept) events.pop_front();
        events.push_back(call);
        real->Record(call);
    }
    void SetAllowed(bool allowed) override { real->SetAllowed(allowed); }

private:
    std::unique_ptr<Analytics> real;
};

class FallibleDatabase : public Database {
public:
    explicit FallibleDatabase(std::unique_ptr<Database> real) : real(std::move(real)) {}

    void CheckDependencies(Callback done) override { real->CheckDependencies(std::move(done)); }
    void Read(std::string path, Callback done) override {
        if (Backstage::failReads) return Fail(std::move(done));
        real->Read(std::move(path), std::move(done));
    }
    void Update(std::string path, std::vector<DatabaseChange> changes, Callback done) override {
        ++Backstage::updatesSent;
        // Drops `done` without calling it. The write is already counted in `updatesSent`, but as
        // this test comes first, it uses up neither `writesBeforeCut` nor an entry of the script.
        if (IsUnanswered(path)) return;
        // The order decides what a write uses up: one refused by the cut takes no script entry,
        // while one that the script fails has already counted towards the cut.
        if (RefusesWrite() || FailsAsScripted(path)) return Fail(std::move(done));
        real->Update(std::move(path), std::move(changes), std::move(done));
    }
    void Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) override {
        ++Backstage::updatesSent;
        if (RefusesWrite()) return Fail(std::move(done));
        real->Transact(std::move(path), std::move(change), std::move(done));
    }
    void JoinChannel(std::string path, int channel, int capacity, Callback done) override {
        ++Backstage::updatesSent;
        if (RefusesWrite()) return Fail(std::move(done));
        real->JoinChannel(std::move(path), channel, capacity, std::move(done));
    }
    SubscriptionId Subscribe(std::string path, Callback listener) override {
        return real->Subscribe(std::move(path), std::move(listener));
    }
    void Unsubscribe(SubscriptionId id) override { real->Unsubscribe(id); }

    const std::unique_ptr<Database> real;

private:
    static bool IsUnanswered(const std::string& path) {
        const std::string& below = Backstage::unansweredWritesBelow;
        return !below.empty() && path.starts_with(below);
    }
    static bool FailsAsScripted(const std::string& path) {
        const std::string& below = Backstage::scriptedWritesBelow;
        auto& script = Backstage::scriptedWrites;
        if (below.empty() || !path.starts_with(below) || script.empty()) return false;
        const bool passes = script.front();
        script.pop_front();
        return !passes;
    }
    static bool RefusesWrite() {
        // With `writesBeforeCut` at 2, two writes lower it to 1 and 0 and the third is refused, as
        // are those after it. A negative value is never lowered and means no cut. `failWrites`
        // refuses writes during the countdown too, and these still count.
        if (Backstage::writesBeforeCut == 0) return true;
        if (Backstage::writesBeforeCut > 0) --Backstage::writesBeforeCut;
        return Backstage::failWrites;
    }
    /// As late as a real answer would come.
    void Fail(Callback done) {
        // The real database is asked something harmless only for the timing of its answer; the
        // result is thrown away and replaced by the error.
        real->CheckDependencies([done](const DatabaseResult&) { done({"a simulated failure"}); });
    }
};

/// On a shared server, the operator's connection when the driver was given its address.
std::unique_ptr<Database> operatorDatabase;

Database& RealDatabase() {
    if (operatorDatabase) return *operatorDatabase;
    // The cast throws unless `Attach` has put the wrapper in place.
    return *dynamic_cast<FallibleDatabase&>(*Platform::Current().database).real;
}

std::string Resolve(const std::string& path) {
    // An empty id would leave a gap in the path and so address another place in the database. With
    // the id "u7", "users/$user/gold" becomes "users/u7/gold".
    if (path.find("$user") != path.npos && Backstage::User().empty())
        throw std::runtime_error("nobody is signed in yet");
    return path == "/" ? "" : ReplaceAll(path, "$user", Backstage::User());
}

/// A server answers on a thread of its own, the embedded database when the platform steps.
std::string Await(const std::function<void(Database::Callback)>& operation) {
    // Shared, because a promise can only be moved, while a callback that holds a pointer to it can
    // still be copied.
    const auto answered = std::make_shared<std::promise<DatabaseResult>>();
    std::future<DatabaseResult> answer = answered->get_future();
    operation([answered](DatabaseResult result) { answered->set_value(std::move(result)); });
    // Steps at least once, then again after each millisecond without an answer. Nothing but an
    // answer ends the loop, so the operation must call its callback, on failure too.
    do Platform::Current().Step();
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready);
    const DatabaseResult result = answer.get();
    if (result.error) throw std::runtime_error(*result.error);
    return result.json;
}

}  // namespace

void Backstage::Attach() {
    // `failReads`, `failWrites` and `updatesSent` are not reset here and carry over into the
    // restarted game.
    writesBeforeCut = -1;
    unansweredWritesBelow.clear();
    scriptedWritesBelow.clear();
    scriptedWrites.clear();
    Platform& services = Platform::Current();
    // Each wrapper takes ownership of the service it replaces. A second call on the same platform
    // would wrap the wrappers, and `RealDatabase` would then reach only the inner one.
    services.analytics = std::make_unique<WatchedAnalytics>(std::move(services.analytics));
    services.database = std::make_unique<FallibleDatabase>(std::move(services.database));
    // Closed even when no new one is opened, or `RealDatabase` would go on using the connection of
    // the previous game.
    operatorDatabase.reset();
    if (!services.settings.serverUrl.empty() && !operatorAddress.empty())
        operatorDatabase = OpenOperatorDatabase(operatorAddress);
}

void Backstage::Detach() { operatorDatabase.reset(); }

std::string Backstage::User() { return FirebaseAuthMgr::UserId(); }

Json Backstage::DbGet(const std::string& path) {
    return ParseJson(Await([&](Database::Callback done) { RealDatabase().Read(Resolve(path), done); }));
}

void Backstage::DbSet(const std::string& path, const Json& value) { DbUpdate(path, {{"", value.dump()}}); }

void Backstage::DbUpdate(const std::string& path, std::vector<DatabaseChange> changes) {
    Await([&](Database::Callback done) { RealDatabase().Update(Resolve(path), std::move(changes), done); });
}

Json Backstage::TakeEvents() {
    Json calls = Json::array();
    // The log is emptied before the calls are converted, so each call is handed out once.
    for (const AnalyticsCall& call : std::exchange(events, {})) calls.push_back(ParseJson(call.ToJson()));
    return calls;
}

void Backstage::ForgetEvents() { events.clear(); }

Json Backstage::TakeEvents(const std::string& name) {
    Json calls = Json::array();
    for (const Json& call : TakeEvents()) {
        // Not every call has a "name", hence the default.
        if (call["call"] == name || call.value("name", "") == name) calls.push_back(call);
    }
    return calls;
}

}  // namespace bf
