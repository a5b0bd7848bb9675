#include "engine/app/Window.h"

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/app/desktop/LostDisplay.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/TextLayout.h"

namespace bf {
namespace {

constexpr int kMinWidth = 270, kMinHeight = 480;

/// The display that holds most of the place, or the first when none does.
int DisplayHolding(const WindowPlace& place) {
    std::vector<WindowPlace> displays;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(display, &bounds);
        displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return static_cast<int>(Window::DisplayUnder(place, displays));
}

WindowPlace UsableArea(int display) {
    // A common desktop, for a display that cannot tell its size.
    SDL_Rect usable{0, 0, 1920, 1080};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    return {usable.x, usable.y, usable.w, usable.h};
}

/// With no display SDL falls back on a driver that shows nothing. That is only right when it was asked for.
bool FellBackOnNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

/// The box's window: of the game's shape, two thirds of the display's height, in its middle.
WindowPlace BoxPlace() {
    const WindowPlace usable = UsableArea(0);
    const int height = std::max(usable.height * 2 / 3, 480), width = height * 9 / 16;
    return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

bool IsClosing(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return true;
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_AC_BACK;
}

/// Whether the desktop's box may be trusted with the text: it draws with the display's own fonts, which seldom hold
/// more than the Latin alphabets and their punctuation, and shows a missing letter as nothing at all.
bool DesktopBoxDraws(std::string_view text) {
    size_t at = 0;
    while (const auto letter = line_breaks::NextLetter(text, at)) {
        const bool isLatin = *letter <= 0x24f || (*letter >= 0x2000 && *letter <= 0x206f);
        if (!isLatin) return false;
    }
    return true;
}

}  // namespace

/// The message in the game's own letters, in a window of its own, until the player closes it (or presses Escape or
/// Enter): for a display on which the desktop's box cannot be drawn, such as one without the fonts it takes.
void Window::AlertInOwnWindow(const std::string& title, const std::string& message) {
    // The display's size is known once its video is.
    const Video video(false);
    Window box(title, BoxPlace());
    // All that the game had to say is on standard error already.
    EndAtOnceWhenTheDisplayIsLost();
    constexpr float kMargin = 90;
    const TextFormat format{.size = 64, .minSize = 32, .rich = false};
    const TextLook look{.outline = TextLook::kOutline, .shadow = TextLook::kShadow};
    for (;;) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (IsClosing(event)) return;
        }
        if (DisplayWasLost()) return;
        box.FitScreen();
        Painter& painter = box.GetPainter();
        painter.BeginScreen(Color{0.29f, 0.22f, 0.38f, 1});
        const Rect room{{kMargin, kMargin}, Screen::Size() - Vec2{kMargin, kMargin}};
        TextLayout(message, format, room).Draw(painter, {}, look);
        painter.End();
        box.Present();
        SDL_WaitEventTimeout(nullptr, 100);
    }
}

Window::Video::Video(bool offscreen) {
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Wayland's library complains on standard error when it is tried in vain.
    if (!offscreen && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // What an input method composes comes whole, however long, for the field to show.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Drawing through GLX without a graphics card asks the display for the window's size and draws to whatever it
    // finds when no answer comes, as from a display that has gone away; through EGL it draws to an empty window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on");
}

Window::Video::~Video() {
    if (DisplayWasLost()) return;
    StopFollowingTheDisplay();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

/// A terminal has shown the message already, and a chosen video driver means a harness without a player.
void Window::Alert(const std::string& title, const std::string& message) {
    if (isatty(STDERR_FILENO) || std::getenv("SDL_VIDEODRIVER")) return;
    if (DesktopBoxDraws(message) &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0)
        return;
    // With no window to be had for it either, what the game said on standard error is all there is.
    try {
        AlertInOwnWindow(title, message);
    } catch (const std::exception&) {
    }
}

Window::Window(const std::string& title, std::optional<WindowPlace> left) : video(false) {
    if (FellBackOnNoDisplay()) throw std::runtime_error("there is no display to open a window on");
    const int display = left ? DisplayHolding(*left) : 0;
    Open(title, PlaceOn(UsableArea(display), left), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetWindowMinimumSize(window.get(), kMinWidth, kMinHeight);
    SDL_GL_SetSwapInterval(1);
    QuitWhenTheDisplayIsLost(window.get());
}

bool Window::LostItsDisplay() const { return DisplayWasLost(); }

/// Nothing of a desktop covers a window.
std::optional<Rect> Window::SafeArea() const { return {}; }

}  // namespace bf
