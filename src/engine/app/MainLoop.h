#pragma once

#include <functional>

namespace bf {

class Window;

/// Passes on the window's input, calls `frame` with the seconds since the last call, and draws, about sixty times a
/// second until the window is closed or the game quits.
void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame);

}  // namespace bf
