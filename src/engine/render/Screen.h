#pragma once

#include <optional>

#include "support/event/Event.h"
#include "support/math/Geometry.h"

namespace bf {

/// The part of the window that the game fills. Screen points are in canvas units, with the origin at the bottom left
/// and y up, whatever the window's size in pixels.
class Screen {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kMinHeight = 1920;
    static constexpr float kMaxHeight = 2340;

    static Vec2 Size();
    static float Width() { return kWidth; }
    static float Height() { return Size().y; }

    /// Fits the screen into a window of this many pixels, centred. `safeArea`, in window pixels, is the part of the
    /// window that the device leaves clear (of a notch, for one); by default the whole window.
    static void FitToWindow(int width, int height, std::optional<Rect> safeArea = {});
    /// Where the screen lies in the window, in pixels.
    static Rect Viewport();
    /// The whole window in pixels, from the origin.
    static Rect WindowPixels();
    /// The part of the window that the device leaves clear, in window pixels.
    static Rect SafeArea();
    /// The whole window in screen points: the screen and the margins beside it (or above and below it) that the
    /// window has over the screen's shape. The world's cameras and the backdrops fill the margins too.
    static Rect Window();
    /// Window pixels count from the top left.
    static Vec2 FromPixel(Vec2 pixel);
    static Vec2 ToPixel(Vec2 point);

    /// Raised when Size or the window's has changed.
    static inline Event<> OnResized;
};

}  // namespace bf
