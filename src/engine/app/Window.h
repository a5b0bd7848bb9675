#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Bitmap.h"
#include "support/math/Geometry.h"

struct SDL_Window;

namespace bf {

class Painter;
class Sprite;

/// Where a window stands on the desktop and how large it is, in the desktop's units, its frame left out.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

/// A window with its graphics context and painter. Making one throws, with one plain sentence, when there is no display
/// or no OpenGL ES 3.
class Window {
public:
    /// A resizable window where it was left, brought inside a display when it no longer fits; the first time, at the
    /// game's portrait shape as large as the display's usable area allows, in its middle. A browser's canvas fills its
    /// page instead.
    explicit Window(const std::string& title, std::optional<WindowPlace> left = {});
    /// A surface of this many pixels that needs no display.
    Window(int width, int height);
    ~Window();

    Painter& GetPainter() { return *painter; }
    void SetIcon(Sprite sprite);
    /// Fits the screen to the window's present size.
    void FitScreen();
    /// From a mouse position to a screen point.
    Vec2 ToScreen(int x, int y) const;
    /// From a finger's place, in fractions of the window's width and height from its top left, to a screen point.
    Vec2 FingerToScreen(float x, float y) const;
    /// From a rectangle of screen points to the part of the window it covers, in the window's own coordinates.
    WindowPlace ToWindow(const Rect& area) const;
    /// Tells an input method where what is typed shows, a rectangle of screen points, so that its list of words opens
    /// beside it; nothing while nothing is typed.
    void ShowTypingAt(std::optional<Rect> area);
    bool IsMinimised() const;
    /// Minimised, or hidden by the desktop: the player sees none of it.
    bool IsPutAway() const;
    /// To open the next one in the same place.
    WindowPlace Place() const;
    /// The display went away under it (its server ended), which quits the game: the window shows nothing more, and
    /// what is asked of it on the way out does nothing.
    bool LostItsDisplay() const;
    /// The first place on a display's usable area, or the place left brought inside it.
    static WindowPlace PlaceOn(const WindowPlace& usable, std::optional<WindowPlace> left);
    /// Of the displays' bounds, the one that holds most of the place, or the first when none does.
    static size_t DisplayUnder(const WindowPlace& place, std::span<const WindowPlace> displays);

    /// Tells the player why the game cannot go on, in a box of the desktop's or, on a display where the desktop cannot
    /// draw one or for letters beyond the Latin alphabets, which its fonts may lack, in a window and letters of the
    /// game's own (of `Fonts::Region`), for a game started from a menu that shows no terminal.
    /// Does nothing when started from a terminal, or where no window can be had for it: the caller has said why on
    /// standard error, in one line.
    static void Alert(const std::string& title, const std::string& message);

    /// Draws the world and the UI as they stand.
    void Draw();
    void Present();
    /// What has been drawn and not yet presented.
    Bitmap Capture() const;

private:
    struct Video {
        explicit Video(bool offscreen);
        ~Video();
    };

    void Open(const std::string& title, const WindowPlace& place, unsigned flags);
    static void AlertInOwnWindow(const std::string& title, const std::string& message);
    /// The part of the drawing, in its pixels, that the device leaves clear; empty for all of it.
    std::optional<Rect> SafeArea() const;
    /// Throws the problem with what SDL says of it.
    [[noreturn]] static void Fail(const char* problem);

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, nullptr};
    std::unique_ptr<void, void (*)(void*)> context{nullptr, nullptr};
    std::unique_ptr<Painter> painter;
    int pixelWidth = 0, pixelHeight = 0;
    /// What the input method was last told, in the window's coordinates.
    std::optional<WindowPlace> typingShown;
};

}  // namespace bf
