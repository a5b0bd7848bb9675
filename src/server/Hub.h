#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/ServerSettings.h"

namespace bf::server {

/// A share of bytes or requests a second, of which `most` may be spent at once: two seconds' worth unless told. What
/// is spent beyond it is owed, and the spender waits until it is paid; so does the next one, behind it.
class Allowance {
public:
    explicit Allowance(double perSecond) : Allowance(perSecond, 2 * perSecond) {}
    Allowance(double perSecond, double most)
        : perSecond(perSecond), most(most), left(most), at(std::chrono::steady_clock::now()) {}

    /// Spends the bytes and answers how long the spender waits for them.
    std::chrono::steady_clock::duration Spend(double bytes);
    /// How long until what was spent beyond the share is paid.
    std::chrono::steady_clock::duration Owed();
    /// Spends one where one is left, and answers whether it was.
    bool Take();
    /// Whether one is left to spend.
    bool HasOne();
    /// Whether nothing is owed.
    bool Paid();
    /// Whether the whole of `most` may be spent again.
    bool Full();

private:
    void Refill();

    double perSecond;
    double most;
    double left;
    std::chrono::steady_clock::time_point at;
};

/// The shares of one kind of spender, each an address or an account, kept by name for as long as they are spent: who
/// connects again finds the share as it was left, not a fresh one. A share that is whole again is forgotten, since a
/// new one is the same. Not safe from several threads: the hub's lock guards it.
class KeptShares {
public:
    /// Each share is of perSecond, with most at once.
    KeptShares(double perSecond, double most);

    /// Whether the spender's share has one left.
    bool HasOne(const std::string& name);
    /// Spends one of the spender's share where one is left, and answers whether it was.
    bool Take(const std::string& name);

private:
    /// Forgets the shares that are whole again among those due to be looked at, and looks at the others again as late
    /// as they may be whole.
    void ForgetWhole(std::chrono::steady_clock::time_point now);

    const double perSecond;
    const double most;
    /// The time a share takes to be whole again from nothing, as long for each; an hour at most, for a share that never
    /// grows again.
    const std::chrono::steady_clock::duration wholeAgain;
    std::map<std::string, Allowance> shares;
    /// Each kept share once, by when it is to be looked at again.
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::map<std::string, Allowance>::iterator>> due;
};

/// What all connections of the process share: how many come from each address and device, the bytes, requests (a
/// game's, and for the page) and sign-ins each address may still send, the sign-ins of each account, and the
/// connections to tell of changed paths. Safe from any thread.
class Hub {
public:
    /// A player and the secret of one of their devices, as a connection signs in with them.
    using Device = std::pair<std::string, std::string>;

    class Member {
    public:
        virtual ~Member() = default;
        virtual void Changed(const std::vector<std::string>& paths) = 0;
        /// How long the connection has heard nothing from its game, from any thread.
        virtual std::chrono::steady_clock::duration Quiet() const = 0;
        /// Ends the connection, from any thread, for a later one of its device that takes its place.
        virtual void Overtake() = 0;
        /// Ends the connection, from any thread, if it acts for this device, whose secret has ended: revoked, moved
        /// to another device with its account, or its player deleted.
        virtual void Revoked(const Device& device) = 0;
    };

    /// Begins a line of a notice that names a player some of whose devices' secrets have ended, or all of them,
    /// rather than a changed path: no name of a path holds it. Which of them ended, the database says (see
    /// `SignedIn`).
    static constexpr char kDevicesEnded = '\x01';
    /// The players that the lines of a notice name as such.
    static std::set<std::string> DevicesEndedOf(const std::vector<std::string>& paths);

    /// A connection of a device that has heard nothing from its game for this long is one that the game has left,
    /// as on a line gone silent, whose end the server never hears: a later connection of the device takes its place.
    static constexpr auto kLeftAfter = std::chrono::seconds(5);

    /// `pageFiles` is how many files a page's download asks for, which a connection may ask for at once.
    Hub(const Limits& limits, size_t pageFiles);

    /// What the limits of an address count a connection from this one as: an IPv6 address by its /64 network, which
    /// a household's or a host's line is given whole and whose every address its owner may take; an IPv4 address,
    /// also one written as IPv6, by itself; anything else as it stands.
    static std::string ClientOf(const std::string& address);

    /// Counts the connection in, or answers false when its address has too many.
    bool EnterAddress(const std::string& address);
    void LeaveAddress(const std::string& address);
    /// Counts the connection in among its device's, or answers false when the device has too many that its game
    /// still speaks on. One that it has left (see `kLeftAfter`) gives its place to the new one, and is ended. The
    /// secret that it signed in with is kept for `SignedIn`.
    bool EnterDevice(const std::string& user, const std::string& secret, std::weak_ptr<Member> member);
    /// Gives back the place that the connection holds among its device's, if it still holds one.
    void LeaveDevice(const std::string& user, const Member* member);
    /// The connection's hello as this user and secret is in hand: until it is counted in, or `Settled`, the user's
    /// devices that end end it too, as one checked before their end may be answered after it.
    void AwaitDevice(const std::string& user, const std::string& secret, const Member* member);
    void Settled(const Member* member);

    /// Spends bytes of the address's share and answers how long the message waits for them.
    std::chrono::steady_clock::duration SpendBytes(const std::string& address, size_t bytes);
    /// The same for the bytes of an answer, which the connection's next message waits for.
    std::chrono::steady_clock::duration SpendAnswerBytes(const std::string& address, size_t bytes);
    /// How long the address's answers are not yet paid for: the next message of each of its connections waits so
    /// long, also the first of a connection made since, so that connecting again for each large answer gains nothing.
    std::chrono::steady_clock::duration AnswersOwed(const std::string& address);
    /// Takes one request of the address's share, which its connections spend together: as many at once and a second
    /// as its most connections may each ask, whether they are there at once or connect again one after another.
    /// Answers false when it is spent.
    bool TakeRequest(const std::string& address);
    /// Takes one request for the page of the address's share of them, spent as TakeRequest's is, where a connection
    /// may ask PageBurst at once. Answers false when it is spent.
    bool TakePageRequest(const std::string& address);
    /// How many requests for the page a connection may make at once: the whole page, as a first visit fetches it, or
    /// as many as a game may ask.
    double PageBurst() const { return pageBurst; }
    /// Takes one sign-in of the address's share and one of the account's, for a request that proves the account's
    /// secret: a slow hash in the database. Each share is kept until it is whole again, whoever connects meanwhile.
    /// Answers false, and spends neither, when either is spent.
    bool TakeSignIn(const std::string& address, const std::string& account);

    /// What one request in hand holds of the server's memory for requests, given back as it is destroyed: after its
    /// parsed form, which goes before it wherever the two are held together.
    class Memory {
    public:
        Memory(Hub& hub, size_t bytes) : hub(hub), bytes(bytes) {}
        ~Memory() { hub.GiveBackMemory(bytes); }
        Memory(const Memory&) = delete;
        Memory& operator=(const Memory&) = delete;

    private:
        Hub& hub;
        const size_t bytes;
    };
    /// Holds so many bytes of the memory for requests, all of it at most, that every connection and address share,
    /// and hands them to `granted`: at once, on this thread, where they are left and no request waits; otherwise once
    /// they are given back, on the thread that gives them back, the waiting requests in the order they came.
    void HoldMemory(size_t bytes, std::function<void(std::shared_ptr<Memory>)> granted);

    /// The member hears of changes from now on, until it leaves as it ends.
    void Join(const std::shared_ptr<Member>& member);
    void Leave(const Member* member);
    /// The member hears of changes at, above and below the path from now on, or no longer.
    void Watch(const Member* member, const std::string& path);
    void Unwatch(const Member* member, const std::string& path);
    /// Tells each member of the changed paths that touch what it watches, found among the watched paths at, above and
    /// below each changed one: as cheap however many paths the members watch. A line that names a player whose
    /// devices ended is no path, and tells nobody.
    void Broadcast(const std::vector<std::string>& paths);
    /// Each device that a counted connection signed in with, or that a hello in hand signs in with, once: of every
    /// player, or of these players only.
    std::vector<Device> SignedIn(const std::set<std::string>* players = nullptr);
    /// Ends the connections that signed in, or sign in, with any of these devices, whose secrets have ended.
    void EndSignedIn(const std::vector<Device>& ended);

private:
    /// Spends bytes of the address's share among `shares`, each of `perSecond`, made where the address has none.
    static std::chrono::steady_clock::duration Spend(std::map<std::string, Allowance>& shares,
                                                     const std::string& address, size_t perSecond, size_t bytes);

    void GiveBackMemory(size_t bytes);
    /// Connections to end, each with the device whose secret ended.
    using Ending = std::vector<std::pair<std::shared_ptr<Member>, Device>>;
    /// Adds the member, while it is there, to those to end for the device's sake. Called with the lock held.
    void EndOf(const Member* member, const Device& device, Ending& ending) const;

    const Limits limits;
    const double pageBurst;
    std::mutex mutex;
    std::map<std::string, int> addresses;
    std::map<std::string, Allowance> addressBytes;
    std::map<std::string, Allowance> addressAnswerBytes;
    KeptShares addressRequests;
    KeptShares addressPageRequests;
    KeptShares addressSignIns;
    KeptShares accountSignIns;
    /// Of the memory for requests: what is held, the requests that wait for theirs, and what was given back since the
    /// allocator was last asked to give its unused memory back to the system.
    size_t memoryHeld = 0;
    std::deque<std::pair<size_t, std::function<void(std::shared_ptr<Memory>)>>> memoryWaiting;
    size_t memoryFreed = 0;
    /// By user, the connections counted in, oldest first.
    std::map<std::string, std::vector<std::pair<const Member*, std::weak_ptr<Member>>>> devices;
    /// Of each connection counted in `devices`, the user and the secret that it signed in with; of each whose hello is
    /// in hand, those that it signs in with.
    std::map<const Member*, Device> signedIn;
    std::map<const Member*, Device> awaiting;
    std::map<const Member*, std::weak_ptr<Member>> members;
    /// By watched path, the members that watch it.
    std::map<std::string, std::set<const Member*>> watchers;
};

}  // namespace bf::server
