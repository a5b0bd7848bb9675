#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/time/DateTime.h"

namespace bf {

namespace platform {
class Platform;
}

struct GameOptions {
    std::filesystem::path dataFolder;
    /// A fresh one for each run when absent.
    std::optional<uint64_t> seed;
    /// When set, the game runs on a virtual clock that starts here and moves only with its frames. Its services then
    /// use no threads and open no browser, so that the same seed and input give the same game.
    std::optional<DateTime> virtualTime;
};

/// One run of the game, from the start-up scene to shutting down. The window, the driver and the tests all play
/// through it; only one exists at a time.
class Game {
public:
    /// Throws, with one plain sentence, when the baked content or the data folder is unusable.
    explicit Game(const GameOptions& options);
    ~Game();

    void RunFrame(float seconds);
    /// The application loses the foreground and regains it this much later on the virtual clock.
    void StayAway(double seconds);
    /// The same, with the device's clock set to this time meanwhile, forward or back, as a player may set it by hand;
    /// the absence itself lasts a frame.
    void StayAwayWhileTheClockIsSet(DateTime time);
    /// Throws for a game on the real clock.
    DateTime VirtualTime() const;
    /// On the virtual clock, the web pages that the game asked the browser for, in order; none opens.
    const std::vector<std::string>& PagesOpened() const { return pagesOpened; }

private:
    void StartPlatform(const GameOptions& options);
    void AdvanceVirtualTime(double seconds);
    /// Takes the focus away, runs `meanwhile`, gives the focus back and runs the frame that follows, of this length.
    void Away(const std::function<void()>& meanwhile, float frameSeconds);

    std::optional<DateTime> virtualTime;
    /// The frames move the virtual clock on, and the platform reads it on any thread, as it may the system's clock: a
    /// shared world's answers are stamped on the connection's thread.
    mutable std::mutex virtualTimeLock;
    std::vector<std::string> pagesOpened;
    std::unique_ptr<platform::Platform> services;
};

}  // namespace bf
