#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "support/math/Geometry.h"
#include "support/record/Json.h"

namespace bf {

// What the driver's `ui` and `hand` answer and where its taps and typing land, written once for the driver and for the
// browser build's test door. Pixels are the window's, from the top left.

/// The open panels, bottom first, and every visible text and control with its path, text, rectangle in pixels
/// (left, top, width, height), whether a tap reaches it and whether its text overflows.
Json DescribeScreen();
/// One of those items, as a tap would choose it. Throws when nothing visible matches.
Json DescribeItem(std::string_view path);

/// What the hand of a tutorial or guide asks of the player just now, in pixels.
struct HandHint {
    Vec2 at;
    /// Set when the hand shows a drag.
    std::optional<Vec2> dragTo = {};
    /// A tutorial's hand, as against a guide's, which the player is free to ignore.
    bool isTutorial = true;
};

/// Empty while no hand shows.
std::optional<HandHint> FindHand();
/// The hand's pixel or null, the pixel it drags to when it shows a drag, what a pointing hand covers (left, top,
/// width, height), and whether a tutorial is playing.
Json DescribeHand();

/// Where a tap on the item of this path lands. Throws when nothing visible matches or a tap would not reach it.
Vec2 TapPixel(std::string_view path);

/// What typing this text posts, in order: runs of text, "\b" as the key that erases the character before the
/// caret and "\n" as the one that ends the entry.
std::vector<InputEvent> TypedInput(std::string_view text);
/// Posts one of them to the game's input.
void Post(const InputEvent& event);

}  // namespace bf
