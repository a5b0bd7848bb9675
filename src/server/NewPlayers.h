#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace bf::server {

/// The players made from each address within the last hour, however they were made: anonymously or with a provider
/// account never seen before. Made-up players crowd the boards, so an address may make only a few. Safe from any
/// thread.
class NewPlayers {
public:
    explicit NewPlayers(int perHour) : perHour(perHour) {}

    /// Counts a player about to be made from the address, or answers false when it has made too many this hour.
    bool Take(const std::string& address);
    /// Takes back the count of a player that was not made after all.
    void GiveBack(const std::string& address);

private:
    const int perHour;
    std::mutex mutex;
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> made;
};

}  // namespace bf::server
