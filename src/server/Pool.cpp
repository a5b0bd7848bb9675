#include "server/Pool.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

#include "platform/database/PgConnection.h"
#include "platform/database/ServerProtocol.h"
#include "server/Requests.h"
#include "server/Telling.h"
#include "support/log/Log.h"

namespace bf::server {
namespace {

namespace protocol = platform::server_protocol;

/// How often the feed of notices is read: a change reaches the games that watch it this long after its commit is on
/// disk, at most. A read that finds nothing costs the database half a millisecond.
constexpr int kFeedMilliseconds = 10;
/// How long the database may leave every call in its hands unanswered before the operator is told that it hangs: longer
/// than the server's role lets a statement run, or wait for a lock (`statement_timeout`, 15 s), so that a database that
/// answers, if only to end a wait that an operator's lock holds up, is never told as hung. A slow disk or a large board
/// answers some calls meanwhile.
constexpr auto kHungAfter = std::chrono::seconds(20);
/// How often that is looked at.
constexpr auto kWatchTime = std::chrono::seconds(1);
/// How often the log is looked at for a feed fallen behind: a feed decodes again what its database logged since its
/// last mark, some hundreds of kilobytes at thousands of saves a second.
constexpr int kMarkMilliseconds = 50;

nlohmann::json Failure(std::string_view kind, const std::string& message) {
    return {{"error", message}, {"kind", kind}};
}

/// The database's failures that say nothing of the request that met them, only of the moment it came, so that the same
/// request may pass a moment later. A save that met a deadlock or a conflict in the transaction that it shared with
/// other saves may pass at once stored by itself; one that ran out of time has waited as long as the database allows.
struct Transient {
    std::string_view code;
    bool passesAlone;
};
constexpr Transient kTransient[] = {
    {"40P01", true},   // a deadlock
    {"40001", true},   // a conflict of serializable transactions
    {"55P03", false},  // a lock not had within lock_timeout
    {"57014", false},  // a statement cancelled at statement_timeout
    // The database's machine out of room or failing: the request is none the worse, and a refusal would have the game
    // give a board's entry up. Each is told to the operator too.
    {"53100", false},  // its disk full
    {"53200", false},  // out of memory
    {"53300", false},  // every connection it takes taken
    {"58030", false},  // its disk failed a read or a write
    // The database taking no writes: a standby, or a database or a PGOPTIONS of the server's environment that sets
    // default_transaction_read_only. The request is none the worse, and a refusal would tell a player signing in that
    // their account is played on another device. Told to the operator too.
    {"25006", false},
};

/// The transient failures that only the operator can mend: the database's machine, whose SQLSTATEs are of these
/// classes, or the database taking no writes.
bool IsShortage(const platform::PgError& failure) {
    return failure.code.starts_with("53") || failure.code.starts_with("58") || failure.code == "25006";
}

void TellOfAShortage(const platform::PgError& failure) {
    static Telling telling;
    if (telling.Due())
        log::Warn("the database cannot serve the games' requests, which are told to try again: {}{}", failure.what(),
                  telling.Since());
}

const Transient* TransientOf(const platform::PgError& failure) {
    const auto found = std::ranges::find(kTransient, failure.code, &Transient::code);
    return found == std::end(kTransient) ? nullptr : found;
}

/// Whether a save that failed in the transaction that it shared with others may pass stored by itself.
bool MayPassAlone(const platform::PgError& failure) {
    const Transient* transient = TransientOf(failure);
    return transient && transient->passesAlone;
}

/// A function that the server calls and the database lacks, or has in another form: the world was set up by an older
/// version than the server's, and stays so until `tools/server init` upgrades it. That says nothing of the request, or
/// of the player, whom a refusal would tell that their account is played on another device.
constexpr std::string_view kUndefinedFunction = "42883";

/// Told to the operator once a run, rather than at each request of every game.
void TellOfAnOlderSchema(const platform::PgError& failure) {
    static std::atomic_flag told;
    if (told.test_and_set()) return;
    log::Warn(
        "the database's schema is older than this game server ({}): every game is told that the server is "
        "unavailable until tools/server init upgrades it",
        failure.what());
}

/// The answer to a request that the database failed while the connection held: a transient failure, or one of a schema
/// older than the server, is `unavailable`, for the game to ask again, and anything else the database's refusal. A
/// save that came after a save of a later connection of its device is marked, for the connection to end rather than
/// answer it, and a sign-in as a user whom the world does not hold, for its game to tell its player so.
nlohmann::json Declined(const platform::PgError& failure) {
    if (TransientOf(failure)) {
        if (IsShortage(failure)) TellOfAShortage(failure);
        return Failure(protocol::kUnavailable, failure.what());
    }
    if (failure.code == kUndefinedFunction) {
        TellOfAnOlderSchema(failure);
        return Failure(protocol::kUnavailable, "the game server's database is being upgraded");
    }
    nlohmann::json answer = Failure(protocol::kRefused, failure.what());
    if (failure.code == kSupersededSave) answer["superseded"] = true;
    if (failure.code == kUnknownUser) answer[protocol::kUnknownUser] = true;
    return answer;
}

/// Whether the database has ended the idle connection, as it does when it restarts: its socket then reads as ready,
/// first with the database's farewell and then with the end, which taking what came finds.
bool HasEnded(platform::PgConnection& connection) {
    try {
        for (int tries = 0; tries < 4; ++tries) {
            pollfd wait = {connection.Socket(), POLLIN, 0};
            if (poll(&wait, 1, 0) <= 0) return false;
            connection.TakeInput();
        }
        return false;
    } catch (const platform::PgError&) {
        return true;
    }
}

/// What the game hears of the request whose failure is being handled; a lost connection is dropped, to be made again.
nlohmann::json Failed(std::unique_ptr<platform::PgConnection>& connection) {
    try {
        throw;
    } catch (const Refusal& refusal) {
        return Failure(refusal.kind, refusal.what());
    } catch (const platform::PgError& failure) {
        if (!failure.lost) return Declined(failure);
        connection.reset();
        static Telling telling;
        if (telling.Due()) log::Warn("the database: {}{}", failure.what(), telling.Since());
        return Failure(protocol::kUnavailable, "the database cannot be reached");
    } catch (const std::exception& failure) {
        return Failure(KindOf(failure), failure.what());
    }
}

}  // namespace

Pool::Pool(std::string databaseAddress, int connections, size_t waitingLimit, const Requests& requests,
           int savesTogether, int share)
    : address(std::move(databaseAddress)),
      maxWaiting(waitingLimit),
      requests(requests),
      savesTogether(static_cast<size_t>(std::max(1, savesTogether))),
      share(std::clamp(share, 1, std::max(1, connections - 1))) {
    for (int index = 0; index < connections; ++index) threads.emplace_back([this] { Serve(Lane::Normal); });
    threads.emplace_back([this] { Serve(Lane::Urgent); });
    threads.emplace_back([this] { Serve(Lane::Read); });
    watching = std::thread([this] { Watch(); });
}

Pool::~Pool() {
    {
        std::lock_guard lock(mutex);
        finishing = true;
    }
    ready.notify_all();
    urgentReady.notify_all();
    readReady.notify_all();
    for (std::thread& thread : threads) thread.join();
    {
        std::lock_guard lock(asking);
        watchEnded = true;
    }
    watchEnds.notify_all();
    watching.join();
}

bool Pool::Post(const void* owner, std::optional<Holder> holder, Run run, Done done, Lane lane) {
    return Queue({owner, std::move(holder), std::move(run), std::move(done), {}}, lane);
}

bool Pool::PostSave(const void* owner, Holder holder, Check check, Done done) {
    return Queue({owner, std::move(holder), {}, std::move(done), std::move(check)}, Lane::Normal);
}

void Pool::Withdraw(const void* owner) {
    // Let go of once the lock is given back: the last of a connection's requests may end the connection.
    std::vector<Work> dropped;
    std::lock_guard lock(mutex);
    for (std::deque<Work>* from : LanesFor(Lane::Normal))
        for (auto at = from->begin(); at != from->end();)
            if (at->owner == owner) {
                dropped.push_back(std::move(*at));
                at = from->erase(at);
            } else {
                ++at;
            }
}

bool Pool::Queue(Work work, Lane lane) {
    {
        std::lock_guard lock(mutex);
        if (waiting.size() + urgentWaiting.size() + readsWaiting.size() >= maxWaiting) return false;
        (lane == Lane::Urgent ? urgentWaiting : lane == Lane::Read ? readsWaiting : waiting).push_back(std::move(work));
    }
    ready.notify_one();
    if (lane == Lane::Urgent) urgentReady.notify_one();
    if (lane == Lane::Read) readReady.notify_one();
    return true;
}

bool Pool::HasRoom(const Work& work, const std::vector<Work>& taken) const {
    if (!work.holder) return true;
    const auto hasRoom = [&](const std::map<std::string, int>& holding, std::string Holder::*key) {
        const std::string& name = *work.holder.*key;
        if (std::ranges::any_of(taken, [&](const Work& other) { return other.holder && *other.holder.*key == name; }))
            return true;
        const auto held = holding.find(name);
        return held == holding.end() || held->second < share;
    };
    // A connection that has not signed in is no player's.
    return hasRoom(addressesHolding, &Holder::address) &&
           (work.holder->user.empty() || hasRoom(playersHolding, &Holder::user));
}

void Pool::Hold(const std::vector<Work>& taken, int connections) {
    const auto hold = [&](std::map<std::string, int>& holding, std::string Holder::*key) {
        for (auto work = taken.begin(); work != taken.end(); ++work) {
            if (!work->holder) continue;
            const std::string& name = *work->holder.*key;
            if (name.empty() && key == &Holder::user) continue;
            if (std::any_of(taken.begin(), work,
                            [&](const Work& earlier) { return earlier.holder && *earlier.holder.*key == name; }))
                continue;
            if ((holding[name] += connections) <= 0) holding.erase(name);
        }
    };
    hold(addressesHolding, &Holder::address);
    hold(playersHolding, &Holder::user);
}

auto Pool::LanesFor(Lane only) -> std::vector<std::deque<Work>*> {
    if (only == Lane::Urgent) return {&urgentWaiting};
    if (only == Lane::Read) return {&readsWaiting};
    return {&urgentWaiting, &readsWaiting, &waiting};
}

auto Pool::Next(Lane only) -> std::optional<std::pair<std::deque<Work>*, Queued>> {
    for (std::deque<Work>* from : LanesFor(only)) {
        // Finishing, every request is served as it comes, so that none is left unanswered.
        const auto found =
            std::ranges::find_if(*from, [&](const Work& work) { return finishing || HasRoom(work, {}); });
        if (found != from->end()) return std::pair(from, found);
    }
    return std::nullopt;
}

void Pool::TakeSavesBeside(std::vector<Work>& taken) {
    // Looked for only near the front, so that the lock is held briefly however long the queue.
    const size_t mostLooked = 4 * savesTogether;
    size_t looked = 0;
    for (auto at = waiting.begin(); at != waiting.end() && looked < mostLooked && taken.size() < savesTogether;
         ++looked)
        if (at->check && HasRoom(*at, taken)) {
            taken.push_back(std::move(*at));
            at = waiting.erase(at);
        } else {
            ++at;
        }
}

void Pool::Serve(Lane only) {
    Connection connection;
    std::vector<Work> taken;
    std::condition_variable& woken = only == Lane::Urgent ? urgentReady : only == Lane::Read ? readReady : ready;
    while (true) {
        taken.clear();
        {
            std::unique_lock lock(mutex);
            std::optional<std::pair<std::deque<Work>*, Queued>> next;
            woken.wait(lock, [&] { return (next = Next(only)) || finishing; });
            if (!next) return;
            taken.push_back(std::move(*next->second));
            next->first->erase(next->second);
            if (taken.front().check) TakeSavesBeside(taken);
            Hold(taken, 1);
        }
        if (taken.front().check)
            StoreSaves(connection, taken);
        else
            taken.front().done(Attempt(connection, taken.front().run));
        bool othersWait = false;
        {
            std::lock_guard lock(mutex);
            Hold(taken, -1);
            othersWait = !waiting.empty() || !urgentWaiting.empty() || !readsWaiting.empty();
        }
        // What waited for this connection's holders to give it back may be another thread's to take.
        if (othersWait) {
            ready.notify_one();
            urgentReady.notify_one();
            readReady.notify_one();
        }
    }
}

nlohmann::json Pool::Attempt(Connection& connection, const Run& call) {
    Asking();
    nlohmann::json answer;
    try {
        if (connection && HasEnded(*connection)) connection.reset();
        if (!connection) connection = std::make_unique<platform::PgConnection>(address);
        answer = call(*connection);
    } catch (...) {
        answer = Failed(connection);
    }
    Asked(connection != nullptr);
    return answer;
}

void Pool::Asking() {
    std::lock_guard lock(asking);
    if (inHands++ == 0) busySince = Clock::now();
}

void Pool::Asked(bool answered) {
    std::optional<Clock::time_point> hung;
    {
        std::lock_guard lock(asking);
        --inHands;
        if (!answered) return;
        answeredAt = Clock::now();
        hung = std::exchange(hungSince, std::nullopt);
    }
    if (hung)
        log::Warn("the database answers again, after {:.0f} s without an answer",
                  std::chrono::duration<double>(Clock::now() - *hung).count());
}

void Pool::Watch() {
    std::unique_lock lock(asking);
    while (!watchEnds.wait_for(lock, kWatchTime, [this] { return watchEnded; })) {
        if (hungSince || inHands == 0) continue;
        // Since the database was last without calls in its hands, or last answered one, whichever came later: a
        // connection that cannot be made fails its call unanswered, and the next call takes its place.
        const Clock::time_point since = std::max(busySince, answeredAt);
        if (Clock::now() - since < kHungAfter) continue;
        hungSince = since;
        log::Warn(
            "the database has answered none of the {} calls in its hands for {:.0f} s: the games' requests wait, and "
            "the games show their network error, until it answers",
            inHands, std::chrono::duration<double>(Clock::now() - since).count());
    }
}

/// Each save's answer waits for the commit of its transaction. Several small saves of players' own records share one,
/// in the order of their paths; the others (see `Save::alone`), and one save alone, are stored as they always were,
/// with nothing added, after the shared commit so that its saves do not wait for them.
void Pool::StoreSaves(Connection& connection, std::vector<Work>& saves) {
    std::vector<Checked> together, alone;
    for (Work& work : saves) try {
            if (auto save = work.check()) {
                const bool byItself = save->alone;
                (byItself ? alone : together).push_back({&work, std::move(*save)});
            } else {
                work.done(nlohmann::json::object());
            }
        } catch (...) {
            work.done(Failed(connection));
        }
    if (together.size() == 1)
        alone.push_back(std::move(together.front()));
    else if (!together.empty())
        StoreTogether(connection, together, alone);
    for (const Checked& one : alone)
        one.work->done(Attempt(connection, [&](platform::PgConnection& database) {
            requests.Store(database, one.save);
            return nlohmann::json::object();
        }));
}

/// A save that met a deadlock or a conflict in the shared transaction joins those stored alone after it.
void Pool::StoreTogether(Connection& connection, std::vector<Checked>& together, std::vector<Checked>& alone) {
    std::stable_sort(together.begin(), together.end(),
                     [](const Checked& a, const Checked& b) { return a.save.order < b.save.order; });
    std::vector<const Save*> calls;
    for (const Checked& one : together) calls.push_back(&one.save);
    std::vector<std::optional<platform::PgError>> outcomes;
    const nlohmann::json committed = Attempt(connection, [&](platform::PgConnection& database) {
        outcomes = requests.StoreTogether(database, calls);
        return nlohmann::json::object();
    });
    for (size_t index = 0; index < together.size(); ++index)
        if (committed.contains("error"))
            together[index].work->done(committed);
        else if (!outcomes[index])
            together[index].work->done(nlohmann::json::object());
        else if (MayPassAlone(*outcomes[index]))
            alone.push_back(std::move(together[index]));
        else
            together[index].work->done(Declined(*outcomes[index]));
}

Notices::Notices(std::string databaseAddress, Heard onHeard, Began onBegan)
    : address(std::move(databaseAddress)),
      heard(std::move(onHeard)),
      began(std::move(onBegan)),
      wakeFd(eventfd(0, EFD_CLOEXEC)) {
    thread = std::thread([this] { Listen(); });
    marking = std::thread([this] { Mark(); });
}

Notices::~Notices() {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof one);
    thread.join();
    marking.join();
    close(wakeFd);
}

bool Notices::Ending(int milliseconds) const {
    pollfd wake = {wakeFd, POLLIN, 0};
    return poll(&wake, 1, milliseconds) > 0 && (wake.revents & POLLIN);
}

void Notices::Mark() {
    std::unique_ptr<platform::PgConnection> connection;
    bool warned = false;
    while (!Ending(connection ? kMarkMilliseconds : 1000)) {
        try {
            if (!connection) connection = std::make_unique<platform::PgConnection>(address);
            connection->RunPrepared("SELECT api.mark_changes()");
            warned = false;
        } catch (const platform::PgError& failure) {
            // The feed goes on without the marks, only dearer.
            if (!warned) log::Warn("marking the log for the feeds: {}", failure.what());
            warned = true;
            if (failure.lost) connection.reset();
        }
    }
}

void Notices::Listen() {
    std::unique_ptr<platform::PgConnection> connection;
    bool warned = false;
    while (true) {
        if (!connection) {
            try {
                auto opened = std::make_unique<platform::PgConnection>(address);
                opened->FollowChanges();
                // What was committed before the feed began is found in the database, what came after in the feed.
                began(*opened);
                connection = std::move(opened);
                // The operator, told that the database went away, is told that it is back.
                if (std::exchange(warned, false)) log::Warn("listening to the database again: it is back");
                // Whatever changed before the feed began went unheard.
                heard({""}, *connection);
            } catch (const platform::PgError& failure) {
                if (!warned) log::Warn("listening to the database: {}", failure.what());
                warned = true;
            }
        }
        if (Ending(connection ? kFeedMilliseconds : 1000)) return;
        if (!connection) continue;
        try {
            if (auto paths = connection->TakeChanges(); !paths.empty()) heard(paths, *connection);
        } catch (const platform::PgError& failure) {
            log::Warn("listening to the database: {}", failure.what());
            warned = true;
            connection.reset();
        }
    }
}

}  // namespace bf::server
