#include "engine/app/Window.h"

#include <SDL.h>

#include <fmt/format.h>

#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/Gpu.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/SpritePack.h"
#include "engine/ui/UiSystem.h"

namespace bf {

void Window::Fail(const char* problem) { throw std::runtime_error(fmt::format("{} ({})", problem, SDL_GetError())); }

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
