#include "server/Hub.h"

namespace bf::server {

bool Hub::EnterAddress(const std::string& address) {
    std::lock_guard lock(mutex);
    if (addresses[address] >= limits.connectionsPerAddress) return false;
    ++addresses[address];
    return true;
}

void Hub::LeaveAddress(const std::string& address) {
    std::lock_guard lock(mutex);
    if (--addresses[address] <= 0) addresses.erase(address);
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
