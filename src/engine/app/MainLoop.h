#pragma once

#include <chrono>
#include <functional>

namespace bf {

class Window;

/// One pass at a time of the main loop, for a harness that looks at the game between passes.
class FrameLoop {
public:
    explicit FrameLoop(Window& window);
    /// Waits for the next sixtieth of a second, passes on the window's input, calls `frame` with the seconds since the
    /// last pass, and draws.
    void Step(const std::function<void(float seconds)>& frame);

private:
    Window& window;
    bool focused = true;
    std::chrono::steady_clock::time_point last;
};

/// Passes on the window's input, calls `frame` with the seconds since the last call, and draws, about sixty times a
/// second until the window is closed or the game quits.
void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame);

}  // namespace bf
