#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace bf::server {

/// A warning that every game's request or every stranger's connection may meet is told to the operator at most every
/// ten seconds, with how often it came meanwhile: one game that saved every 100 ms logged 177 lines in a database's
/// outage of 15 s, and one stranger who connected again and again beyond their address's count 3,000 lines a second.
/// Safe from any thread.
class Telling {
public:
    /// Whether the warning is to be told now; one that is not is counted toward the next.
    bool Due() {
        using Clock = std::chrono::steady_clock;
        const Clock::rep now = Clock::now().time_since_epoch().count();
        Clock::rep last = toldAt.load();
        if ((last == 0 || now - last >= Clock::duration(std::chrono::seconds(10)).count()) &&
            toldAt.compare_exchange_strong(last, now))
            return true;
        ++untold;
        return false;
    }

    /// What a warning that is due adds of those that were not told since the last: nothing, or how many there were.
    std::string Since() {
        const uint64_t count = untold.exchange(0);
        return count == 0 ? "" : " (and " + std::to_string(count) + " more like it since the last such line)";
    }

private:
    std::atomic<std::chrono::steady_clock::rep> toldAt{0};
    std::atomic<uint64_t> untold{0};
};

}  // namespace bf::server
