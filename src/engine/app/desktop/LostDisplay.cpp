#include "engine/app/desktop/LostDisplay.h"

#include "engine/app/Application.h"

// Last: Xlib's names (None, Bool, Status) are macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace bf {
namespace {

bool lost = false;

}  // namespace

void QuitWhenTheDisplayIsLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib's own handler of a broken connection exits; one that returns hands it to the display's exit handler,
    // which leaves the connection marked dead when it returns too. Another display's still ends the process.
    XSetIOErrorHandler([](Display*) { return 0; });
    const auto quit = [](Display*, void*) {
        lost = true;
        Application::Quit();
    };
    XSetIOErrorExitHandler(info.info.x11.display, quit, nullptr);
}

bool DisplayWasLost() { return lost; }

}  // namespace bf
