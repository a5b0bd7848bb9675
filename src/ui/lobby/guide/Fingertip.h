#pragma once

#include <vector>

#include "support/math/Geometry.h"

namespace bf {

class Node;

/// Where a pointing hand goes on its target, and which way it hangs from its fingertip.
struct HandPlace {
    Vec2 tip;
    /// +1 or -1 on each axis: the hand's picture mirrored left to right, upside down, or both.
    Vec2 turn{1, 1};
    /// Then turned anticlockwise by 0 or 90 degrees: a hand that hangs down points sideways from the right.
    float degrees = 0;
};

/// Adds the visible texts on and below the node, in world units.
void AddTexts(const Node& node, std::vector<Rect>& texts);

/// What a hand that covers `reach` around its fingertip covers at this place, in world units.
Rect Covered(const Rect& reach, const HandPlace& place);

/// The place where a pointing hand hides none of the target's texts and stays on the screen: on the target's middle
/// or, failing that, just inside the edge from which the hand hangs outward, at its middle or at one of its ends;
/// turned as `preferred` where it can be, else mirrored or upside down, and pointing sideways, at the target's middle
/// or from just inside the edge from which it lies outward, only where every upright place hides words, as on a tab
/// at the screen's foot below another control's caption or on a card in a grid. Of those places, the one that hides
/// the fewest words of what the target stands on (the chest whose key it is), and then the fewest of the other texts
/// of the target's screen (a tip beside a button, the tabs' names, the next reward of a column, the captions of the
/// controls beside it but not of those that its popup dims) and of the rectangles of `alsoClear`, comes first. The
/// fingertip is always on the target, so that the hand points at what takes the tap. `reach` is what the unturned hand
/// covers around its fingertip, `screen` the window, all in world units.
/// A hand that may only point down or up, as a guide's, passes `mayLieSideways` false.
HandPlace PlaceHand(const Node& target, const Rect& reach, Vec2 preferred, const Rect& screen,
                    const std::vector<Rect>& alsoClear = {}, bool mayLieSideways = true);

}  // namespace bf
