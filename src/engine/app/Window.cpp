#include "engine/app/Window.h"

#include <SDL.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/Gpu.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/SpritePack.h"
#include "engine/ui/UiSystem.h"

namespace bf {
namespace {

constexpr int kMinWidth = 270, kMinHeight = 480;
constexpr int kUsualHeight = 1170;
/// Above the window, which the desktop adds, and the same below so that it stands clear of a panel.
constexpr int kRoomForTitleBar = 40;

[[noreturn]] void Fail(const char* problem) {
    throw std::runtime_error(fmt::format("{} ({})", problem, SDL_GetError()));
}

/// The display that holds most of the place, or the first when none does.
int DisplayUnder(const WindowPlace& place) {
    int best = 0, bestArea = 0;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds, within;
        const SDL_Rect wanted{place.x, place.y, place.width, place.height};
        if (SDL_GetDisplayBounds(display, &bounds) != 0 || !SDL_IntersectRect(&bounds, &wanted, &within)) continue;
        if (within.w * within.h > bestArea) best = display, bestArea = within.w * within.h;
    }
    return best;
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

}  // namespace

Window::Video::Video(bool offscreen) {
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Wayland's library complains on standard error when it is tried in vain.
    if (!offscreen && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on");
}

Window::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

/// A terminal has shown the message already, and a chosen video driver means a harness without a player.
void Window::Alert(const std::string& title, const std::string& message) {
    if (isatty(STDERR_FILENO) || std::getenv("SDL_VIDEODRIVER")) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

Window::Window(const std::string& title, std::optional<WindowPlace> left) : video(false) {
    if (FellBackOnNoDisplay()) throw std::runtime_error("there is no display to open a window on");
    const int display = left ? DisplayUnder(*left) : 0;
    Open(title, PlaceOn(UsableArea(display), left), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetWindowMinimumSize(window.get(), kMinWidth, kMinHeight);
    SDL_GL_SetSwapInterval(1);
}

Window::Window(int width, int height) : video(true) {
    Open("", {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height}, SDL_WINDOW_HIDDEN);
}

WindowPlace Window::PlaceOn(const WindowPlace& usable, std::optional<WindowPlace> left) {
    const int roomWidth = std::max(usable.width, kMinWidth);
    const int roomHeight = std::max(usable.height - 2 * kRoomForTitleBar, kMinHeight);
    WindowPlace place;
    if (left) {
        place = *left;
        place.width = std::clamp(place.width, kMinWidth, roomWidth);
        place.height = std::clamp(place.height, kMinHeight, roomHeight);
    } else {
        // A low display gets the squatter canvas, whose texts come out larger.
        const float tall = roomHeight >= kUsualHeight ? Screen::kMaxHeight : Screen::kMinHeight;
        place.height = std::min(roomHeight, static_cast<int>(std::lround(roomWidth * tall / Screen::kWidth)));
        place.width = std::min(roomWidth, static_cast<int>(std::lround(place.height * Screen::kWidth / tall)));
        place.x = usable.x + (usable.width - place.width) / 2;
        place.y = usable.y + kRoomForTitleBar + (roomHeight - place.height) / 2;
    }
    place.x = std::clamp(place.x, usable.x, usable.x + roomWidth - place.width);
    place.y = std::clamp(place.y, usable.y + kRoomForTitleBar, usable.y + kRoomForTitleBar + roomHeight - place.height);
    return place;
}

Window::~Window() = default;

void Window::Open(const std::string& title, const WindowPlace& place, unsigned flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    window = {SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height, flags | SDL_WINDOW_OPENGL),
              SDL_DestroyWindow};
    if (window) context = {SDL_GL_CreateContext(window.get()), SDL_GL_DeleteContext};
    if (!context) Fail("OpenGL ES 3 is not available");
    painter = std::make_unique<Painter>();
    FitScreen();
}

void Window::SetIcon(Sprite sprite) {
    if (!sprite) return;
    Bitmap icon = SpritePack::Shared().ReadPixels(*sprite.Packed());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window.get(), surface);
    SDL_FreeSurface(surface);
}

void Window::FitScreen() {
    SDL_GL_GetDrawableSize(window.get(), &pixelWidth, &pixelHeight);
    Screen::FitToWindow(pixelWidth, pixelHeight);
}

Vec2 Window::ToScreen(int x, int y) const {
    int width = 1;
    SDL_GetWindowSize(window.get(), &width, nullptr);
    return Screen::FromPixel(Vec2{x + 0.5f, y + 0.5f} * (static_cast<float>(pixelWidth) / width));
}

WindowPlace Window::Place() const {
    WindowPlace place;
    SDL_GetWindowPosition(window.get(), &place.x, &place.y);
    SDL_GetWindowSize(window.get(), &place.width, &place.height);
    return place;
}

bool Window::IsMinimised() const { return SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED; }

void Window::Draw() {
    Camera::DrawAll(*painter);
    UiSystem::Draw(*painter);
    painter->End();
}

void Window::Present() { SDL_GL_SwapWindow(window.get()); }

Bitmap Window::Capture() const { return Gpu::ReadWindow(pixelWidth, pixelHeight); }

}  // namespace bf
