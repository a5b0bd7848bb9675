#pragma once

#include <optional>

#include "support/math/Geometry.h"

namespace bf {

class Driver;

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
/// Taps or drags as the hand shows; false when there is none.
bool FollowHand(Driver& driver);

}  // namespace bf
