#include "server/Hub.h"

#include <algorithm>

namespace bf::server {
namespace {

/// The time that an address's share of requests takes to be whole again from nothing, as long for every address; an
/// hour at most, for a share that never grows again.
std::chrono::steady_clock::duration WholeAgain(const Limits& limits) {
    const double seconds = limits.requestsPerSecond > 0 ? limits.requestBurst / limits.requestsPerSecond : 3600;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::clamp(seconds, 0.0, 3600.0)));
}

}  // namespace

void Allowance::Refill() {
    const auto now = std::chrono::steady_clock::now();
    left = std::min(most, left + std::chrono::duration<double>(now - at).count() * perSecond);
    at = now;
}

std::chrono::steady_clock::duration Allowance::Spend(double bytes) {
    Refill();
    left -= bytes;
    if (left >= 0) return std::chrono::steady_clock::duration::zero();
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(-left / perSecond));
}

bool Allowance::Take() {
    Refill();
    if (left < 1) return false;
    left -= 1;
    return true;
}

bool Allowance::Paid() {
    Refill();
    return left >= 0;
}

bool Allowance::Full() {
    Refill();
    return left >= most;
}

bool Hub::EnterAddress(const std::string& address) {
    std::lock_guard lock(mutex);
    ForgetRested(std::chrono::steady_clock::now());
    if (addresses[address] >= limits.connectionsPerAddress) return false;
    ++addresses[address];
    return true;
}

void Hub::LeaveAddress(const std::string& address) {
    std::lock_guard lock(mutex);
    if (--addresses[address] > 0) return;
    addresses.erase(address);
    // What the address owes outlives its connections, so that connecting again does not pay it.
    if (const auto owed = addressBytes.find(address); owed != addressBytes.end() && owed->second.Paid())
        addressBytes.erase(owed);
    // So does what it asked, so that connecting again brings no fresh share of requests.
    if (const auto asked = addressRequests.find(address); asked != addressRequests.end()) {
        if (asked->second.Full())
            addressRequests.erase(asked);
        else
            resting.emplace_back(std::chrono::steady_clock::now() + WholeAgain(limits), address);
    }
}

void Hub::ForgetRested(std::chrono::steady_clock::time_point now) {
    while (!resting.empty() && resting.front().first <= now) {
        std::string address = std::move(resting.front().second);
        resting.pop_front();
        const auto asked = addressRequests.find(address);
        if (asked == addressRequests.end() || addresses.contains(address)) continue;
        if (asked->second.Full())
            addressRequests.erase(asked);
        else
            resting.emplace_back(now + WholeAgain(limits), std::move(address));
    }
}

bool Hub::TakeRequest(const std::string& address) {
    std::lock_guard lock(mutex);
    const double connections = limits.connectionsPerAddress;
    auto share =
        addressRequests.try_emplace(address, connections * limits.requestsPerSecond, connections * limits.requestBurst)
            .first;
    return share->second.Take();
}

std::chrono::steady_clock::duration Hub::SpendBytes(const std::string& address, size_t bytes) {
    std::lock_guard lock(mutex);
    auto allowance = addressBytes.try_emplace(address, static_cast<double>(limits.addressBytesPerSecond)).first;
    return allowance->second.Spend(static_cast<double>(bytes));
}

bool Hub::EnterDevice(const std::string& user) {
    std::lock_guard lock(mutex);
    if (devices[user] >= limits.connectionsPerDevice) return false;
    ++devices[user];
    return true;
}

void Hub::LeaveDevice(const std::string& user) {
    std::lock_guard lock(mutex);
    if (--devices[user] <= 0) devices.erase(user);
}

void Hub::Join(const std::shared_ptr<Member>& member) {
    std::lock_guard lock(mutex);
    std::erase_if(members, [](const auto& entry) { return entry.second.expired(); });
    members[member.get()] = member;
}

void Hub::Broadcast(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<Member>> listening;
    {
        std::lock_guard lock(mutex);
        for (auto entry = members.begin(); entry != members.end();) {
            if (auto member = entry->second.lock()) {
                listening.push_back(std::move(member));
                ++entry;
            } else {
                entry = members.erase(entry);
            }
        }
    }
    for (const auto& member : listening) member->Changed(paths);
}

}  // namespace bf::server
