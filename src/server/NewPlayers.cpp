/*
 * Limits how many players an address may make within a sliding hour. Each counted time stands
 * twice, in the address's own queue and in one queue of all addresses, and the public methods
 * change both under one lock, so old counts are dropped from the front without a walk over the
 * addresses.
 */
#include "server/NewPlayers.h"

#include <algorithm>

namespace bf::server {

bool NewPlayers::Take(const std::string& address) {
    std::lock_guard lock(mutex);
    const auto at = now();
    ForgetOld(at);
    // Comes before `made[address]`, which would leave an empty entry that ForgetOld never meets,
    // as `inOrder` holds nothing for it.
    if (perHour <= 0) return false;
    auto& times = made[address];
    if (static_cast<int>(times.size()) >= perHour) return false;
    times.push_back(at);
    inOrder.emplace_back(at, address);
    return true;
}

void NewPlayers::GiveBack(const std::string& address) {
    std::lock_guard lock(mutex);
    const auto found = made.find(address);
    if (found == made.end() || found->second.empty()) return;
    found->second.pop_back();
    if (found->second.empty()) made.erase(found);
    // The count given back is the address's latest, seldom far from the end.
    const auto counted = std::ranges::find(inOrder.rbegin(), inOrder.rend(), address,
                                           &std::pair<Clock::time_point, std::string>::second);
    if (counted != inOrder.rend()) inOrder.erase(std::next(counted).base());
}

size_t NewPlayers::Addresses() {
    std::lock_guard lock(mutex);
    ForgetOld(now());
    return made.size();
}

void NewPlayers::ForgetOld(Clock::time_point at) {
    const auto hourAgo = at - std::chrono::hours(1);
    while (!inOrder.empty() && inOrder.front().first < hourAgo) {
        // None is found when an earlier turn of this loop already dropped all the address's times.
        if (const auto found = made.find(inOrder.front().second); found != made.end()) {
            auto& times = found->second;
            while (!times.empty() && times.front() < hourAgo) times.pop_front();
            if (times.empty()) made.erase(found);
        }
        inOrder.pop_front();
    }
}

}  // namespace bf::server
