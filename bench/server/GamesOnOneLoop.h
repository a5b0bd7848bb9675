#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bf::bench {

/// Thousands of simulated games on one event loop, each with a WebSocket of its own to a game server, as thousands of
/// phones would each hold one, played by a few threads. A benchmark of the server then measures the server and the
/// database, not thousands of its own clients' threads waiting for a core. Each game signs up as the game does (a
/// hello, a new player, a hello as that player) and then saves its one small key as often as its schedule says.
class GamesOnOneLoop {
public:
    using Clock = std::chrono::steady_clock;
    /// When a game makes its save of `step` (counted from 1), given when its last save was answered (or when the
    /// games began); nothing once it is done.
    using Schedule = std::function<std::optional<Clock::time_point>(int game, int step, Clock::time_point answered)>;
    /// Each game's saves, in milliseconds from sending each to reading its answer, and the failures of the games
    /// that failed.
    struct Results {
        std::vector<std::vector<double>> saves;
        std::vector<std::string> failures;
    };

    /// Signs up so many games at a game server's "ws://HOST:PORT" address, a few hundred at a time.
    GamesOnOneLoop(const std::string& url, int games);
    ~GamesOnOneLoop();
    GamesOnOneLoop(const GamesOnOneLoop&) = delete;
    GamesOnOneLoop& operator=(const GamesOnOneLoop&) = delete;

    /// Why games could not sign up, or nothing when every one did.
    std::optional<std::string> SignUpFailure() const;
    /// Plays every game by the schedule until each is done; a game whose save fails or is not answered within a
    /// game's 10 seconds stops there. The schedule is asked from several threads at once.
    Results Play(const Schedule& schedule);

private:
    struct Loop;
    std::unique_ptr<Loop> loop;
};

}  // namespace bf::bench
