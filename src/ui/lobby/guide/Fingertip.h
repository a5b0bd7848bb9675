#pragma once

#include <optional>

#include "support/math/Geometry.h"

namespace bf {

class Node;

/// Where a pointing hand's fingertip goes on its target so that the hand hides none of the target's texts: its
/// middle or, where the hand would cover a text from there, the edge on the side that the hand hangs to, so that it
/// hangs beside the target. `reach` is what the hand covers around its fingertip, in world units. Empty when both
/// would hide a text.
std::optional<Vec2> FingertipClearOfTexts(const Node& target, const Rect& reach);

/// The reach turned upside down, for a hand that hangs the other way.
constexpr Rect Upturned(const Rect& reach) { return {{reach.min.x, -reach.max.y}, {reach.max.x, -reach.min.y}}; }

}  // namespace bf
