#include "engine/app/Window.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>

#include "engine/render/Painter.h"

namespace bf {
namespace {

// The page shows why the game cannot go on in place of the game.
// clang-format off
EM_JS(void, ShowProblem, (const char* title, const char* message), {
    if (Module.showProblem) Module.showProblem(UTF8ToString(title), UTF8ToString(message));
});
// clang-format on

// The canvas's size on the page, in the page's pixels, which the page's style sheet sets.
// clang-format off
EM_JS(int, CanvasWidth, (), { return Module.canvas.clientWidth || window.innerWidth; });
EM_JS(int, CanvasHeight, (), { return Module.canvas.clientHeight || window.innerHeight; });
// clang-format on

}  // namespace

Window::Video::Video(bool) {
    // The keys go to the canvas, so that the rest of the page keeps its own.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("this browser cannot show the game");
}

Window::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

void Window::Alert(const std::string& title, const std::string& message) {
    ShowProblem(title.c_str(), message.c_str());
}

/// The canvas fills the page, and the drawing has the screen's own pixels.
Window::Window(const std::string& title, std::optional<WindowPlace>) : video(false) {
    Open(title, {0, 0, CanvasWidth(), CanvasHeight()}, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace bf
