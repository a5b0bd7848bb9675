#include "engine/app/desktop/LostDisplay.h"

#include <poll.h>

#include <cstdlib>

#include "engine/app/Application.h"

// Last: Xlib's names (None, Bool, Status) are macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace bf {
namespace {

/// The game window's display connection, while the game follows it.
Display* followed = nullptr;
bool lost = false;
bool endAtOnce = false;

void Lose() {
    if (endAtOnce) std::_Exit(EXIT_FAILURE);
    lost = true;
    Application::Quit();
}

/// The display's server has closed its end: the drawing, which shares the connection beneath Xlib, may have met that
/// first, and then Xlib never learns of it.
bool HungUp() {
    pollfd connection{.fd = ConnectionNumber(followed), .events = POLLRDHUP, .revents = 0};
    return poll(&connection, 1, 0) > 0 && (connection.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

}  // namespace

void QuitWhenTheDisplayIsLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    followed = info.info.x11.display;
    // Xlib's own handler of a broken connection exits; one that returns hands it to the display's exit handler,
    // which leaves the connection marked dead when it returns too. Another display's still ends the process.
    XSetIOErrorHandler([](Display*) { return 0; });
    XSetIOErrorExitHandler(
        followed, [](Display*, void*) { Lose(); }, nullptr);
}

void EndAtOnceWhenTheDisplayIsLost() { endAtOnce = true; }

void StopFollowingTheDisplay() { followed = nullptr; }

bool DisplayWasLost() {
    if (!lost && followed && HungUp()) Lose();
    return lost;
}

}  // namespace bf
