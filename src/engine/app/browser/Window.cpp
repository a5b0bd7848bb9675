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

// SDL sizes the drawing as the page's size times the device's pixel ratio cut down to whole pixels, a pixel short of
// the screen where the ratio is fractional, which blurs every line. The screen's pixels under the canvas are its edges
// in device pixels, each rounded to the nearest; this follows each change of the layout before the page is shown, and
// each change of the window after SDL's own (which a new pixel ratio alone brings).
EM_JS(void, MatchScreenPixels, (), {
    const canvas = Module.canvas;
    const match = () => {
        const box = canvas.getBoundingClientRect();
        const edge = (place) => Math.round(place * devicePixelRatio);
        const width = edge(box.right) - edge(box.left), height = edge(box.bottom) - edge(box.top);
        if (canvas.width !== width) canvas.width = width;
        if (canvas.height !== height) canvas.height = height;
    };
    new ResizeObserver(match).observe(canvas);
    window.addEventListener("resize", match);
    match();
});
// clang-format on

}  // namespace

Window::Video::Video(bool) {
    // The keys go to the canvas, so that the rest of the page keeps its own.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The main loop takes the fingers themselves, so a tap makes no mouse button besides.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("this browser cannot show the game");
}

Window::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

void Window::Alert(const std::string& title, const std::string& message) {
    ShowProblem(title.c_str(), message.c_str());
}

/// The canvas fills the page, and the drawing has the screen's own pixels.
Window::Window(const std::string& title, std::optional<WindowPlace>) : video(false) {
    Open(title, {0, 0, CanvasWidth(), CanvasHeight()}, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    MatchScreenPixels();
}

}  // namespace bf
