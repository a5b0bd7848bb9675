#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace bf::server {

/// The players made from each address within the last hour, however they were made: anonymously or with a provider
/// account never seen before. Made-up players crowd the boards, so an address may make only a few. An address is
/// forgotten an hour after the last player it made. Safe from any thread.
class NewPlayers {
public:
    using Clock = std::chrono::steady_clock;

    /// `now` tells the time, which a test may move.
    explicit NewPlayers(int perHour, std::function<Clock::time_point()> now = Clock::now)
        : perHour(perHour), now(std::move(now)) {}

    /// Counts a player about to be made from the address, or answers false when it has made too many this hour.
    bool Take(const std::string& address);
    /// Takes back the count of a player that was not made after all.
    void GiveBack(const std::string& address);
    /// How many addresses have made a player within the hour.
    size_t Addresses();

private:
    /// Forgets the players made over an hour ago, and the addresses left with none.
    void ForgetOld(Clock::time_point now);

    const int perHour;
    const std::function<Clock::time_point()> now;
    std::mutex mutex;
    std::map<std::string, std::deque<Clock::time_point>> made;
    /// Every player counted in `made`, oldest first.
    std::deque<std::pair<Clock::time_point, std::string>> inOrder;
};

}  // namespace bf::server
