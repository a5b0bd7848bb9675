/*
 * Keeps the screen's place within the window and converts points between the two. FitToWindow
 * works out the shape, the scale and the margins and stores them in the variables below, which the
 * getters and both conversions read, so they answer for the last window fitted.
 */
#include "engine/render/Screen.h"

namespace bf {
namespace {

Vec2 size{Screen::kWidth, Screen::kMaxHeight};
Rect viewport{{}, size / 2};
Rect windowPixels = viewport;
Rect safeArea = viewport;

}  // namespace

Vec2 Screen::Size() { return size; }

Rect Screen::Viewport() { return viewport; }

Rect Screen::WindowPixels() { return windowPixels; }

Rect Screen::SafeArea() { return safeArea; }

// Pixel y runs downwards, so the bottom left corner takes the greatest y. A margin at the left
// gives a negative x.
Rect Screen::Window() {
    const Vec2 bottomLeft = FromPixel({0, windowPixels.max.y}), topRight = FromPixel({windowPixels.max.x, 0});
    return {bottomLeft, topRight};
}

void Screen::FitToWindow(int width, int height, std::optional<Rect> safe) {
    if (width <= 0 || height <= 0) return;
    const Vec2 window{static_cast<float>(width), static_cast<float>(height)};
    const Rect fittedWindow{{}, window};
    safeArea = safe ? safe->Intersection(fittedWindow) : fittedWindow;
    // A 1920x1080 window asks for a height of 608, clamped to 1920. The scale is then 0.5625, the
    // viewport 608x1080 pixels and the left margin 656.
    const Vec2 fitted{kWidth, std::clamp(std::round(kWidth * window.y / window.x), kMinHeight, kMaxHeight)};
    const float scale = std::min(window.x / fitted.x, window.y / fitted.y);
    const Vec2 pixels{std::max(1.f, std::round(fitted.x * scale)), std::max(1.f, std::round(fitted.y * scale))};
    const Vec2 margin{std::floor((window.x - pixels.x) / 2), std::floor((window.y - pixels.y) / 2)};
    viewport = {margin, margin + pixels};
    // The safe area is stored by now, so a change in it alone is kept but raises no event.
    if (fitted == size && fittedWindow == windowPixels) return;
    windowPixels = fittedWindow;
    size = fitted;
    OnResized();
}

Vec2 Screen::FromPixel(Vec2 pixel) {
    return {(pixel.x - viewport.min.x) / viewport.Width() * size.x,
            (viewport.max.y - pixel.y) / viewport.Height() * size.y};
}

Vec2 Screen::ToPixel(Vec2 point) {
    return {viewport.min.x + point.x / size.x * viewport.Width(),
            viewport.max.y - point.y / size.y * viewport.Height()};
}

}  // namespace bf
