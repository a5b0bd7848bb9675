#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/Requests.h"

namespace bf::server {

/// Whom a request is made for: the address of its connection and the player signed in on it, if any. Each holds at
/// most the pool's share of its connections at once.
struct Holder {
    std::string address;
    std::string user;
};

/// The server's few connections to the database, each on a thread of its own, which take the games' requests in
/// turn. A connection that is lost is made again for the next request, so the server outlives a restart of the
/// database; the requests meanwhile fail as unavailable. A connection that finds several saves waiting takes up to
/// `savesTogether` of them into one transaction, which shares one commit, and one wait for the disk, among them. A
/// database that hangs, answering none of the calls in its hands for a while, is told to the operator once, and so is
/// its first answer after.
///
/// One address, or one player, holds at most `share` of the connections at once, and never all of them: a request of
/// one that holds its share waits in the queue, passed over by the others' until one of its own is done. So requests
/// that the database holds up (waiting for a lock, or reading a large board) leave the other players connections of
/// their own, however many an address sends. A request made in a node's turn has no holder: the turns that an address
/// holds are few and short already, and other games wait for them.
class Pool {
public:
    using Run = std::function<nlohmann::json(platform::PgConnection&)>;
    /// Gets the answer's fields, or "error" and "kind" when the request failed.
    using Done = std::function<void(nlohmann::json answer)>;
    /// Checks a save, on the pool's thread, and gives what to store, or nothing; throws a `Refusal`.
    using Check = std::function<std::optional<Save>()>;

    Pool(std::string address, int connections, size_t maxWaiting, const Requests& requests, int savesTogether,
         int share);
    ~Pool();

    /// Where a request waits. An urgent one goes before the others: one that other games wait for, in a node's turn
    /// or a week's join. A read goes next: it writes nothing, so it waits for no flush of the log, and on a disk slow
    /// to flush the saves ahead of it would hold every connection for as long as their commits take. Two connections
    /// more than asked for each serve only one of these, so that neither ever waits behind saves.
    enum class Lane { Normal, Urgent, Read };
    /// False, running nothing, when too many requests already wait. `owner` names the connection that asks, for
    /// `Withdraw`; none, for a request that must run whether or not its connection lasts.
    bool Post(const void* owner, std::optional<Holder> holder, Run run, Done done, Lane lane = Lane::Normal);
    /// The same for a save, answered once it is on disk, like any other request; a save refused by the database fails
    /// alone, whatever other saves shared its transaction.
    bool PostSave(const void* owner, Holder holder, Check check, Done done);
    /// Drops the owner's requests that still wait, unrun and unanswered: its connection has ended, so nobody hears
    /// their answers, and its game asks again over another. Whatever they hold is let go at once, rather than kept for
    /// as long as the database takes to come to them: a database that hangs would otherwise keep every connection
    /// given up on meanwhile, and run each request of them once it is back. One in the database's hands goes on.
    void Withdraw(const void* owner);

private:
    using Connection = std::unique_ptr<platform::PgConnection>;
    struct Work {
        const void* owner;
        std::optional<Holder> holder;
        Run run;
        Done done;
        /// Set for a save, which may share a transaction.
        Check check;
    };
    using Queued = std::deque<Work>::iterator;
    /// Serves the requests of every lane where `only` is `Lane::Normal`, else of that lane alone.
    void Serve(Lane only);
    bool Queue(Work work, Lane lane);
    /// The first request waiting whose holders have room, in the order of the lanes served, or none.
    std::optional<std::pair<std::deque<Work>*, Queued>> Next(Lane only);
    /// The waiting requests of each lane, in the order that a connection of the whole pool takes them.
    std::vector<std::deque<Work>*> LanesFor(Lane only);
    /// Whether the work's holders may take a connection, besides the one that `taken` holds already for some of them.
    bool HasRoom(const Work& work, const std::vector<Work>& taken) const;
    /// Counts the connection that serves `taken` for each of its holders once, or gives it back.
    void Hold(const std::vector<Work>& taken, int connections);
    /// Moves the saves waiting nearest the front whose holders have room into `taken`, up to `savesTogether` in all.
    void TakeSavesBeside(std::vector<Work>& taken);
    /// A save checked, and the request that it answers.
    struct Checked {
        Work* work;
        Save save;
    };
    void StoreSaves(Connection& connection, std::vector<Work>& saves);
    void StoreTogether(Connection& connection, std::vector<Checked>& together, std::vector<Checked>& alone);
    /// Runs the call, making the connection first where there is none, and answers what it answered or, when it threw,
    /// the failure that the game is told of.
    nlohmann::json Attempt(Connection& connection, const Run& call);
    using Clock = std::chrono::steady_clock;
    /// Notes a call to the database begun, and its end: `answered` unless the connection was lost or never made.
    void Asking();
    void Asked(bool answered);
    /// Tells the operator once of a database that has answered none of the calls in its hands for a while.
    void Watch();

    const std::string address;
    const size_t maxWaiting;
    const Requests& requests;
    const size_t savesTogether;
    const int share;
    std::mutex mutex;
    /// Each request wakes one thread that may take it, rather than every thread of the pool: the threads that serve
    /// only urgent requests, or only reads, wait apart.
    std::condition_variable ready;
    std::condition_variable urgentReady;
    std::condition_variable readReady;
    std::deque<Work> waiting;
    std::deque<Work> urgentWaiting;
    std::deque<Work> readsWaiting;
    /// The connections that requests of each address and each player hold; one that holds none is left out.
    std::map<std::string, int> addressesHolding;
    std::map<std::string, int> playersHolding;
    bool finishing = false;
    std::vector<std::thread> threads;
    /// The calls in the database's hands, since when it has held one at every moment, when it last answered one, and
    /// since when it has answered none, once the operator has been told.
    std::mutex asking;
    std::condition_variable watchEnds;
    int inHands = 0;
    Clock::time_point busySince;
    Clock::time_point answeredAt;
    std::optional<Clock::time_point> hungSince;
    bool watchEnded = false;
    std::thread watching;
};

/// The one connection of the process that reads the database's notices of changed paths and hands them on, with the
/// connection, on which `heard` may look at the database before the feed is read again. Once its feed has begun, and
/// again after a lost connection, which it makes again each second, it lets `began` look at the database on that
/// connection for what its notices would have told, and tells of a change at the root, since whatever changed before
/// went unheard. A second connection keeps the feeds' reads short: it marks the log whenever a feed would decode too
/// much of it again at each read.
class Notices {
public:
    /// Both throw the database's failure; a lost connection is made again and the feed begun anew.
    using Heard = std::function<void(const std::vector<std::string>& paths, platform::PgConnection& feed)>;
    using Began = std::function<void(platform::PgConnection& feed)>;
    Notices(std::string address, Heard heard, Began began);
    ~Notices();

private:
    void Listen();
    void Mark();
    /// Waits so long, or until the object ends; answers whether it ends.
    bool Ending(int milliseconds) const;

    const std::string address;
    const Heard heard;
    const Began began;
    int wakeFd = -1;
    std::thread thread;
    std::thread marking;
};

}  // namespace bf::server
