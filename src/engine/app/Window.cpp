/*
 * Opens the OpenGL ES 3 window, places it on a display, draws into it and converts between its
 * coordinates and the game's screen. FitScreen records the size in drawable pixels, which the
 * conversions and Capture rely on, so it has to run again after a resize before they are used. The
 * main loop does so at the start of each frame, then draws the cameras and the UI and presents the
 * result.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

}  // namespace

// SDL keeps only its latest error, so this is to be called right after the call that failed.
void Window::Fail(const char* problem) { throw std::runtime_error(fmt::format("{} ({})", problem, SDL_GetError())); }

// Gives the index of the display that shares the largest area with the place. A place from x 1800
// to 2200 across two displays that meet at 1920 has 120 columns on the first and 280 on the
// second, so at equal heights the second wins. A tie goes to the earlier display, and 0 is the
// answer when none overlaps.
size_t Window::DisplayUnder(const WindowPlace& place, std::span<const WindowPlace> displays) {
    // In 64 bits, where a place read from the preferences, however far off or large, cannot overflow.
    const auto overlap = [](int from, int length, int otherFrom, int otherLength) {
        const int64_t end = std::min(int64_t{from} + length, int64_t{otherFrom} + otherLength);
        return std::max<int64_t>(0, end - std::max(from, otherFrom));
    };
    size_t best = 0;
    int64_t bestArea = 0;
    for (size_t display = 0; display < displays.size(); ++display) {
        const WindowPlace& bounds = displays[display];
        const int64_t area = overlap(bounds.x, bounds.width, place.x, place.width) *
                             overlap(bounds.y, bounds.height, place.y, place.height);
        if (area > bestArea) best = display, bestArea = area;
    }
    return best;
}

Window::Window(int width, int height) : video(true) {
    Open("", {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height}, SDL_WINDOW_HIDDEN);
}

WindowPlace Window::PlaceOn(const WindowPlace& usable, std::optional<WindowPlace> left) {
    // The room is never smaller than the minimum size, even on a tiny display. Otherwise the
    // clamps below would get an upper bound under their lower one, which std::clamp does not
    // allow.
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
        // The height is chosen first and the width follows from it, so the canvas keeps its
        // proportions whether the room is short of height or of width.
        place.height = std::min(roomHeight, static_cast<int>(std::lround(roomWidth * tall / Screen::kWidth)));
        place.width = std::min(roomWidth, static_cast<int>(std::lround(place.height * Screen::kWidth / tall)));
        place.x = usable.x + (usable.width - place.width) / 2;
        place.y = usable.y + kRoomForTitleBar + (roomHeight - place.height) / 2;
    }
    // The position is clamped after the size, as its range depends on it. On a display at y 0 with
    // a room 960 high, a window 600 high may stand from y 40 to 400, so one left at 900 moves up
    // to 400.
    place.x = std::clamp(place.x, usable.x, usable.x + roomWidth - place.width);
    place.y = std::clamp(place.y, usable.y + kRoomForTitleBar, usable.y + kRoomForTitleBar + roomHeight - place.height);
    return place;
}

Window::~Window() {
    // A lost display answers nothing, and closing the window would wait for ever on its answer.
    if (!LostItsDisplay()) return;
    // Releasing the pointers skips their deleters, so SDL is not asked to close anything.
    context.release();
    window.release();
}

void Window::Open(const std::string& title, const WindowPlace& place, unsigned flags) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    window = {SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height, flags | SDL_WINDOW_OPENGL),
              SDL_DestroyWindow};
    if (window) context = {SDL_GL_CreateContext(window.get()), SDL_GL_DeleteContext};
    // The context is also empty when the window could not be created, so one check covers both
    // failures.
    if (!context) Fail("OpenGL ES 3 is not available");
    painter = std::make_unique<Painter>();
    FitScreen();
}

void Window::SetIcon(Sprite sprite) {
    if (!sprite) return;
    std::optional<Bitmap> pixels = SpritePack::Shared().ReadPixels(*sprite.Packed());
    if (!pixels) return;
    Bitmap& icon = *pixels;
    // The surface borrows the bitmap's pixels without copying them, so it must be freed before the
    // bitmap goes out of scope.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window.get(), surface);
    SDL_FreeSurface(surface);
}

void Window::FitScreen() {
    // On a high-density display this size is larger than the window's own, which the mouse
    // coordinates use.
    SDL_GL_GetDrawableSize(window.get(), &pixelWidth, &pixelHeight);
    Screen::FitToWindow(pixelWidth, pixelHeight, SafeArea());
}

Vec2 Window::ToScreen(int x, int y) const {
    int width = 1;
    SDL_GetWindowSize(window.get(), &width, nullptr);
    // The half aims at the middle of the point. In a window 540 wide with 1080 pixels, x 10
    // becomes 10.5 * 2 = 21.
    return Screen::FromPixel(Vec2{x + 0.5f, y + 0.5f} * (static_cast<float>(pixelWidth) / width));
}

Vec2 Window::FingerToScreen(float x, float y) const {
    // SDL tells a finger's place as a fraction of the window, so 0.5 across 1080 pixels is 540 and
    // the window's own size is not needed.
    return Screen::FromPixel(Vec2{x * static_cast<float>(pixelWidth), y * static_cast<float>(pixelHeight)});
}

WindowPlace Window::ToWindow(const Rect& area) const {
    int width = 1;
    SDL_GetWindowSize(window.get(), &width, nullptr);
    const float scale = static_cast<float>(width) / static_cast<float>(std::max(pixelWidth, 1));
    // A screen point's y grows upwards, a window's downwards: the area's top is the window's first row of it.
    const Vec2 topLeft = Screen::ToPixel({area.min.x, area.max.y}) * scale;
    const Vec2 bottomRight = Screen::ToPixel({area.max.x, area.min.y}) * scale;
    return {.x = static_cast<int>(std::floor(topLeft.x)),
            .y = static_cast<int>(std::floor(topLeft.y)),
            .width = static_cast<int>(std::ceil(bottomRight.x - topLeft.x)),
            .height = static_cast<int>(std::ceil(bottomRight.y - topLeft.y))};
}

void Window::ShowTypingAt(std::optional<Rect> area) {
    const std::optional<WindowPlace> place = area ? std::optional(ToWindow(*area)) : std::nullopt;
    // The main loop calls this every frame, and SDL is told only when the place changes. Hiding
    // clears the remembered place, so the same field is told again when typing resumes.
    if (place == typingShown) return;
    typingShown = place;
    if (!place) return;
    SDL_Rect rect{.x = place->x, .y = place->y, .w = place->width, .h = place->height};
    SDL_SetTextInputRect(&rect);
}

WindowPlace Window::Place() const {
    WindowPlace place;
    SDL_GetWindowPosition(window.get(), &place.x, &place.y);
    SDL_GetWindowSize(window.get(), &place.width, &place.height);
    return place;
}

bool Window::IsMinimised() const { return SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED; }

bool Window::IsPutAway() const { return SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN); }

void Window::Draw() {
    // The cameras draw before the UI so that the UI lies on top.
    Camera::DrawAll(*painter);
    UiSystem::Draw(*painter);
    painter->End();
}

void Window::Present() { SDL_GL_SwapWindow(window.get()); }

Bitmap Window::Capture() const { return Gpu::ReadWindow(pixelWidth, pixelHeight); }

}  // namespace bf
