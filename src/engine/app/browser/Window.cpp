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

// A window dragged to a screen of another density changes the device's pixel ratio alone, of which the browser need
// tell by no event: the page's size is the same. `Module.followPixelRatio`, which each frame calls before it reads the
// drawing's size, tells the page of it as of a resize, to which SDL's sizing of the drawing and the page's own answer.
// clang-format off
EM_JS(void, WatchPixelRatio, (), {
    let seen = devicePixelRatio;
    Module.followPixelRatio = () => {
        if (devicePixelRatio === seen) return;
        seen = devicePixelRatio;
        dispatchEvent(new Event("resize"));
    };
});
// clang-format on

// The canvas's size on the page, in the page's pixels, which the page's style sheet sets.
// clang-format off
EM_JS(int, CanvasWidth, (), { return Module.canvas.clientWidth || window.innerWidth; });
EM_JS(int, CanvasHeight, (), { return Module.canvas.clientHeight || window.innerHeight; });

// SDL sizes the drawing as the page's size times the device's pixel ratio cut down to whole pixels, a pixel short of
// the screen where the ratio is fractional, which blurs every line. The screen's pixels under the canvas are its edges
// in device pixels, each rounded to the nearest; this follows each change of the layout before the page is shown, each
// change of the window after SDL's own, and each change of the pixel ratio alone.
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

// What a phone's notch and rounded corners leave clear of the canvas, in its pixels, as the page's probe measures it
// (its padding is the page's safe-area insets), kept in the page at the start and after each change of the window, of
// the insets (as a turn of the phone brings) or of the pixel ratio. A page without the probe has nothing over the canvas.
EM_JS(void, WatchSafeArea, (), {
    const probe = document.getElementById("safe-area");
    if (!probe) return;
    const measure = () => {
        const style = getComputedStyle(probe), box = Module.canvas.getBoundingClientRect();
        const inset = (side) => parseFloat(style.getPropertyValue("padding-" + side)) || 0;
        const edge = (place) => Math.round(place * devicePixelRatio);
        Module.safeArea = [
            edge(Math.max(0, inset("left") - box.left)), edge(Math.max(0, inset("top") - box.top)),
            edge(Math.min(box.width, innerWidth - inset("right") - box.left)),
            edge(Math.min(box.height, innerHeight - inset("bottom") - box.top))
        ];
    };
    // The probe's content shrinks when its padding grows, so this also sees insets that the browser makes known late.
    new ResizeObserver(measure).observe(probe);
    window.addEventListener("resize", measure);
    window.addEventListener("orientationchange", measure);
    measure();
});

// The keys come from the canvas, which a press on it does not focus: SDL's handler of the press keeps the browser from
// acting on it, focusing included, and the back key would never reach the game from a desktop's keyboard. So the
// canvas takes the focus as the game starts and at each press on it, but for one that finds the page's field for
// typing focused (`TextEntry`): a tap on the game's field moves the caret there, and one elsewhere ends the editing,
// which gives the canvas the focus again.
EM_JS(void, FocusCanvasWhenPressed, (), {
    const canvas = Module.canvas;
    const take = () => {
        const focused = document.activeElement;
        if (focused !== canvas && focused !== document.getElementById("text-entry")) canvas.focus({ preventScroll: true });
    };
    canvas.addEventListener("pointerdown", take, { capture: true });
    take();
});

// Left, top, right and bottom; false when the page has not measured them.
EM_JS(int, ReadSafeArea, (int* edges), {
    if (!Module.safeArea) return 0;
    Module.safeArea.forEach((edge, index) => { HEAP32[(edges >> 2) + index] = edge; });
    return 1;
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
    WatchPixelRatio();
    WatchSafeArea();
    Open(title, {0, 0, CanvasWidth(), CanvasHeight()}, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    MatchScreenPixels();
    FocusCanvasWhenPressed();
}

/// A page's canvas has no display to lose.
bool Window::LostItsDisplay() const { return false; }

std::optional<Rect> Window::SafeArea() const {
    int edges[4] = {};
    if (!ReadSafeArea(edges)) return {};
    const auto at = [&](int x, int y) { return Vec2{static_cast<float>(edges[x]), static_cast<float>(edges[y])}; };
    return Rect{at(0, 1), at(2, 3)};
}

}  // namespace bf
