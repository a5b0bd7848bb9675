#include "engine/app/Window.h"

#include <SDL.h>
#include <unistd.h>

#include <fmt/format.h>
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
constexpr int kRoomForTitleBar = 80;

[[noreturn]] void Fail(const char* problem) {
    throw std::runtime_error(fmt::format("{} ({})", problem, SDL_GetError()));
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

Window::Window(const std::string& title) : video(false) {
    if (FellBackOnNoDisplay()) throw std::runtime_error("there is no display to open a window on");
    SDL_Rect desktop{0, 0, 0, kUsualHeight + kRoomForTitleBar};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const int height = std::max(desktop.h - kRoomForTitleBar, kMinHeight);
    // A low desktop gets the squatter canvas, whose texts come out larger.
    const float aspect = Screen::kWidth / (height >= kUsualHeight ? Screen::kMaxHeight : Screen::kMinHeight);
    Open(title, std::lround(height * aspect), height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetWindowMinimumSize(window.get(), kMinWidth, kMinHeight);
    SDL_GL_SetSwapInterval(1);
}

Window::Window(int width, int height) : video(true) { Open("", width, height, SDL_WINDOW_HIDDEN); }

Window::~Window() = default;

void Window::Open(const std::string& title, int width, int height, unsigned flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    constexpr int kCentred = SDL_WINDOWPOS_CENTERED;
    window = {SDL_CreateWindow(title.c_str(), kCentred, kCentred, width, height, flags | SDL_WINDOW_OPENGL),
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

bool Window::IsMinimised() const { return SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED; }

void Window::Draw() {
    Camera::DrawAll(*painter);
    UiSystem::Draw(*painter);
    painter->End();
}

void Window::Present() { SDL_GL_SwapWindow(window.get()); }

Bitmap Window::Capture() const { return Gpu::ReadWindow(pixelWidth, pixelHeight); }

}  // namespace bf
