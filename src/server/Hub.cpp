#include "server/Hub.h"

namespace bf::server {

void ByteAllowance::Refill() {
    const auto now = std::chrono::steady_clock::now();
    left = std::min(2 * perSecond, left + std::chrono::duration<double>(now - at).count() * perSecond);
    at = now;
}

std::chrono::steady_clock::duration ByteAllowance::Spend(double bytes) {
    Refill();
    left -= bytes;
    if (left >= 0) return std::chrono::steady_clock::duration::zero();
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(-left / perSecond));
}

bool ByteAllowance::Paid() {
    Refill();
    return left >= 0;
}

bool Hub::EnterAddress(const std::string& address) {
    std::lock_guard lock(mutex);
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
