/*
 * Checks two pure calculations on window rectangles: where a window opens within a display's
 * usable area, and which display a stored rectangle belongs to. Both run tables of plain x, y,
 * width and height through static functions, so no window has to be opened. The extreme rows hold
 * sums such as x + width that do not fit in an int.
 */
#include <gtest/gtest.h>

#include "engine/app/Window.h"

#include <climits>

namespace bf {
namespace {

struct Case {
    const char* display;
    WindowPlace usable;
    // Empty on a first start, when the size comes from the display: 1040 high less 40 above and 40
    // below gives 960, and 960 * 9 / 16 gives 540.
    std::optional<WindowPlace> left;
    // Centred when nothing was left: (1366 - 365) / 2 opens at 500. A place left behind is first
    // cut to size, then moved in: 420 wide on a 480 screen ends at x 60.
    WindowPlace expected;
};

// The usable areas leave out the desktop's panels; a title bar needs 40 above the window.
const Case kCases[] = {
    {"a narrow tall screen, first start: its whole width", {0, 0, 540, 1170}, {}, {0, 105, 540, 960}},
    {"a laptop under a panel, first start: its whole height", {0, 0, 1366, 728}, {}, {500, 40, 365, 648}},
    {"a tall screen gets the tall canvas", {0, 0, 1440, 2560}, {}, {147, 40, 1145, 2480}},
    {"the second of two screens", {1920, 0, 1920, 1040}, {}, {2610, 40, 540, 960}},
    {"a place that fits is kept", {0, 0, 1920, 1040}, WindowPlace{100, 60, 500, 900}, {100, 60, 500, 900}},
    {"partly off a smaller screen: back inside", {0, 0, 480, 800}, WindowPlace{300, 300, 420, 760}, {60, 40, 420, 720}},
    {"above the top: its title bar comes back", {0, 0, 1920, 1040}, WindowPlace{-50, -20, 500, 900}, {0, 40, 500, 900}},
    {"never below the smallest window", {0, 0, 1920, 1040}, WindowPlace{10, 50, 100, 100}, {10, 50, 270, 480}},
    {"two billion every way: the usable area",
     {0, 0, 1920, 1040},
     WindowPlace{2000000000, 2000000000, 2000000000, 2000000000},
     {0, 40, 1920, 960}},
    {"less than nothing: the smallest, inside",
     {0, 0, 1920, 1040},
     WindowPlace{INT_MIN, INT_MIN, INT_MIN, INT_MIN},
     {0, 40, 270, 480}},
};

TEST(WindowPlace, OpensInsideTheUsableAreaAtThePortraitShapeOrWhereItWasLeft) {
    for (const auto& [display, usable, left, expected] : kCases) {
        const WindowPlace place = Window::PlaceOn(usable, left);
        EXPECT_EQ(place, expected) << display << ": " << place.width << "x" << place.height << " at " << place.x << ","
                                   << place.y;
    }
}

// A place read back from the preferences file, which anyone may have edited: however large, negative or far off, the
// window opens on the display that holds most of it, or on the first.
TEST(WindowPlace, OpensOnTheDisplayThatHoldsMostOfAPlaceHoweverLargeOrFarOff) {
    const WindowPlace displays[] = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    // The third place has 120 of its width on the first display and 380 on the second. The one
    // from -1000 covers both, so the larger display wins. A place that touches neither, or has a
    // negative size, falls back to index 0.
    const std::pair<WindowPlace, size_t> cases[] = {
        {{100, 60, 500, 900}, 0},
        {{2200, 60, 500, 900}, 1},
        {{1800, 60, 500, 900}, 1},
        {{2000, 100, INT_MAX, 900}, 1},
        {{2000, 100, 2000000000, 2000000000}, 1},
        {{2000000000, 2000000000, 2000000000, 2000000000}, 0},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0},
        {{INT_MIN, 0, INT_MAX, INT_MAX}, 0},
        {{-1000, -1000, INT_MAX, INT_MAX}, 1},
        {{2200, 60, -500, -900}, 0},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 0},
    };
    for (const auto& [left, expected] : cases) {
        EXPECT_EQ(Window::DisplayUnder(left, displays), expected)
            << left.width << "x" << left.height << " at " << left.x << "," << left.y;
    }
}

}  // namespace
}  // namespace bf
