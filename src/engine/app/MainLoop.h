#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bf {

class Window;

/// The time that passes for the player: a steady clock that goes on while the machine sleeps, as the standard one on
/// Linux does not, so that a game left open overnight wakes to the morning and not to the evening before.
struct PassingClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<PassingClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept;
};

/// The game's frames come at most sixty a second, as a phone's do, whatever rate the display draws at: a battle steps
/// its timers frame by frame, and plays out otherwise on a display that draws faster. Of the display's frames, those
/// that come before the next sixtieth is due are skipped, so that a 144 Hz display runs every second or third and the
/// game's keep sixty a second on average; a slower display runs each of its own.
class FramePace {
public:
    /// Whether a frame of the game runs at this display frame, `seconds` on a steady clock.
    bool IsDue(double seconds);

private:
    std::optional<double> due;
};

/// One pass at a time of the desktop's main loop, for a harness that looks at the game between passes. A browser shows
/// what was drawn only once the harness gives the page back.
class FrameLoop {
public:
    explicit FrameLoop(Window& window);
    /// Waits for the next sixtieth of a second, passes on the window's input, calls `frame` with the seconds since the
    /// last frame, and draws; while the window is put away (minimised or hidden), only passes on its input.
    void Step(const std::function<void(float seconds)>& frame);
    /// While the window is put away, waits for its next event or for `most`, whichever comes first, where the next
    /// pass would wake a sixtieth of a second later to find nothing to do: a game put away wakes for what it hears.
    void RestWhileAway(std::chrono::milliseconds most);

private:
    void FollowAway();

    Window& window;
    bool focused = true;
    bool away = false;
    /// The last frame, and the last pass.
    PassingClock::time_point last, paced;
};

/// Passes on the window's input, calls `frame` with the seconds since the last call, and draws, about sixty times a
/// second until the window is closed or the game quits. Where the system calls each frame itself (a browser), it
/// returns at once and keeps `owner`, which holds what the frames use, for as long as the frames go on.
void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame, std::shared_ptr<void> owner = {});

/// The press that is down goes out of the player's hands for a reason that the window's own events do not tell (a
/// browser's page put away, a touch that the system took back): it ends with no release, after what the window has
/// already heard of it, and what still comes of that finger is left out.
void LosePress();
/// The system took back the touch of this finger (SDL's `fingerId`): when it is the press that is down, that ends as
/// `LosePress` ends it; another finger's is no press of the game's, which hears one finger at a time.
void LoseTouch(std::int64_t finger);
/// What an input method composes outside the window's own events (a browser's page), whole, as `Input::PostRetype`
/// takes it, after what the window has already heard.
void PostRetype(const std::string& composed, bool afresh);

/// One frame of the main loop, `seconds` after the last. `focused` is the window's focus as the frames have seen it.
void RunFrame(Window& window, const std::function<void(float seconds)>& frame, float seconds, bool& focused);

}  // namespace bf
