/*
 * Keeps the state that the server's connections share: allowances for requests and bytes, the
 * memory that requests hold, the places per address and per user, and who watches which path. The
 * hub guards it with one mutex; whom to tell or grant is gathered under it and called once it is
 * released, so that the call may come back into the hub. Raw `Member` pointers serve as keys, and
 * a connection is reached through a weak reference, which does not keep it alive. Allowances have
 * no timer: they refill by the clock whenever they are looked at.
 */
#include "server/Hub.h"

#include <malloc.h>

#include <algorithm>
#include <boost/asio/ip/address.hpp>

namespace bf::server {
namespace {

// How long an empty share takes to be full: at 2 a second up to 10, 5 seconds. A rate of zero, or
// a very slow one, gives an hour, which also keeps the cast from overflowing; `ForgetWhole` looks
// again at a share not full by then.
std::chrono::steady_clock::duration WholeAgain(double perSecond, double most) {
    const double seconds = perSecond > 0 ? most / perSecond : 3600;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::clamp(seconds, 0.0, 3600.0)));
}

/// Once so much of the memory for requests has been given back and none is held, the allocator gives what it keeps
/// unused back to the system: after a flood of large requests had gone, it kept 66 MB where the server then held 18.
constexpr size_t kGiveBackToTheSystemAfter = 64 * 1024 * 1024;

}  // namespace

// Credits the time since the last look, up to `most`. A debt is worked off the same way: at 2 a
// second, a share at -4 stands at 2 after 3 seconds.
void Allowance::Refill() {
    const auto now = std::chrono::steady_clock::now();
    left = std::min(most, left + std::chrono::duration<double>(now - at).count() * perSecond);
    at = now;
}

// Never refuses: the share may go below zero, and the caller is told how long to wait until the
// debt is paid.
std::chrono::steady_clock::duration Allowance::Spend(double bytes) {
    Refill();
    left -= bytes;
    return Owed();
}

// A share at -500 that regains 1000 a second owes half a second.
std::chrono::steady_clock::duration Allowance::Owed() {
    Refill();
    if (left >= 0) return std::chrono::steady_clock::duration::zero();
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(-left / perSecond));
}

// Unlike `Spend`, a refusal costs nothing, so trying again and again does not put off the next
// success.
bool Allowance::Take() {
    Refill();
    if (left < 1) return false;
    left -= 1;
    return true;
}

bool Allowance::HasOne() {
    Refill();
    return left >= 1;
}

bool Allowance::Paid() {
    Refill();
    return left >= 0;
}

bool Allowance::Full() {
    Refill();
    return left >= most;
}

KeptShares::KeptShares(double perSecond, double most)
    : perSecond(perSecond), most(most), wholeAgain(WholeAgain(perSecond, most)) {}

// Makes no entry for a name that is only asked about. Where `most` is below one, even a whole
// share has nothing to give.
bool KeptShares::HasOne(const std::string& name) {
    ForgetWhole(std::chrono::steady_clock::now());
    // A share not kept is whole.
    const auto found = shares.find(name);
    return found != shares.end() ? found->second.HasOne() : most >= 1;
}

bool KeptShares::Take(const std::string& name) {
    const auto now = std::chrono::steady_clock::now();
    ForgetWhole(now);
    const auto [share, made] = shares.try_emplace(name, perSecond, most);
    // Each kept share has exactly one entry in `due`, made here with it. As `wholeAgain` is the
    // same for all, appending keeps the queue in order of time.
    if (made) due.emplace_back(now + wholeAgain, share);
    return share->second.Take();
}

// Dropping a full share changes nothing for its name, since the next `Take` makes a whole one. At
// 2 a second up to 10, a share made at second 0 and emptied at second 4 holds 2 at second 5, so it
// is queued again, and goes at second 10 if left alone.
void KeptShares::ForgetWhole(std::chrono::steady_clock::time_point now) {
    while (!due.empty() && due.front().first <= now) {
        const auto share = due.front().second;
        due.pop_front();
        if (share->second.Full())
            shares.erase(share);
        else
            due.emplace_back(now + wholeAgain, share);
    }
}

// The name under which a client's connections are counted together. Text that does not parse, and
// plain IPv4, stay as they are.
std::string Hub::ClientOf(const std::string& address) {
    boost::system::error_code unparsed;
    const auto parsed = boost::asio::ip::make_address(address, unparsed);
    if (unparsed || !parsed.is_v6()) return address;
    const auto v6 = parsed.to_v6();
    // Must come before the network is cut out: mapped addresses begin with eight zero bytes, so
    // all IPv4 clients would fall under one name. The loopback address is kept whole for the same
    // reason.
    if (v6.is_v4_mapped()) return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, v6).to_string();
    if (v6.is_loopback()) return address;
    auto network = v6.to_bytes();
    // A single client commonly has a whole /64 to itself, so the lower half is dropped: choosing
    // another address there brings no fresh share.
    std::fill(network.begin() + 8, network.end(), 0);
    return boost::asio::ip::address_v6(network).to_string() + "/64";
}

// An address may spend what its permitted connections could together. With a burst of 20, 30 page
// files and 4 connections, page requests get a burst of 120. `addressPageRequests` reads
// `pageBurst`, which must therefore be declared before it in the class.
Hub::Hub(const Limits& limits, size_t pageFiles)
    : limits(limits),
      pageBurst(std::max(limits.requestBurst, static_cast<double>(pageFiles))),
      addressRequests(limits.connectionsPerAddress * limits.requestsPerSecond,
                      limits.connectionsPerAddress * limits.requestBurst),
      addressPageRequests(limits.connectionsPerAddress * limits.requestsPerSecond,
                          limits.connectionsPerAddress * pageBurst),
      addressSignIns(limits.connectionsPerAddress * limits.signInsPerMinute / 60,
                     limits.connectionsPerAddress * limits.signInsPerMinute),
      accountSignIns(limits.signInsPerMinute / 60, limits.signInsPerMinute) {}

bool Hub::EnterAddress(const std::string& address) {
    std::lock_guard lock(mutex);
    if (addresses[address] >= limits.connectionsPerAddress) return false;
    ++addresses[address];
    return true;
}

// Belongs once to each `EnterAddress` that answered true; a second call would free a place that
// another connection still holds.
void Hub::LeaveAddress(const std::string& address) {
    std::lock_guard lock(mutex);
    if (--addresses[address] > 0) return;
    addresses.erase(address);
    // What the address owes outlives its connections, so that connecting again does not pay it.
    for (auto* shares : {&addressBytes, &addressAnswerBytes})
        if (const auto owed = shares->find(address); owed != shares->end() && owed->second.Paid()) shares->erase(owed);
}

bool Hub::TakeRequest(const std::string& address) {
    std::lock_guard lock(mutex);
    return addressRequests.Take(address);
}

bool Hub::TakePageRequest(const std::string& address) {
    std::lock_guard lock(mutex);
    return addressPageRequests.Take(address);
}

bool Hub::TakeSignIn(const std::string& address, const std::string& account) {
    std::lock_guard lock(mutex);
    // Both are looked at first, so that a refused request spends neither.
    if (!addressSignIns.HasOne(address) || !accountSignIns.HasOne(account)) return false;
    // The answers can be ignored: the mutex has been held since both were looked at, and time only
    // adds to a share.
    addressSignIns.Take(address);
    accountSignIns.Take(account);
    return true;
}

// Takes no lock itself: the caller holds `mutex`. The first spending of an address makes its
// share.
std::chrono::steady_clock::duration Hub::Spend(std::map<std::string, Allowance>& shares, const std::string& address,
                                               size_t perSecond, size_t bytes) {
    return shares.try_emplace(address, static_cast<double>(perSecond)).first->second.Spend(static_cast<double>(bytes));
}

std::chrono::steady_clock::duration Hub::SpendBytes(const std::string& address, size_t bytes) {
    std::lock_guard lock(mutex);
    return Spend(addressBytes, address, limits.addressBytesPerSecond, bytes);
}

std::chrono::steady_clock::duration Hub::SpendAnswerBytes(const std::string& address, size_t bytes) {
    std::lock_guard lock(mutex);
    return Spend(addressAnswerBytes, address, limits.addressAnswerBytesPerSecond, bytes);
}

// Only looks, and makes no share: an address without one owes nothing.
std::chrono::steady_clock::duration Hub::AnswersOwed(const std::string& address) {
    std::lock_guard lock(mutex);
    const auto owed = addressAnswerBytes.find(address);
    return owed == addressAnswerBytes.end() ? std::chrono::steady_clock::duration::zero() : owed->second.Owed();
}

// `granted` runs either at once on the caller's thread or later on the thread whose
// `GiveBackMemory` made room.
void Hub::HoldMemory(size_t bytes, std::function<void(std::shared_ptr<Memory>)> granted) {
    // A request above the whole limit could never be granted; cut down to it, it waits until
    // nothing else is held.
    bytes = std::min(bytes, limits.requestMemoryBytes);
    {
        std::lock_guard lock(mutex);
        // None goes before one that waits, however little it asks: small requests coming without end would keep a
        // large one waiting for good.
        if (!memoryWaiting.empty() || memoryHeld + bytes > limits.requestMemoryBytes)
            return memoryWaiting.emplace_back(bytes, std::move(granted)), void();
        memoryHeld += bytes;
    }
    granted(std::make_shared<Memory>(*this, bytes));
}

void Hub::GiveBackMemory(size_t bytes) {
    std::vector<std::pair<size_t, std::function<void(std::shared_ptr<Memory>)>>> granted;
    bool toTheSystem = false;
    {
        std::lock_guard lock(mutex);
        memoryHeld -= bytes;
        memoryFreed += bytes;
        // First come, first served. With a limit of 100, 90 held and 40 and 5 waiting, giving back
        // 20 grants neither, as 70 and 40 are too many; 10 more grants the 40, and the 5 waits on.
        while (!memoryWaiting.empty() && memoryHeld + memoryWaiting.front().first <= limits.requestMemoryBytes) {
            // Counted before the lock goes, so that a `HoldMemory` coming in between cannot take
            // the same bytes.
            memoryHeld += memoryWaiting.front().first;
            granted.push_back(std::move(memoryWaiting.front()));
            memoryWaiting.pop_front();
        }
        if (memoryHeld == 0 && memoryFreed >= kGiveBackToTheSystemAfter) {
            toTheSystem = true;
            memoryFreed = 0;
        }
    }
    // Done without the lock, so that nobody waits for the hub while the allocator tidies up.
    if (toTheSystem) malloc_trim(0);
    for (auto& [held, call] : granted) call(std::make_shared<Memory>(*this, held));
}

// When the user's places are all taken, the quietest connection gives way if it has been quiet for
// at least `kLeftAfter`; otherwise the new one is refused and nothing changes.
bool Hub::EnterDevice(const std::string& user, const std::string& secret, std::weak_ptr<Member> member) {
    std::shared_ptr<Member> left;
    {
        std::lock_guard lock(mutex);
        auto& held = devices[user];
        if (static_cast<int>(held.size()) >= limits.connectionsPerDevice) {
            // A connection being destroyed has left already, and gives its place back as it goes.
            const auto quiet = [](const auto& each) {
                // `Quiet` is called with the mutex held, so it must not call the hub.
                const auto connection = each.second.lock();
                return connection ? connection->Quiet() : std::chrono::steady_clock::duration::max();
            };
            const auto quietest = std::ranges::max_element(held, {}, quiet);
            if (quiet(*quietest) < kLeftAfter) return false;
            left = quietest->second.lock();
            // With its place and device gone here, the overtaken connection's own `LeaveDevice`
            // later finds nothing of it to remove.
            signedIn.erase(quietest->first);
            held.erase(quietest);
        }
        const Member* const entering = member.lock().get();
        held.emplace_back(entering, std::move(member));
        signedIn[entering] = {user, secret};
        // Moved from awaiting to signed in under one lock, so that `SignedIn` and `EndSignedIn`
        // find the device at every moment.
        awaiting.erase(entering);
    }
    if (left) left->Overtake();
    return true;
}

void Hub::LeaveDevice(const std::string& user, const Member* member) {
    std::lock_guard lock(mutex);
    const auto found = devices.find(user);
    if (found == devices.end()) return;
    std::erase_if(found->second, [&](const auto& each) { return each.first == member; });
    // A connection signing in as another user is counted among that one's already.
    if (const auto device = signedIn.find(member); device != signedIn.end() && device->second.first == user)
        signedIn.erase(device);
    if (found->second.empty()) devices.erase(found);
}

// Makes a device known before its connection has a place, so that a secret ending meanwhile still
// reaches it through `Revoked`. A connection awaits one device at a time; `Settled`, `EnterDevice`
// or `Leave` ends the wait.
void Hub::AwaitDevice(const std::string& user, const std::string& secret, const Member* member) {
    std::lock_guard lock(mutex);
    awaiting[member] = {user, secret};
}

void Hub::Settled(const Member* member) {
    std::lock_guard lock(mutex);
    awaiting.erase(member);
}

void Hub::Join(const std::shared_ptr<Member>& member) {
    std::lock_guard lock(mutex);
    members[member.get()] = member;
}

// Watched paths and the user's place are not given back here; the connection does that with
// `Unwatch` and `LeaveDevice`. A later connection may get the same pointer and would inherit what
// was left behind.
void Hub::Leave(const Member* member) {
    std::lock_guard lock(mutex);
    members.erase(member);
    awaiting.erase(member);
}

// Watching a path twice counts once, and one `Unwatch` ends it. The empty path is the root.
void Hub::Watch(const Member* member, const std::string& path) {
    std::lock_guard lock(mutex);
    watchers[path].insert(member);
}

void Hub::Unwatch(const Member* member, const std::string& path) {
    std::lock_guard lock(mutex);
    const auto found = watchers.find(path);
    if (found == watchers.end()) return;
    found->second.erase(member);
    if (found->second.empty()) watchers.erase(found);
}

void Hub::Broadcast(const std::vector<std::string>& paths) {
    std::map<const Member*, std::vector<std::string>> touching;
    std::vector<std::pair<std::shared_ptr<Member>, std::vector<std::string>>> listening;
    {
        std::lock_guard lock(mutex);
        for (const std::string& path : paths) {
            if (path.starts_with(kDevicesEnded)) continue;
            const auto tell = [&](const std::set<const Member*>& watching) {
                for (const Member* member : watching)
                    if (auto& told = touching[member]; told.empty() || told.back() != path) told.push_back(path);
            };
            // At or above it: the root, each of its ancestors and itself.
            if (const auto root = watchers.find(""); root != watchers.end() && !path.empty()) tell(root->second);
            // For "a/b/c" this looks up "a", then "a/b", and with no slash left the whole path.
            for (size_t slash = path.find('/');; slash = path.find('/', slash + 1)) {
                if (const auto found = watchers.find(path.substr(0, slash)); found != watchers.end())
                    tell(found->second);
                if (slash == std::string::npos) break;
            }
            // Below it: the paths that begin with it and a slash, which sort before those with the next character.
            const auto below = path.empty() ? watchers.begin() : watchers.lower_bound(path + "/");
            const auto beyond = path.empty() ? watchers.end() : watchers.lower_bound(path + "0");
            for (auto at = below; at != beyond; ++at) tell(at->second);
        }
        // The strong references go into a list that outlives the lock: a member whose last
        // reference it is gets destroyed after the mutex is released, and can still leave the hub.
        for (auto& [member, told] : touching)
            if (const auto found = members.find(member); found != members.end())
                if (auto alive = found->second.lock()) listening.emplace_back(std::move(alive), std::move(told));
    }
    for (const auto& [member, told] : listening) member->Changed(told);
}

// Cuts exactly one character, the marker, off the path; the rest is the player.
std::set<std::string> Hub::DevicesEndedOf(const std::vector<std::string>& paths) {
    std::set<std::string> players;
    for (const std::string& path : paths)
        if (path.starts_with(kDevicesEnded)) players.insert(path.substr(1));
    return players;
}

// Null stands for every player. A device with several connections appears once, and those still
// signing in are included.
std::vector<Hub::Device> Hub::SignedIn(const std::set<std::string>* players) {
    std::lock_guard lock(mutex);
    std::set<Device> each;
    for (const auto* held : {&signedIn, &awaiting})
        for (const auto& [member, device] : *held)
            if (!players || players->contains(device.first)) each.insert(device);
    return {each.begin(), each.end()};
}

// Matches by device, not by connection, so one that signed in with an ended secret since
// `SignedIn` was asked is ended too.
void Hub::EndSignedIn(const std::vector<Device>& ended) {
    const std::set<Device> gone(ended.begin(), ended.end());
    Ending ending;
    {
        std::lock_guard lock(mutex);
        for (const auto* held : {&signedIn, &awaiting})
            for (const auto& [member, device] : *held)
                if (gone.contains(device)) EndOf(member, device, ending);
    }
    for (const auto& [member, device] : ending) member->Revoked(device);
}

// The caller holds `mutex`. A member that has left or is being destroyed is passed over.
void Hub::EndOf(const Member* member, const Device& device, Ending& ending) const {
    if (const auto found = members.find(member); found != members.end())
        if (auto alive = found->second.lock()) ending.emplace_back(std::move(alive), device);
}

}  // namespace bf::server
