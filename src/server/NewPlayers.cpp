#include "server/NewPlayers.h"

namespace bf::server {

bool NewPlayers::Take(const std::string& address) {
    std::lock_guard lock(mutex);
    auto& times = made[address];
    const auto now = std::chrono::steady_clock::now();
    while (!times.empty() && times.front() < now - std::chrono::hours(1)) times.pop_front();
    if (static_cast<int>(times.size()) >= perHour) return false;
    times.push_back(now);
    return true;
}

void NewPlayers::GiveBack(const std::string& address) {
    std::lock_guard lock(mutex);
    const auto found = made.find(address);
    if (found == made.end() || found->second.empty()) return;
    found->second.pop_back();
    if (found->second.empty()) made.erase(found);
}

}  // namespace bf::server
